"""A short learning run through the real program: a word-list file with three
pairs in list 1, first start, "&Zeigen" (Alt+Z), Enter press by press to the
end, "Wieder anfangen" answered No and then Yes, back to the menu, exit."""

import struct

import atspi
import harness

PAIRS = [(b"Hund", b"dog"), (b"Katze", b"cat"), (b"Maus", b"mouse")]
RUNNING = (0xDF, 0xDF, 0xFF)
FINISHED = (0xFF, 0xFF, 0xB3)


def short_string(text):
    return bytes([len(text)]) + text.ljust(30, b" ")


def record(count, sve, fore):
    return struct.pack("<i", count) + short_string(sve) + short_string(fore) + b"\0\0"


def write_word_list(path, list_number, pairs):
    """bu1.dat as the program creates it, with the pairs in one list."""
    out = bytearray()
    for block in range(100):
        name = b"Liste: %d" % block
        for k in range(100):
            out += record(0, name, b" " * 30)
    header = list_number * 100
    out[header * 68:header * 68 + 4] = struct.pack("<i", len(pairs))
    for k, (sve, fore) in enumerate(pairs, start=1):
        r = header + k
        out[r * 68:(r + 1) * 68] = record(len(pairs), sve, fore)
    with open(path, "wb") as f:
        f.write(bytes(out))


def pixel(s, x, y):
    """The colour of one pixel of the window's client area."""
    out = s.run(["import", "-window", s.main, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"])
    hexcode = out.strip().splitlines()[-1].split("#")[1][:6]
    return tuple(int(hexcode[i:i + 2], 16) for i in (0, 2, 4))


def test(s):
    write_word_list(s.path("bu1.dat"), 1, PAIRS)
    before = s.file_bytes("bu1.dat")
    with atspi.Accessibility(s) as a11y:
        run(s, a11y)
    assert s.file_bytes("bu1.dat") == before, "the learning run changed bu1.dat"


def progress(count, n):
    return " %d von %d Posten gezeigt." % (count, n)


def list_lines(a11y):
    return {t for t in a11y.texts() if " * " in t}


def run(s, a11y):
    s.start_app()
    s.key("Return")
    # Only agen.dat is missing: answer its message (and any other the menu shows).
    s.answer("Wortquell", "Return")
    harness.poll("the main menu", lambda: any("Liste: 1" in t for t in a11y.texts()))
    s.key("alt+z")
    a11y.wait_text(progress(0, 3))
    for press in range(1, 6):
        s.key("Return")
        count = (press + 1) // 2
        a11y.wait_text(progress(count, 3))
        harness.poll("%d lines in the list" % count, lambda: len(list_lines(a11y)) == count)
    expected = sorted("%31s * %s" % (sve.decode(), fore.decode()) for sve, fore in PAIRS)
    assert sorted(list_lines(a11y)) == expected, list_lines(a11y)
    harness.poll("the yellow message line", lambda: pixel(s, 30, 100) == FINISHED)

    # No keeps the finished run; the next press asks again, and Yes starts anew.
    s.key("Return")
    s.answer("Confirm", "alt+n")
    assert any(progress(3, 3) in t for t in a11y.texts())
    s.key("Return")
    s.answer("Confirm", "Return")
    a11y.wait_text(progress(0, 3))
    harness.poll("the running message line", lambda: pixel(s, 30, 100) == RUNNING)
    harness.poll("an empty list", lambda: not list_lines(a11y))

    s.key("alt+m")
    harness.poll("the main menu again", lambda: not any("Posten gezeigt" in t for t in a11y.texts()))
    code = s.quit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
