"""The list editor through the real program: first start in an empty folder,
the creation boxes answered, "&Speichern" (Alt+S) to the editor, three pairs
typed as a person does (word, Tab, word, Enter), one with the bracket keys,
and bu1.dat checked byte by byte; back to the menu and in again."""

import struct

import atspi
import harness

# What is typed, and the bytes that must land in the file.
PAIRS = [
    ("Haus", "house", b"Haus", b"house"),
    ("Gar[on", "boy]{}", b"Gar\xc7on", b"boy\xbf\xe7\xa1"),
    ("gehen", "to go", b"gehen", b"to go"),
]


def short_string(text):
    return bytes([len(text)]) + text + b"\0" * (30 - len(text))


def record(count, sve, fore):
    return struct.pack("<i", count) + short_string(sve) + short_string(fore) + b"\0\0"


def node(a11y, name):
    return next((n for n in a11y.nodes() if n[1] == name), None)


def test(s):
    with atspi.Accessibility(s) as a11y:
        run(s, a11y)


def run(s, a11y):
    s.start_app()
    s.key("Return")
    s.answer("Wortquell", "Return")  # agen.dat
    s.answer("Wortquell", "Return")  # bu1.dat
    harness.poll("the main menu", lambda: any("Liste: 1" in t for t in a11y.texts()))
    created = s.file_bytes("bu1.dat")

    s.key("alt+s")
    harness.poll("the editor with the focus in the native word",
                 lambda: (node(a11y, "Deutsches Wort") or ("", "", "", {}))[3].get("focused"))
    for count, (sve, fore, sve_bytes, fore_bytes) in enumerate(PAIRS, start=1):
        s.type(sve)
        s.key("Tab")
        s.type(fore)
        s.key("Return")
        line = "%31s * %s" % (sve_bytes.decode("cp1252"), fore_bytes.decode("cp1252"))
        harness.poll("the line %r" % line, lambda: line in a11y.texts())
        harness.poll("the pair in bu1.dat",
                     lambda: harness.word_record(s.file_bytes("bu1.dat"), 100)[0] == count)

    data = s.file_bytes("bu1.dat")
    assert len(data) == 680000
    header = created[100 * 68:101 * 68]
    assert data[100 * 68:101 * 68] == struct.pack("<i", 3) + header[4:66] + b"\0\0"
    for k, (_, _, sve_bytes, fore_bytes) in enumerate(PAIRS, start=1):
        got = data[(100 + k) * 68:(101 + k) * 68]
        assert got == record(k, sve_bytes, fore_bytes), (k, got)
    # Nothing else in the file changed.
    assert data[:100 * 68] == created[:100 * 68]
    assert data[104 * 68:] == created[104 * 68:]

    # Back to the main menu and in again: the editor reloads the list from the file.
    s.key("alt+m")
    harness.poll("the main menu", lambda: node(a11y, "Deutsches Wort") is None)
    s.key("alt+s")
    lines = ["%31s * %s" % (p[2].decode("cp1252"), p[3].decode("cp1252")) for p in PAIRS]
    harness.poll("the three lines", lambda: all(line in a11y.texts() for line in lines))
    code = s.quit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
