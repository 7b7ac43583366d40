"""The whole program as a person uses it, by keys and clicks in an empty folder:
first start, a language and two lists named, ten pairs typed into the two lists,
a list learned, a list rehearsed with a mistake and its re-ask, ten random
pairs learned and rehearsed, the help pages, the end; a restart finds
everything as it was left, and both files hold exactly the expected bytes."""

import os

import harness
from atspi import Accessibility, one, has

LANGUAGE = "Spanisch"
# (name, pairs as typed: native word, foreign word); the bracket keys give
# { ç, [ Ç, ] ¿, } ¡.
LISTS = [
    ("Tiere", [("Hund", "perro"), ("Bär", "oso"), ("Löwe", "león"), ("Straße", "calle"),
               ("Tür", "puerta"), ("Junge", "gar{on")]),
    ("Wörter", [("Wie?", "]cómo?"), ("Hallo!", "}hola!"), ("Größe", "tamaño"), ("Kopf", "cabeza")]),
]
SPECIAL = str.maketrans({"{": "ç", "[": "Ç", "]": "¿", "}": "¡"})


def stored(typed):
    return typed.translate(SPECIAL)


# The native word asked, and what to type for the right answer.
TYPED = {sve: fore for _, pairs in LISTS for sve, fore in pairs}


def cp(text):
    return text.encode("cp1252")


def line(sve, right, marker="*"):
    return "%31s %s %s" % (sve, marker, right)


def lines(a11y):
    """The lines of the screen's list, in order."""
    return [c["name"] for c in a11y.controls() if c["role"] == "list item"]


def click(s, x, y):
    s.run(["xdotool", "mousemove", "--window", s.main, str(x), str(y), "click", "1"])


def menu(a11y, count=None):
    """Waits for the main menu, and for the list's count when one is given."""
    harness.poll("the main menu", lambda: has(a11y, role="push button", name="Speichern"))
    if count is not None:
        harness.poll("the count %d" % count, lambda: has(a11y, description="Posten in der Liste", name=str(count)))


def rename(s, a11y, keys, prompt, name):
    s.key(keys)
    s.dialog("Input Box")
    a11y.wait_text(prompt)
    s.type(name)  # the old name is selected: typing replaces it
    s.answer("Input Box", "Return")


def edit_list(s, a11y, pairs):
    s.key("alt+s")
    harness.poll("the editor with the focus in the native word",
                 lambda: has(a11y, name="Deutsches Wort", focused=True))
    for sve, fore in pairs:
        s.type(sve)
        s.key("Tab")
        s.type(fore)
        s.key("Return")
        a11y.wait_text(line(sve, stored(fore)))
    s.key("alt+m")
    menu(a11y, len(pairs))


def asked(a11y, before):
    """The native word now asked, once it differs from the one before."""
    return harness.poll("a new asked word", lambda: (lambda w: w if w in TYPED and w != before else None)(
        one(a11y, "the asked word", description="Gefragtes Wort")["name"]))


def learn(s, a11y, pairs, n):
    """Enter press by press to the end of a learning run of n pairs."""
    a11y.wait_text(" 0 von %d Posten gezeigt." % n)
    for press in range(1, 2 * n):
        s.key("Return")
        a11y.wait_text(" %d von %d Posten gezeigt." % ((press + 1) // 2, n))
    want = sorted(line(sve, stored(fore)) for sve, fore in pairs)
    harness.poll("all %d lines" % n, lambda: sorted(lines(a11y)) == want)


def rehearse(s, a11y, n, wrong):
    """Answers n questions, those numbered in `wrong` with "falsch"; returns
    the words asked, in order."""
    words, word = [], None
    for q in range(1, n + 1):
        word = asked(a11y, word)
        words.append(word)
        s.type("falsch" if q in wrong else TYPED[word])
        s.key("Return")
        if q < n:
            a11y.wait_text(" %d von %d Posten abgehört." % (q, n))
    return words


def choose_ten_random(s, a11y):
    click(s, 40 + 24 + 20, 168 + 208 + 16)
    harness.poll("10 zufällige selected", lambda: has(a11y, name="10 zufällige", checked=True))


def test(s):
    a11y = Accessibility(s)
    a11y.start()
    try:
        run(s, a11y)
    except Exception:
        # What the reader saw, to tell a slow program from a wrong one.
        for c in a11y.controls():
            print(c)
        raise
    finally:
        a11y.stop()


def run(s, a11y):
    s.start_app()
    s.key("Return")
    s.answer("Wortquell", "Return")  # agen.dat
    s.answer("Wortquell", "Return")  # bu1.dat
    menu(a11y, 0)

    # The language and list 1 named, six pairs typed into it.
    rename(s, a11y, "alt+d", "Neuer Name der Sprache", LANGUAGE)
    harness.poll("the language's name", lambda: has(a11y, role="radio button", name=LANGUAGE, checked=True))
    rename(s, a11y, "alt+n", "Neuer Name der Liste", LISTS[0][0])
    harness.poll("the list's name", lambda: has(a11y, role="combo box", name=LISTS[0][0]))
    edit_list(s, a11y, LISTS[0][1])

    # List 2 from the open selector by the keyboard, named, four pairs.
    click(s, 304 + 40 + 190, 55 + 40 + 14)
    harness.poll("the open list selector", lambda: has(a11y, role="list item", name="Liste: 2"))
    s.key("Down", "Return")
    harness.poll("list 2 selected", lambda: has(a11y, role="combo box", name="Liste: 2"))
    s.focus(s.main)
    rename(s, a11y, "alt+n", "Neuer Name der Liste", LISTS[1][0])
    harness.poll("the list's name", lambda: has(a11y, role="combo box", name=LISTS[1][0]))
    edit_list(s, a11y, LISTS[1][1])
    one(a11y, "the total", description="Posten in der Sprache", name="10")

    # The list learned.
    assert one(a11y, "the list choice", role="radio button", name="Liste")["checked"]
    s.key("alt+z")
    learn(s, a11y, LISTS[1][1], 4)
    one(a11y, "the heading", role="label", name=" %s: %s" % (LANGUAGE, LISTS[1][0]))
    s.key("alt+m")
    menu(a11y, 4)

    # The list rehearsed: the first answer wrong, then its re-ask.
    s.key("alt+a")
    a11y.wait_text("Bitte ALLE Fragen antworten. Danach kommt das Ergebnis.")
    words = rehearse(s, a11y, 4, wrong={1})
    a11y.wait_text(" Fertig: 3 von 4 richtig. Für Fazit, # markieren.")
    want = [line(words[0], "falsch", "#")] + [line(w, stored(TYPED[w])) for w in words[1:]]
    harness.poll("the result lines", lambda: lines(a11y) == want)
    assert one(a11y, "the answer field", name="Antwort in der Fremdsprache")["text"] == stored(TYPED[words[0]])
    s.key("Return")
    s.answer("Confirm", "Return")  # "Falsche Antworten wieder abhören": Yes
    a11y.wait_text(" 0 von 1 Posten abgehört.")
    assert rehearse(s, a11y, 1, wrong=set()) == words[:1]
    a11y.wait_text(" Prima! Alles richtig!")
    s.key("alt+m")
    menu(a11y, 4)

    # Ten random pairs learned: the language has exactly ten, so all of them.
    choose_ten_random(s, a11y)
    s.key("alt+z")
    learn(s, a11y, LISTS[0][1] + LISTS[1][1], 10)
    one(a11y, "the heading", role="label", name=" %s: 10 zufällige." % LANGUAGE)
    s.key("alt+m")
    menu(a11y, 4)

    # Ten random pairs rehearsed, the fifth answer wrong.
    choose_ten_random(s, a11y)
    s.key("alt+a")
    a11y.wait_text("Bitte ALLE Fragen antworten. Danach kommt das Ergebnis.")
    words = rehearse(s, a11y, 10, wrong={5})
    assert sorted(words) == sorted(TYPED), words
    a11y.wait_text(" Fertig: 9 von 10 richtig. Für Fazit, # markieren.")
    assert line(words[4], "falsch", "#") in lines(a11y), lines(a11y)
    s.key("alt+m")
    menu(a11y, 4)

    # The help pages: four forward, one back.
    def page(n):
        # A page reads as its text; what it is says its description.
        harness.poll("help page %d" % n, lambda: any(c["description"] == "Hilfe, Seite %d" % n
                                                    for c in a11y.controls()))

    s.key("alt+i")
    page(1)
    for n in range(2, 6):
        s.key("alt+v")
        page(n)
    assert not one(a11y, "Vorwärts", name="Vorwärts")["enabled"]
    s.key("alt+r")
    page(4)
    s.key("alt+m")
    menu(a11y, 4)

    assert s.quit() == 0
    left = {name: s.file_bytes(name) for name in ("agen.dat", "bu1.dat")}

    # A restart: no box, the same names, selections and counts.
    s.start_app()
    s.key("Return")
    menu(a11y, 4)
    assert not s.windows("^Wortquell$"), "a creation box at the restart"
    assert one(a11y, "the language", role="radio button", name=LANGUAGE)["checked"]
    one(a11y, "the list selector", role="combo box", name=LISTS[1][0])
    one(a11y, "the total", description="Posten in der Sprache", name="10")
    assert one(a11y, "the list choice", role="radio button", name="Liste")["checked"]
    assert s.quit() == 0

    # Every byte of both data files; beside them the learning history, a
    # line for each judged answer of the two rehearsals and the re-ask.
    assert sorted(os.listdir(s.workdir)) == ["agen.dat", "bu1.dat", "lernverlauf.tsv"], os.listdir(s.workdir)
    history = s.file_bytes("lernverlauf.tsv").decode("utf-8").splitlines()
    assert history and all(line.split("\t")[1] == "1" and line.split("\t")[5:] == ["D"] for line in history), history
    settings = harness.settings_bytes(1, [2, 1, 1], [cp(LANGUAGE), b"Sprache B", b"Sprache C"])
    words = harness.word_list_bytes({
        k: (cp(name), [(cp(sve), cp(stored(fore))) for sve, fore in pairs])
        for k, (name, pairs) in enumerate(LISTS, start=1)})
    for name, want in (("agen.dat", settings), ("bu1.dat", words)):
        got = s.file_bytes(name)
        assert got == left[name], "%s changed at the restart" % name
        assert len(got) == len(want), "%s: %d bytes" % (name, len(got))
        diff = next((i for i in range(len(want)) if got[i] != want[i]), None)
        assert diff is None, "%s: byte %d (record %d) is %r, expected %r" % (
            name, diff, diff // 68, got[diff // 68 * 68:diff // 68 * 68 + 68], want[diff // 68 * 68:diff // 68 * 68 + 68])


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
