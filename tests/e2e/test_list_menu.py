"""The list editor's context menu through the real program: it opens from the
keyboard (Shift+F10 and the Menu key), once, as a window of its own over the
list, and its first entry, "Liste exportieren…", writes the list's pairs to
the file typed into the real file dialog."""

import os
import shutil
import tempfile

import atspi
import harness

PAIRS = [(b"Hund", b"dog"), (b"Katze", b"cat"), (b"B\xe4r", b"bear")]


def test(s):
    harness.write_language_one(s, b"Tiere", PAIRS)
    out = tempfile.mkdtemp(prefix="wq-e2e-out-")
    try:
        with atspi.Accessibility(s) as a11y:
            run(s, a11y, out)
    finally:
        shutil.rmtree(out, ignore_errors=True)


def run(s, a11y, out):
    data = s.file_bytes("bu1.dat")
    s.start_app()
    s.key("Return")
    a11y.wait_text("Tiere")
    s.key("alt+s")
    harness.poll("the editor", lambda: a11y.is_focused("Deutsches Wort"))
    s.key("shift+Tab")
    harness.poll("the focus in the list", lambda: a11y.is_focused("Wortpaare der Liste"))

    # The menu is a popup window of its own (the screen reader sees its
    # entries only while it has the keyboard; the unit tests check their names).
    windows = set(s.windows(""))

    def popups():
        return set(s.windows("")) - windows

    s.key("shift+F10")
    harness.poll("the menu after Shift+F10", lambda: len(popups()) == 1)
    s.key("Escape")
    harness.poll("the menu to close", lambda: not popups())
    harness.poll("the focus back in the list", lambda: a11y.is_focused("Wortpaare der Liste"))

    # The Menu key opens it once; Enter takes the first entry.
    s.key("Menu")
    harness.poll("the menu after the Menu key", lambda: popups())
    assert len(popups()) == 1, "the Menu key opened %d menus" % len(popups())
    s.key("Return")
    dialog = s.dialog("Liste exportieren")
    target = os.path.join(out, "tiere.csv")
    s.key("ctrl+a")
    s.type(target)
    s.key("Return")
    s.wait_gone(dialog)
    # What was written, and where, in a box of its own.
    s.answer("Information", "Return")
    expected = "".join("%s,%s\r\n" % (a.decode("cp1252"), b.decode("cp1252")) for a, b in PAIRS).encode()
    harness.poll("the exported file", lambda: os.path.exists(target) and open(target, "rb").read() == expected)
    assert not popups(), "a menu opened a second time"
    assert s.file_bytes("bu1.dat") == data
    assert sorted(os.listdir(out)) == ["tiere.csv"]

    code = s.quit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
