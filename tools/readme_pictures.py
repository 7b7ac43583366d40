#!/usr/bin/python3
"""Makes the README's pictures from the real program under its own Xvfb: the
main menu, the progress of a language with a few weeks of history, the
result of a quiz with two wrong answers, and a quiz asked the other way
("Spanisch → Deutsch") with a near miss under review and "Doch gewusst". A sample language and its history
are written first, so the pictures show the same words every time (the
history's dates count back from today).

usage: tools/readme_pictures.py [BINARY [OUT_DIR]]   (defaults: build/wortquell, docs)"""

import datetime
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import harness  # noqa: E402
from atspi import Accessibility  # noqa: E402

LIMIT = 100 * 1024  # bytes a picture may have

# Spanish animals; the quiz answers two of them wrongly.
ANIMALS = [("Hund", "perro"), ("Katze", "gato"), ("Bär", "oso"), ("Vogel", "pájaro"), ("Fisch", "pez"),
           ("Maus", "ratón"), ("Pferd", "caballo"), ("Kuh", "vaca"), ("Schaf", "oveja"), ("Löwe", "león")]
WRONG = {"Vogel": "pajaro", "Schaf": "obeja"}
NEAR = {"caballo": "Pfred"}  # asked the other way: one slip
COLOURS = [("rot", "rojo"), ("grün", "verde"), ("blau", "azul"), ("gelb", "amarillo"), ("schwarz", "negro")]
# Practice days before today: the words answered that day, those after "!" wrongly.
SESSIONS = [(75, "Hund Katze Bär Fisch Maus ! Vogel"), (72, "Hund Katze Bär Fisch ! Vogel Maus"),
            (50, "Hund Katze Bär"), (40, "rot grün blau gelb ! schwarz"), (37, "rot grün blau ! gelb"),
            (23, "rot grün"), (14, "Vogel Fisch Maus Pferd Kuh ! Schaf"), (9, "Vogel Maus ! Schaf Löwe"),
            (3, "gelb blau schwarz ! Kuh"), (1, "Pferd Schaf")]


def cp(text):
    return text.encode("cp1252")


def sample_files(folder):
    lists = {1: (b"Tiere", [(cp(a), cp(b)) for a, b in ANIMALS]),
             2: (b"Farben", [(cp(a), cp(b)) for a, b in COLOURS]),
             3: (b"Zahlen", [(b"eins", b"uno"), (b"zwei", b"dos"), (b"drei", b"tres")]),
             4: (cp("Familie und Freunde"), [])}
    with open(os.path.join(folder, "agen.dat"), "wb") as f:
        f.write(harness.settings_bytes(1, [1, 1, 1], [b"Spanisch", cp("Französisch"), b"Latein"]))
    with open(os.path.join(folder, "bu1.dat"), "wb") as f:
        f.write(harness.word_list_bytes(lists))
    with open(os.path.join(folder, "lernverlauf.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write(sample_history(datetime.datetime.now().astimezone()))


def sample_history(now):
    """The learning history of SESSIONS, one line an answer, as the program writes it."""
    foreign = dict(ANIMALS + COLOURS)
    lines = []
    for days, words in SESSIONS:
        time = (now - datetime.timedelta(days=days)).replace(hour=18, minute=0, second=0, microsecond=0)
        right = True
        for word in words.split():
            if word == "!":
                right = False
                continue
            lines.append("%s\t1\t%s\t%s\t%d\n" % (time.isoformat(timespec="seconds"), word, foreign[word],
                                                   1 if right else 0))
            time += datetime.timedelta(seconds=20)
    return "".join(lines)


def shoot(s, path):
    """The window's client area as a PNG of as few colours as it needs."""
    s.run(["import", "-window", s.main, "-strip", "png:" + path])
    if os.path.getsize(path) > LIMIT:
        s.run(["convert", path, "-colors", "256", "-strip", "png8:" + path])
    size = os.path.getsize(path)
    if size > LIMIT:
        raise harness.Failure("%s has %d bytes" % (path, size))
    print("%s: %d bytes" % (path, size))


def make(s, out):
    sample_files(s.workdir)
    with Accessibility(s) as a11y:
        s.start_app()
        s.key("Return")
        harness.poll("the main menu", lambda: any(
            c["name"] == "Abhören" and c["enabled"] for c in a11y.controls()))
        shoot(s, os.path.join(out, "main-menu.png"))

        s.key("alt+f")
        harness.poll("the progress", lambda: any(
            c["name"] == "Stand der Listen" and c["description"].startswith("Tiere:") for c in a11y.controls()))
        shoot(s, os.path.join(out, "fortschritt.png"))
        s.key("alt+m")
        harness.poll("the main menu", lambda: any(
            c["name"] == "Abhören" and c["enabled"] for c in a11y.controls()))

        quiz(s, a11y, {a: WRONG.get(a, b) for a, b in ANIMALS})
        a11y.wait_text("Fertig: 8 von 10 richtig.")
        shoot(s, os.path.join(out, "quiz-result.png"))

        s.key("alt+m")
        harness.poll("the main menu", lambda: any(
            c["name"] == "Abhören" and c["enabled"] for c in a11y.controls()))
        s.key("alt+r")
        harness.poll("the other direction", lambda: any(
            c["name"] == "Spanisch → Deutsch" for c in a11y.controls()))
        quiz(s, a11y, {b: NEAR.get(b, a) for a, b in ANIMALS})
        a11y.wait_text("Fertig: 9 von 10 richtig.")
        harness.poll("Doch gewusst", lambda: any(c["name"] == "Doch gewusst" for c in a11y.controls()))
        shoot(s, os.path.join(out, "beide-richtungen.png"))


def quiz(s, a11y, answers):
    """The whole list through "&Abhören", each asked word answered from answers."""
    s.key("alt+a")
    a11y.wait_text("Bitte ALLE Fragen antworten.")
    for n in range(1, len(answers) + 1):
        asked = harness.poll("question %d" % n, lambda: next(
            (c["name"] for c in a11y.controls() if c["description"] == "Gefragtes Wort" and c["name"]), None))
        s.type(answers[asked])
        s.key("Return")
        if n < len(answers):
            a11y.wait_text(" %d von %d Posten abgehört." % (n, len(answers)))
            harness.poll("the next question", lambda: all(
                c["name"] != asked for c in a11y.controls() if c["description"] == "Gefragtes Wort"))


def make_pictures(binary, out):
    """Writes main-menu.png, fortschritt.png, quiz-result.png and beide-richtungen.png into out;
    returns their paths."""
    os.makedirs(out, exist_ok=True)
    s = harness.Session(binary)
    try:
        s.start_x()
        make(s, out)
    finally:
        s.close()
    return [os.path.join(out, name) for name in ("main-menu.png", "fortschritt.png", "quiz-result.png",
                                                    "beide-richtungen.png")]


if __name__ == "__main__":
    make_pictures(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "wortquell"),
                  os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs")))
