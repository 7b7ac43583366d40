"""One data folder, several writers, through the real program: a window open
in the list editor while a terminal imports into the same list, then two
windows on one folder where one removes a pair while the other asks whether
to remove another. Nothing is lost, and a remove never hits a pair other
than the one its user picked."""

import os
import shutil
import subprocess
import tempfile

import atspi
import harness

TIERE = [(b"Hund", b"dog"), (b"Katze", b"cat"), (b"Maus", b"mouse"), (b"Vogel", b"bird")]
CHANGED = ("Die Liste wurde inzwischen von einem anderen Programm geändert und neu geladen; "
           "nichts wurde entfernt.")


def pairs_of(data, lst):
    count = harness.word_record(data, lst * 100)[0]
    return [harness.word_record(data, lst * 100 + k)[1:] for k in range(1, count + 1)]


def line(sve, fore):
    return "%31s * %s" % (sve.decode("cp1252"), fore.decode("cp1252"))


def prepare(s):
    harness.write_language_one(s, b"Tiere", TIERE)


def to_editor(s, a11y):
    """From the start screen to the editor on list 1, the focus in its native word."""
    s.key("Return")
    a11y.wait_text("Tiere")
    s.key("alt+s")
    harness.poll("the editor", lambda: a11y.is_focused("Deutsches Wort"))


def to_list(s, a11y):
    s.key("shift+Tab")
    harness.poll("the focus in the list", lambda: a11y.is_focused("Wortpaare der Liste"))


def pick(s, k):
    """Line k of the editor's list, from the top."""
    s.key("Home", *(["Down"] * (k - 1)))


def count_shown(a11y, n):
    return any(c["role"] == "label" and c["name"] == str(n) and c["description"] == "Posten in der Liste"
               for c in a11y.controls())


def test(s):
    prepare(s)
    src = tempfile.mkdtemp(prefix="wq-e2e-in-")
    try:
        with atspi.Accessibility(s) as a11y:
            beside_a_terminal(s, a11y, src)
            two_windows(s, a11y)
    finally:
        shutil.rmtree(src, ignore_errors=True)


def import_in_terminal(s, path):
    p = subprocess.run([s.binary, "import", path, "--append", "--language", "1", "--list", "1",
                        "--data", s.workdir], env=s.env, capture_output=True, text=True)
    assert p.returncode == 0, p.stderr


def beside_a_terminal(s, a11y, src):
    s.start_app()
    a11y.pid = s.app.pid
    to_editor(s, a11y)
    # Words typed but not yet saved when the terminal writes.
    s.type("Igel")
    s.key("Tab")
    s.type("hedgehog")

    first = os.path.join(src, "mehr.csv")
    with open(first, "wb") as f:
        f.write(b"Fisch;fish\nPferd;horse\n")
    import_in_terminal(s, first)
    a11y.wait_text(line(b"Pferd", b"horse"))
    assert a11y.is_focused("Fremdwort")

    # The save goes behind what the terminal wrote.
    s.key("Return")
    harness.poll("the save", lambda: len(pairs_of(s.file_bytes("bu1.dat"), 1)) == 7)
    a11y.wait_text(line(b"Igel", b"hedgehog"))

    # Katze picked; the terminal appends again; the remove takes Katze.
    to_list(s, a11y)
    pick(s, 2)
    second = os.path.join(src, "noch.csv")
    with open(second, "wb") as f:
        f.write(b"Kuh;cow\n")
    import_in_terminal(s, second)
    a11y.wait_text(line(b"Kuh", b"cow"))
    s.key("alt+e")
    s.answer("Confirm", "Return")
    expected = [TIERE[0], TIERE[2], TIERE[3], (b"Fisch", b"fish"), (b"Pferd", b"horse"),
                (b"Igel", b"hedgehog"), (b"Kuh", b"cow")]
    harness.poll("the remove", lambda: pairs_of(s.file_bytes("bu1.dat"), 1) == expected)

    s.key("alt+m")
    harness.poll("the main menu with the new count", lambda: count_shown(a11y, 7))
    assert s.quit() == 0


def new_window(s, regex, known):
    return harness.poll("a new window " + regex, lambda: next((w for w in s.windows(regex) if w not in known), None))


def two_windows(s, a11y):
    prepare(s)
    main_a = s.start_app()
    app_a = s.app
    a11y.pid = app_a.pid
    to_editor(s, a11y)
    to_list(s, a11y)
    # Window A's user picks Maus and is asked whether to remove it.
    pick(s, 3)
    s.key("alt+e")
    box_a = s.dialog("Confirm")

    # Meanwhile window B removes Hund from the same list.
    app_b = subprocess.Popen([s.binary], cwd=s.workdir, env=s.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        main_b = new_window(s, "^" + harness.WINDOW_TITLE.replace(".", r"\.") + "$", {main_a})
        s.focus(main_b)
        a11y.pid = app_b.pid
        to_editor(s, a11y)
        to_list(s, a11y)
        pick(s, 1)
        s.key("alt+e")
        box_b = new_window(s, "^Confirm$", {box_a})
        s.focus(box_b)
        s.key("Return")
        s.wait_gone(box_b)
        removed_by_b = TIERE[1:]
        harness.poll("B's remove", lambda: pairs_of(s.file_bytes("bu1.dat"), 1) == removed_by_b)

        # A's Yes finds the list changed: nothing removed, the list shown anew, said on its message line.
        a11y.pid = app_a.pid
        s.focus(box_a)
        s.key("Return")
        s.wait_gone(box_a)
        s.focus(main_a)
        a11y.wait_text(CHANGED)
        assert pairs_of(s.file_bytes("bu1.dat"), 1) == removed_by_b
        harness.poll("Hund gone from A's list", lambda: line(b"Hund", b"dog") not in a11y.texts())

        # Maus is still the line picked: asked again, it is Maus that goes.
        s.key("alt+e")
        s.answer("Confirm", "Return")
        harness.poll("A's remove", lambda: pairs_of(s.file_bytes("bu1.dat"), 1) == [TIERE[1], TIERE[3]])
        assert s.quit() == 0
    finally:
        if app_b.poll() is None:
            app_b.terminate()
            app_b.wait(5)


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
