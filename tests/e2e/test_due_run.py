"""The due pairs through the real program. List 2 of language 1 holds five
pairs; a learning history beside the data files says three of them were last
answered right ten days ago (due: the first interval is 3 days), one two days
ago (not due yet), one never. It also holds a comment, an unreadable line and
a pair no list holds any more. The main menu offers "Fällige: 3"; "&Abhören"
on it asks exactly the three due pairs. Two are answered wrongly, one rightly:
the judging appends exactly those three lines and leaves the rest as it was."""

import datetime

import harness
from atspi import Accessibility

PAIRS = [(b"Hund", b"perro"), (b"Katze", b"gato"), (b"Maus", b"raton"), (b"Vogel", b"pajaro"),
         (b"Pferd", b"caballo")]
DUE = {b"Hund", b"Katze", b"Pferd"}


def stamp(days_ago):
    t = datetime.datetime.now().astimezone().replace(microsecond=0) - datetime.timedelta(days=days_ago)
    return t.isoformat()


def history():
    lines = ["# written by hand", "not a line of the history"]
    for native, foreign in PAIRS:
        if native in DUE:
            lines.append("%s\t1\t%s\t%s\t1" % (stamp(10), native.decode(), foreign.decode()))
    lines.append("%s\t1\tVogel\tpajaro\t1" % stamp(2))
    lines.append("%s\t1\tFisch\tpez\t1" % stamp(10))  # in no list
    return ("\n".join(lines) + "\n").encode()


def test(s):
    with open(s.path("bu1.dat"), "wb") as f:
        f.write(harness.word_list_bytes({2: (b"Tiere", PAIRS)}))
    with open(s.path("agen.dat"), "wb") as f:
        f.write(harness.settings_bytes(1, [2, 1, 1], [b"Sprache A", b"Sprache B", b"Sprache C"]))
    before = history()
    with open(s.path("lernverlauf.tsv"), "wb") as f:
        f.write(before)

    with Accessibility(s) as a11y:
        run(s, a11y, before)


def names(a11y):
    return [n[1] for n in a11y.nodes()]


def run(s, a11y, before):
    main = s.start_app()
    s.key("Return")  # start screen: "&Fortsetzen"
    harness.poll("the due choice", lambda: any(
        n[1] == "Fällige: 3" and n[3]["enabled"] for n in a11y.nodes()))

    # "Fällige: 3" lies in the practice panel (40, 168) at (24, 241), 200 x 23.
    s.run(["xdotool", "mousemove", "--window", main, "90", "420", "click", "1"])
    harness.poll("the due choice checked", lambda: any(
        c["name"] == "Fällige: 3" and c["checked"] for c in a11y.controls()))
    s.key("alt+a", wid=main)
    a11y.wait_text(" Sprache A: 3 fällige.")

    asked = []
    foreign = dict(PAIRS)
    for i in range(3):
        shown = harness.poll("question %d" % (i + 1), lambda: next(
            (p for p in DUE if p not in asked and p.decode() in names(a11y)), None))
        asked.append(shown)
        s.type("falsch" if i < 2 else foreign[shown].decode(), wid=main)
        s.key("Return")
        if i < 2:
            a11y.wait_text(" %d von 3 Posten abgehört." % (i + 1))
    a11y.wait_text(" Fertig: 1 von 3 richtig. Für Fazit, # markieren.")
    assert set(asked) == DUE, asked

    written = harness.poll("the judged lines", lambda: (lambda b: b if b != before else None)(
        s.file_bytes("lernverlauf.tsv")))
    assert written.startswith(before), "the history was rewritten"
    lines = [line.split(b"\t") for line in written[len(before):].split(b"\n") if line]
    assert len(lines) == 3, lines
    today = datetime.date.today().isoformat().encode()
    got = {(f[2], f[3]): f[4] for f in lines}
    want = {(p, foreign[p]): (b"1" if p == asked[2] else b"0") for p in DUE}
    assert got == want, (got, want)
    for f in lines:
        assert len(f) == 6 and f[0].startswith(today) and f[1] == b"1" and f[5] == b"D", f

    code = s.quit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
