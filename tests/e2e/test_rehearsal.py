"""A full rehearsal through the real program: list 2 of language 1 holds
Hund/perro and Katze/gato. The first question is answered wrongly, the second
rightly, with a click on a line in between that only brings the reminder box;
the result, the review of both lines by clicks (the wrong one, typed in capitals,
shown against the right one), Enter for the re-ask of the
wrong one, the right answer, and " Prima! Alles richtig!" on its green. The
word-list file stays as it was."""

import harness
from atspi import Accessibility

PAIRS = [(b"Hund", b"perro"), (b"Katze", b"gato")]


def short_string(text):
    return bytes([len(text)]) + text + bytes(30 - len(text))


def settings(language, lists):
    ints = b"".join(n.to_bytes(4, "little") for n in [language] + lists)
    return ints + short_string(b"Sprache A") + short_string(b"Sprache B") + short_string(b"Sprache C") + bytes(3)


def record(count, sve, fr):
    return count.to_bytes(4, "little", signed=True) + short_string(sve) + short_string(fr) + bytes(2)


def word_list(list_number, name, pairs):
    """bu1.dat with its default contents, and `pairs` in list `list_number`."""
    spaces = b" " * 30
    out = bytearray()
    for block in range(100):
        default = b"Liste: %d" % block
        if block == list_number:
            out += record(len(pairs), name, spaces)
            for slot in range(1, 100):
                sve, fr = pairs[slot - 1] if slot <= len(pairs) else (name, spaces)
                out += record(len(pairs) if slot <= len(pairs) else 0, sve, fr)
        else:
            out += record(0, default, spaces) * 100
    assert len(out) == 680000
    return bytes(out)


def pixel(s, wid, x, y):
    """The colour at (x, y) of the window, as "#RRGGBB"."""
    out = s.run(["convert", "x:" + wid, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"])
    return out.split()[-2] if "#" in out else out


# The room a result with wrong answers keeps at the list's top for the answer
# beside the right one.
REVIEW_ROOM = 52


def click_line(s, wid, row, top=136):
    """A click on line `row` of the list (21 pixels a line, from y `top`)."""
    s.run(["xdotool", "mousemove", "--window", wid, "200", str(top + 10 + 21 * row), "click", "1"])


def answer_box(s, a11y, title, text, key):
    """Waits for the box, checks its text on the accessibility bus, answers it."""
    box = s.dialog(title)
    a11y.wait_text(text)
    s.key(key)
    s.wait_gone(box)
    s.focus(s.main)


def test(s):
    data = word_list(2, b"Tiere", PAIRS)
    with open(s.path("bu1.dat"), "wb") as f:
        f.write(data)
    with open(s.path("agen.dat"), "wb") as f:
        f.write(settings(1, [2, 1, 1]))

    with Accessibility(s) as a11y:
        run(s, a11y, data)


def names(a11y):
    return [n[1] for n in a11y.nodes()]


def run(s, a11y, data):
    main = s.start_app()
    s.key("Return")  # start screen: "&Fortsetzen"
    harness.poll("the main menu", lambda: any(
        n[1] == "Abhören" and n[3]["enabled"] for n in a11y.nodes()))
    s.key("alt+a")
    a11y.wait_text("Bitte ALLE Fragen antworten. Danach kommt das Ergebnis.")
    a11y.wait_text(" Sprache A: Tiere")

    # The order is random: read which native word is asked first.
    first = harness.poll("the first question", lambda: next(
        (p for p in PAIRS if p[0].decode() in names(a11y)), None))
    second = PAIRS[1 - PAIRS.index(first)]

    s.type(first[1].decode().upper(), wid=main)
    s.key("Return")
    a11y.wait_text(" 1 von 2 Posten abgehört.")
    assert second[0].decode() in names(a11y), "the second question is not shown"
    # A line selected before the end only brings the reminder; the answer
    # field has the focus again afterwards.
    click_line(s, main, 0)
    answer_box(s, a11y, "Information", "Bitte erst ALLE Fragen antworten. Danach kommt das Ergebnis.", "Return")
    s.type(second[1].decode())
    s.key("Return")
    a11y.wait_text(" Fertig: 1 von 2 richtig. Für Fazit, # markieren.")
    # The right answer of the wrong pair is in the answer field.
    harness.poll("the right answer in the answer field", lambda: any(
        n[1] == "Antwort in der Fremdsprache" and n[2] == first[1].decode() for n in a11y.nodes()))
    assert pixel(s, main, 30, 100).upper() == "#FFD9D9", pixel(s, main, 30, 100)

    # The review: the right line, then the wrong one.
    click_line(s, main, 1, 136 + REVIEW_ROOM)
    a11y.wait_text("Richtig!")
    click_line(s, main, 0, 136 + REVIEW_ROOM)
    a11y.wait_text("Nicht richtig. Fazit ist oben gezeigt")
    # Wrong only by case: judged wrong all the same, and said why, apart
    # from the message line.
    typed, right = first[1].decode().upper(), first[1].decode()
    harness.poll("the answer against the right one", lambda: any(
        c["description"] == "%s statt %s: Groß-/Kleinschreibung" % (typed, right) for c in a11y.controls()))

    # Enter presses "&Fortsetzen", which offers the re-ask.
    s.key("Return")
    answer_box(s, a11y, "Confirm", "Falsche Antworten wieder abhören", "Return")
    a11y.wait_text(" 0 von 1 Posten abgehört.")
    assert first[0].decode() in names(a11y), "the re-ask does not ask the wrong pair"
    s.type(first[1].decode())
    s.key("Return")
    a11y.wait_text(" Prima! Alles richtig!")
    harness.poll("the green of the result", lambda: pixel(s, main, 30, 100).upper() == "#E4FFCA")

    # Rehearsing writes nothing.
    assert s.file_bytes("bu1.dat") == data, "bu1.dat changed"

    code = s.quit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
