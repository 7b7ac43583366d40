"""Both ways through the real program: Alt+R turns the menu's direction
control to "Spanisch → Deutsch" and keeps it in wortquell.ini (agen.dat stays
as it was); "&Abhören" then asks the foreign words and judges the German
answers; a near miss is shown against the right word, and "Doch gewusst"
(Alt+G) appends its answer once more with RESULT 1 while the score on screen
stays as judged, and `stats --direction F` counts no error for it. A history
written beforehand makes two pairs due only as foreign → German and one only
as German → foreign, so "Fällige: N" follows the direction."""

import datetime
import subprocess

import harness
from atspi import Accessibility, one, has

PAIRS = [(b"Hund", b"perro"), (b"Katze", b"gato")]
COLOURS = [(b"rot", b"rojo")]
GERMAN = {f.decode(): n.decode() for n, f in PAIRS}
SCORE = " Fertig: 1 von 2 richtig. Für Fazit, # markieren."


def line(asked, answer, marker="*"):
    return "%31s %s %s" % (asked, marker, answer)


def stamp(days_ago):
    t = datetime.datetime.now().astimezone().replace(microsecond=0) - datetime.timedelta(days=days_ago)
    return t.isoformat()


def history_before():
    """Hund and Katze due as F (Hund answered as D only two days ago), rot due as D only."""
    return ("%s\t1\tHund\tperro\t1\tF\n%s\t1\tKatze\tgato\t1\tF\n"
            "%s\t1\trot\trojo\t1\tD\n%s\t1\tHund\tperro\t1\tD\n"
            % (stamp(10), stamp(10), stamp(10), stamp(2))).encode()


def history(s):
    with open(s.path("lernverlauf.tsv"), encoding="utf-8") as f:
        return [l.rstrip("\n").split("\t") for l in f if l.strip() and not l.startswith("#")]


def test(s):
    harness.write_language_one(s, b"Tiere", PAIRS, language_name=b"Spanisch")
    with open(s.path("bu1.dat"), "wb") as f:
        f.write(harness.word_list_bytes({1: (b"Tiere", PAIRS), 2: (b"Farben", COLOURS)}))
    with open(s.path("lernverlauf.tsv"), "wb") as f:
        f.write(history_before())
    before = len(history(s))
    agen = s.file_bytes("agen.dat")
    with Accessibility(s) as a11y:
        s.start_app()
        s.key("Return")  # the start screen's "&Fortsetzen"
        harness.poll("the direction control", lambda: has(a11y, role="push button", name="Deutsch → Spanisch"))
        harness.poll("the due pairs as D", lambda: has(a11y, role="radio button", name="Fällige: 1"))

        s.key("alt+r")
        harness.poll("the other direction", lambda: has(a11y, role="push button", name="Spanisch → Deutsch"))
        harness.poll("the due pairs as F", lambda: has(a11y, role="radio button", name="Fällige: 2"))
        assert s.file_bytes("wortquell.ini") == b"[Sprache1]\nRichtung=F\n", s.file_bytes("wortquell.ini")
        assert s.file_bytes("agen.dat") == agen, "agen.dat changed"

        # Flipped back and forth: the count follows each time.
        s.key("alt+r")
        harness.poll("German asked again", lambda: has(a11y, role="push button", name="Deutsch → Spanisch"))
        harness.poll("the due pairs as D again", lambda: has(a11y, role="radio button", name="Fällige: 1"))
        s.key("alt+r")
        harness.poll("foreign asked again", lambda: has(a11y, role="push button", name="Spanisch → Deutsch"))
        harness.poll("the due pairs as F again", lambda: has(a11y, role="radio button", name="Fällige: 2"))

        # The foreign words asked, the German ones typed.
        s.key("alt+a")
        a11y.wait_text("Bitte ALLE Fragen antworten. Danach kommt das Ergebnis.")
        one(a11y, "the heading", role="label", name=" Spanisch → Deutsch: Tiere")
        one(a11y, "the answer field", name="Antwort auf Deutsch")
        first = harness.poll("the first foreign word", lambda: next(
            (w for w in GERMAN if has(a11y, name=w, description="Gefragtes Wort")), None))
        second = next(w for w in GERMAN if w != first)
        s.type(GERMAN[first] + " ")  # a space too many: a near miss
        s.key("Return")
        a11y.wait_text(" 1 von 2 Posten abgehört.")
        harness.poll("the second foreign word", lambda: has(a11y, name=second, description="Gefragtes Wort"))
        s.type(GERMAN[second])
        s.key("Return")
        a11y.wait_text(SCORE)
        result = [line(first, GERMAN[first] + " ", "#"), line(second, GERMAN[second])]
        harness.poll("the result's lines", lambda: [c["name"] for c in a11y.controls()
                                                   if c["role"] == "list item"] == result)

        # The near miss at once, against the right word, said to the reader.
        difference = harness.poll("the difference", lambda: next(
            (c for c in a11y.controls() if c["name"] == "Ihre Antwort und die richtige"), None))
        assert difference["description"] == GERMAN[first] + " mit einem Leerzeichen am Ende", difference
        lines = history(s)[before:]
        assert [l[2:6] for l in lines] == [[GERMAN[first], first, "0", "F"],
                                           [GERMAN[second], second, "1", "F"]], lines

        # "Doch gewusst": the same answer once more, known; the score unchanged.
        harness.poll("Doch gewusst", lambda: has(a11y, role="push button", name="Doch gewusst"))
        s.key("alt+g")
        harness.poll("the offer to take it back",
                     lambda: has(a11y, role="push button", name="Doch nicht gewusst"))
        after = history(s)[before:]
        assert after[:2] == lines and len(after) == 3, after
        assert after[2][:4] == lines[0][:4] and after[2][4:] == ["1", "F"], after
        assert has(a11y, role="label", name=SCORE), "the score changed"
        assert [c["name"] for c in a11y.controls() if c["role"] == "list item"] == result

        code = s.quit()
        assert code == 0, "exit code %d" % code

    # The correction stands in place of the near miss: no error that way.
    p = subprocess.run([s.binary, "stats", "--language", "1", "--list", "1", "--direction", "F",
                        "--data", s.workdir], capture_output=True, text=True)
    assert p.returncode == 0 and p.stderr == "", (p.returncode, p.stderr)
    rows = {r[2]: r for r in (l.split("\t") for l in p.stdout.splitlines()[1:])}
    assert rows[GERMAN[first]][4:6] == ["2", "0"], rows


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
