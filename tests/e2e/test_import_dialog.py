"""The list editor's import dialog through the real program: a file with an
unnamed header row into a new list, its header skipped by the check box; then
a file with the sides the wrong way round into the open list, swapped by the
button (the preview of the first pairs follows), where the dialog warns of a
pair the list already has and skips it."""

import os
import shutil
import tempfile

import atspi
import harness

PAIRS = [(b"Hund", b"dog"), (b"Katze", b"cat")]


def pairs_of(data, lst):
    count = harness.word_record(data, lst * 100)[0]
    return [harness.word_record(data, lst * 100 + k)[1:] for k in range(1, count + 1)]


def test(s):
    harness.write_language_one(s, b"Tiere", PAIRS)
    src = tempfile.mkdtemp(prefix="wq-e2e-in-")
    try:
        with atspi.Accessibility(s) as a11y:
            run(s, a11y, src)
    finally:
        shutil.rmtree(src, ignore_errors=True)


def first_row(a11y):
    """The preview's first pair, as it will be stored: German, then foreign."""
    return [c["name"] for c in a11y.controls() if c["role"] == "table cell"][:2]


def import_file(s, path):
    """The context menu's import entry, the file typed into the real file dialog."""
    s.key("shift+F10")
    s.key("i")
    dialog = s.dialog("In diese Liste importieren")
    s.key("ctrl+a")
    s.type(path)
    s.key("Return")
    s.wait_gone(dialog)
    return s.dialog("Importieren: " + os.path.basename(path))


def run(s, a11y, src):
    s.start_app()
    s.key("Return")
    a11y.wait_text("Tiere")
    s.key("alt+s")
    # The editor is there when its native word field has the focus; only
    # then do the keys below reach its list.
    harness.poll("the editor", lambda: a11y.is_focused("Deutsches Wort"))
    s.key("shift+Tab")
    harness.poll("the focus in the list", lambda: a11y.is_focused("Wortpaare der Liste"))

    # A header row the reader cannot tell from words: the check box skips it;
    # the words go into the first empty list, named after the file.
    first = os.path.join(src, "reise.csv")
    with open(first, "wb") as f:
        f.write("Kopf;Zeile\nZug;train\nBär;bear\n".encode())
    dialog = import_file(s, first)
    a11y.wait_text("„reise“: 3 Paare")
    s.key("alt+e")
    a11y.wait_text("„reise“: 2 Paare")
    s.key("alt+n")
    s.key("alt+i")
    s.wait_gone(dialog)
    s.answer("In diese Liste importieren", "Return")
    data = s.file_bytes("bu1.dat")
    assert harness.word_record(data, 200)[1] == b"reise", harness.word_record(data, 200)
    assert pairs_of(data, 2) == [(b"Zug", b"train"), (b"B\xe4r", b"bear")], pairs_of(data, 2)
    assert pairs_of(data, 1) == PAIRS

    # The foreign words first: swapped, one pair is already in the open list
    # and is skipped, as the check box offers by default.
    second = os.path.join(src, "mehr.csv")
    with open(second, "wb") as f:
        f.write(b"dog;Hund\nfox;Fuchs\n")
    dialog = import_file(s, second)
    a11y.wait_text("„mehr“: 2 Paare")
    # Too few words to tell: the file's order, said so, and the preview shows it.
    a11y.wait_text("Deutsch: Spalte 1 (wie in der Datei; die Wörter zeigen nicht, welche Seite Deutsch ist).")
    harness.poll("the preview as in the file", lambda: first_row(a11y) == ["dog", "Hund"])
    s.key("alt+t")
    harness.poll("the preview swapped", lambda: first_row(a11y) == ["Hund", "dog"])
    a11y.wait_text("Achtung: 1 Paar der Datei steht schon in Liste 1.")
    s.key("alt+i")
    s.wait_gone(dialog)
    a11y.wait_text("1 Paar in eine Liste importiert. 1 Paar stand schon in der Liste und wurde übersprungen.")
    s.answer("In diese Liste importieren", "Return")
    data = s.file_bytes("bu1.dat")
    assert pairs_of(data, 1) == PAIRS + [(b"Fuchs", b"fox")], pairs_of(data, 1)
    assert pairs_of(data, 2) == [(b"Zug", b"train"), (b"B\xe4r", b"bear")]

    code = s.quit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
