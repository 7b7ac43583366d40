"""The main menu through the real boxes: renaming a list and a language in the
input dialog, choosing language 2 (its file is created with a message), the
count's explanation, and a restart that comes back to the same choices."""

import atspi
import harness


def settings(data):
    def name(offset):
        return data[offset + 1:offset + 1 + min(data[offset], 30)]
    ints = [int.from_bytes(data[i:i + 4], "little", signed=True) for i in range(0, 16, 4)]
    return ints, [name(16), name(47), name(78)]


def click(s, wid, x, y):
    s.run(["xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1"])


def test(s):
    with atspi.Accessibility(s) as reader:
        run(s, reader)


def run(s, reader):
    main = s.start_app()
    s.key("Return")
    s.answer("Wortquell", "Return")  # agen.dat
    s.answer("Wortquell", "Return")  # bu1.dat

    # "Ä&ndern..." of the lists: the old name is selected, typing replaces it.
    s.key("alt+n")
    s.dialog("Input Box")
    reader.wait_text("Neuer Name der Liste")
    s.type("Grüße")
    s.answer("Input Box", "Return")
    assert harness.word_record(s.file_bytes("bu1.dat"), 100) == (0, "Grüße".encode("cp1252"), b" " * 30)

    # "Än&dern..." of the languages: the file keeps the first 30 characters.
    s.key("alt+d")
    s.dialog("Input Box")
    reader.wait_text("Neuer Name der Sprache")
    s.type("Español para viajar y para hablar")
    s.answer("Input Box", "Return")
    ints, names = settings(s.file_bytes("agen.dat"))
    assert ints == [1, 1, 1, 1], ints
    assert names == ["Español para viajar y para hab".encode("cp1252"), b"Sprache B", b"Sprache C"], names

    # Cancel keeps the name.
    s.key("alt+d")
    s.dialog("Input Box")
    s.type("nichts")
    s.answer("Input Box", "Escape")
    assert settings(s.file_bytes("agen.dat"))[1][0] == "Español para viajar y para hab".encode("cp1252")

    # Language 2 by a click on its button: bu2.dat is created with its message.
    click(s, main, 352, 312)
    box = s.dialog("Wortquell")
    reader.wait_text("the file bu2.dat re-created")
    assert len(s.file_bytes("bu2.dat")) == 680000
    s.key("Return")
    s.wait_gone(box)
    s.focus(main)
    assert settings(s.file_bytes("agen.dat"))[0] == [2, 1, 1, 1]

    # A click on the pair count explains it.
    click(s, main, 374, 144)
    s.dialog("Information")
    reader.wait_text("Anzahl gespeicherte Posten in der gewählte Liste.")
    s.answer("Information", "Return")

    assert s.quit() == 0
    saved = s.file_bytes("agen.dat")

    # A restart comes back to language 2 without any box and changes nothing.
    main = s.start_app()
    s.key("Return")
    assert s.quit() == 0
    assert s.file_bytes("agen.dat") == saved
    assert harness.word_record(s.file_bytes("bu1.dat"), 100)[1] == "Grüße".encode("cp1252")


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
