#!/usr/bin/python3
"""Makes the README's two pictures from the real program under its own Xvfb:
the main menu, and the result of a quiz with two wrong answers. A sample
language is written first, so the pictures show the same words every time.

usage: tools/readme_pictures.py [BINARY [OUT_DIR]]   (defaults: build/wortquell, docs)"""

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
COLOURS = [("rot", "rojo"), ("grün", "verde"), ("blau", "azul"), ("gelb", "amarillo"), ("schwarz", "negro")]


def cp(text):
    return text.encode("cp1252")


def sample_files(folder):
    lists = {1: (b"Tiere", [(cp(a), cp(b)) for a, b in ANIMALS]),
             2: (b"Farben", [(cp(a), cp(b)) for a, b in COLOURS]),
             3: (b"Zahlen", []), 4: (cp("Familie und Freunde"), [])}
    with open(os.path.join(folder, "agen.dat"), "wb") as f:
        f.write(harness.settings_bytes(1, [1, 1, 1], [b"Spanisch", cp("Französisch"), b"Latein"]))
    with open(os.path.join(folder, "bu1.dat"), "wb") as f:
        f.write(harness.word_list_bytes(lists))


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

        s.key("alt+a")
        a11y.wait_text("Bitte ALLE Fragen antworten.")
        for n in range(1, len(ANIMALS) + 1):
            asked = harness.poll("question %d" % n, lambda: next(
                (c["name"] for c in a11y.controls() if c["description"] == "Gefragtes Wort" and c["name"]), None))
            s.type(WRONG.get(asked, dict(ANIMALS)[asked]))
            s.key("Return")
            if n < len(ANIMALS):
                a11y.wait_text(" %d von %d Posten abgehört." % (n, len(ANIMALS)))
                harness.poll("the next question", lambda: all(
                    c["name"] != asked for c in a11y.controls() if c["description"] == "Gefragtes Wort"))
        a11y.wait_text("Fertig: 8 von 10 richtig.")
        shoot(s, os.path.join(out, "quiz-result.png"))


def make_pictures(binary, out):
    """Writes main-menu.png and quiz-result.png into out; returns their paths."""
    os.makedirs(out, exist_ok=True)
    s = harness.Session(binary)
    try:
        s.start_x()
        make(s, out)
    finally:
        s.close()
    return [os.path.join(out, name) for name in ("main-menu.png", "quiz-result.png")]


if __name__ == "__main__":
    make_pictures(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "wortquell"),
                  os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs")))
