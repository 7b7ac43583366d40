"""First start in an empty folder: the start screen, Enter to the main menu,
which creates agen.dat and bu1.dat with a message each, in this order; then
Alt+B and Enter end the program with exit code 0."""

import os

import atspi
import harness


def default_settings():
    def name(text):
        return bytes([len(text)]) + text + bytes(30 - len(text))
    ints = b"".join((1).to_bytes(4, "little") for _ in range(4))
    return ints + name(b"Sprache A") + name(b"Sprache B") + name(b"Sprache C") + bytes(3)


def check_word_list(data):
    assert len(data) == 680000, "bu1.dat has %d bytes" % len(data)
    spaces = b" " * 30
    for block in range(100):
        name = b"Liste: %d" % block
        for record in (block * 100, block * 100 + 1, block * 100 + 99):
            assert harness.word_record(data, record) == (0, name, spaces), \
                "record %d: %r" % (record, harness.word_record(data, record))


def test(s):
    with atspi.Accessibility(s) as reader:
        run(s, reader)


def run(s, reader):
    main = s.start_app()
    assert s.title(main) == harness.WINDOW_TITLE
    s.key("Return")  # "&Fortsetzen" has the focus at start

    # The settings file comes first; the word list is created only after its box.
    box = s.dialog("Wortquell")
    reader.wait_text("The file agen.dat is re-created")
    assert s.file_bytes("agen.dat") == default_settings(), "agen.dat: %r" % s.file_bytes("agen.dat")
    assert not os.path.exists(s.path("bu1.dat")), "bu1.dat before the first box was closed"
    s.key("Return")
    s.wait_gone(box)

    box = s.dialog("Wortquell")
    reader.wait_text("the file bu1.dat re-created")
    check_word_list(s.file_bytes("bu1.dat"))
    s.key("Return")
    s.wait_gone(box)
    s.focus(main)

    # Both boxes answered: the main menu is up, under the usual title.
    assert s.title(main) == harness.WINDOW_TITLE, s.title(main)
    code = s.quit()
    assert code == 0, "exit code %d" % code
    # Nothing more was written on the way out.
    assert s.file_bytes("agen.dat") == default_settings()
    assert sorted(os.listdir(s.workdir)) == ["agen.dat", "bu1.dat"], os.listdir(s.workdir)


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
