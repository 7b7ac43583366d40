"""What a screen reader gets from the real program: no hidden label in the
tree, the main menu's and a rehearsal's texts read through the accessibility bus, a German name on every
control that takes the focus, on every screen, the Tab order of the main
menu and of the rehearsal, the help pages' texts, the progress charts'
numbers, and the list and "10 zufällige" chosen by the keyboard."""

import harness
from atspi import Accessibility, one, text_of

PAIRS = [("Hund", "perro"), ("Katze", "gato"), ("Bär", "oso"), ("Vogel", "pájaro"), ("Fisch", "pez"),
         ("Maus", "ratón"), ("Pferd", "caballo"), ("Kuh", "vaca"), ("Schaf", "oveja"), ("Löwe", "león")]
ANSWERS = dict(PAIRS)


def cp(text):
    return text.encode("cp1252")


def line(sve, right, marker="*"):
    return "%31s %s %s" % (sve, marker, right)


def focusable(a11y):
    return [c for c in a11y.controls() if c["focusable"]]


def named(a11y):
    return sorted((c["role"], c["name"]) for c in focusable(a11y))


def all_named(a11y, screen):
    """Every control that takes the focus has a name, and nothing reads as an
    object name or an English default."""
    for c in focusable(a11y):
        assert c["name"].strip(), "%s: a %s without a name: %r" % (screen, c["role"], c)
        assert not c["name"].startswith(("lbl", "butt", "edt", "opt", "bitb", "ListBox", "ComboBox")), (screen, c)


def every_node(a11y):
    """Every accessible of the program, showing or not: role, name, text,
    whether it shows and whether its parent does."""
    import pyatspi
    out = []

    def walk(node, depth, parent_showing):
        if node is None or depth > 40:
            return
        try:
            showing = node.getState().contains(pyatspi.STATE_SHOWING)
            text = text_of(node)
            out.append({"role": node.getRoleName(), "name": node.name or "", "text": text,
                        "showing": showing, "parent_showing": parent_showing})
            for i in range(node.childCount):
                walk(node.getChildAtIndex(i), depth + 1, showing)
        except Exception:
            return
    walk(a11y.app(), 0, True)
    return out


def no_hidden_labels(a11y, screen, never=()):
    """A label kept hidden on the screen in view is no node a reader could
    reach; nor is any node with one of the texts `never`."""
    nodes = every_node(a11y)
    hidden = [n for n in nodes if n["role"] == "label" and not n["showing"] and n["parent_showing"]
              and (n["name"] + n["text"]).strip()]
    assert not hidden, "%s: hidden labels in the tree: %r" % (screen, hidden)
    found = [n for n in nodes if any(t in n["name"] or t in n["text"] for t in never)]
    assert not found, "%s: %r in the tree: %r" % (screen, never, found)


def focused(a11y):
    # A list's current line reports the focus too: the list is what has it.
    hits = [c for c in a11y.controls() if c["focused"] and c["focusable"] and c["role"] != "list item"]
    return (hits[0]["role"], hits[0]["name"]) if len(hits) == 1 else None


def tab_cycle(s, a11y, count):
    """The controls that Tab visits, starting after the focused one."""
    seen = []
    for _ in range(count):
        before = focused(a11y)
        s.key("Tab")
        seen.append(harness.poll("the focus to move on from %r" % (before,),
                                 lambda: (lambda f: f if f and f != before else None)(focused(a11y))))
    return seen


def tab_to(s, a11y, control):
    for _ in range(16):
        if focused(a11y) == control:
            return
        tab_cycle(s, a11y, 1)
    raise harness.Failure("Tab never reaches %r" % (control,))


def click(s, x, y):
    s.run(["xdotool", "mousemove", "--window", s.main, str(x), str(y), "click", "1"])


def test(s):
    with open(s.path("agen.dat"), "wb") as f:
        f.write(harness.settings_bytes(1, [2, 1, 1], [b"Spanisch", b"Sprache B", b"Sprache C"]))
    with open(s.path("bu1.dat"), "wb") as f:
        f.write(harness.word_list_bytes({2: (b"Tiere", [(cp(a), cp(b)) for a, b in PAIRS])}))
    with Accessibility(s) as a11y:
        run(s, a11y)


def main_menu(s, a11y):
    harness.poll("the main menu", lambda: any(c["name"] == "Abhören" and c["enabled"] for c in a11y.controls()))
    one(a11y, "the window", name=harness.WINDOW_TITLE)
    assert named(a11y) == sorted([
        ("push button", "Speichern"), ("push button", "Zeigen"), ("push button", "Abhören"),
        ("radio button", "Liste"), ("radio button", "10 zufällige"), ("radio button", "Fällige: 0"),
        ("combo box", "Tiere"), ("push button", "Ändern..."),
        ("radio button", "Spanisch"), ("radio button", "Sprache B"), ("radio button", "Sprache C"),
        ("push button", "Ändern..."), ("push button", "Info"), ("push button", "Beenden"),
        ("push button", "Fortschritt"), ("push button", "Deutsch → Spanisch")]), named(a11y)
    all_named(a11y, "main menu")
    assert one(a11y, "the list selector", role="combo box")["description"] == "Gewählte Liste"
    # The counts read as their numbers, with what they count as the description.
    one(a11y, "the list's count", role="label", name="10", description="Posten in der Liste")
    one(a11y, "the language's count", role="label", name="10", description="Posten in der Sprache")
    one(a11y, "the group", name="Listen", role="panel")
    one(a11y, "the languages", name="Sprachen", role="panel")
    assert one(a11y, "the language", name="Spanisch")["checked"]
    assert not one(a11y, "language 2", name="Sprache B")["checked"]
    assert one(a11y, "the list choice", name="Liste", role="radio button")["checked"]
    assert not one(a11y, "the ten-random choice", name="10 zufällige")["checked"]


def help_pages(s, a11y):
    """A reader reads each page's text; the first Enter leads back to the menu."""
    s.key("alt+i")
    a11y.wait_text("Man muss die Vokabeln selbst eintippen.")
    page = one(a11y, "the page", description="Hilfe, Seite 1")
    assert page["name"].startswith("Über Wortquell"), page
    harness.poll("the focus on Menü", lambda: focused(a11y) == ("push button", "Menü"))
    s.key("alt+v")
    a11y.wait_text("Wählen Sie die gewünschte Sprache aus.")
    one(a11y, "the page", description="Hilfe, Seite 2")
    s.key("alt+r")
    a11y.wait_text("Speicherkapazität")
    s.key("Return")
    main_menu(s, a11y)


def progress(s, a11y):
    """Each chart reads as a chart: its title as its name, its numbers as its
    description; the first Enter leads back to the menu."""
    s.key("alt+f")
    harness.poll("the lists chart", lambda: any(c["name"] == "Stand der Listen" for c in a11y.controls()))
    one(a11y, "the lists", role="chart", name="Stand der Listen", description="Tiere: 10 neu, 0 in Arbeit, 0 sicher.")
    one(a11y, "the due pairs", role="chart", name="Fällig in den nächsten 30 Tagen",
        description="In den nächsten 30 Tagen ist kein Paar fällig.")
    weeks = one(a11y, "the weeks", role="chart", name="Antworten je Woche")
    assert weeks["description"].count("keine Antworten") == 12, weeks
    all_named(a11y, "progress")
    harness.poll("the focus on Menü", lambda: focused(a11y) == ("push button", "Menü"))
    s.key("Return")
    main_menu(s, a11y)


def run(s, a11y):
    s.start_app()
    harness.poll("the start screen", lambda: any(c["name"] == "Fortsetzen" for c in a11y.controls()))
    # The date the start screen keeps is never shown, so never read.
    no_hidden_labels(a11y, "start screen", never=("051205",))
    s.key("Return")
    main_menu(s, a11y)
    no_hidden_labels(a11y, "main menu", never=("051205",))

    # Tab goes round the menu in the designed order; each group of radio
    # buttons is one stop, entered at its selected button, the arrows move inside.
    cycle = tab_cycle(s, a11y, 25)
    order = [("push button", "Speichern"), ("push button", "Zeigen"), ("push button", "Abhören"),
             ("radio button", "Liste"), ("combo box", "Tiere"), ("push button", "Ändern..."),
             ("push button", "Info"), ("push button", "Beenden"), ("radio button", "Spanisch"),
             ("push button", "Ändern..."), ("push button", "Fortschritt"), ("push button", "Deutsch → Spanisch")]
    start = cycle.index(("push button", "Speichern"))
    assert cycle[start:start + 13] == order + order[:1], cycle

    # The list rehearsal: heading, asked word, message line, answer field, list.
    s.key("alt+a")
    a11y.wait_text("Bitte ALLE Fragen antworten. Danach kommt das Ergebnis.")
    one(a11y, "the heading", role="label", name=" Spanisch: Tiere")
    asked = one(a11y, "the asked word", description="Gefragtes Wort")["name"]
    assert asked in ANSWERS, asked
    field = one(a11y, "the answer field", name="Antwort in der Fremdsprache")
    assert field["focused"] and field["role"] == "text" and field["text"] == "", field
    one(a11y, "the list", role="list", name="Antworten und Ergebnis")
    all_named(a11y, "rehearsal")
    assert named(a11y) == sorted([("text", "Antwort in der Fremdsprache"), ("list", "Antworten und Ergebnis"),
                                  ("push button", "Fortsetzen"), ("push button", "Menü"),
                                  ("push button", "Beenden")]), named(a11y)

    # What is typed reads back from the answer field; Enter answers.
    s.type(ANSWERS[asked][:3])
    harness.poll("the typed text in the answer field", lambda: one(
        a11y, "the answer field", name="Antwort in der Fremdsprache")["text"] == ANSWERS[asked][:3])
    s.type(ANSWERS[asked][3:])
    s.key("Return")
    a11y.wait_text(" 1 von 10 Posten abgehört.")
    a11y.wait_text(line(asked, ANSWERS[asked]))
    harness.poll("the next asked word", lambda: one(
        a11y, "the asked word", description="Gefragtes Wort")["name"] not in ("", asked))
    assert one(a11y, "the answer field", name="Antwort in der Fremdsprache")["text"] == ""

    # Tab: the answer field, the three buttons, the list, and round again.
    cycle = tab_cycle(s, a11y, 5)
    assert cycle == [("push button", "Fortsetzen"), ("push button", "Menü"), ("push button", "Beenden"),
                     ("list", "Antworten und Ergebnis"), ("text", "Antwort in der Fremdsprache")], cycle

    # Every other screen names its controls too.
    s.key("alt+m")
    main_menu(s, a11y)
    for keys, screen, sign in [("alt+s", "editor", "Deutsches Wort"), ("alt+z", "list learning", " 0 von 10 Posten gezeigt."),
                               ("alt+i", "info", "Wortquell ist als Vokabeltrainer geeignet.")]:
        s.key(keys)
        a11y.wait_text(sign)
        all_named(a11y, screen)
        s.key("alt+m")
        main_menu(s, a11y)
    help_pages(s, a11y)
    progress(s, a11y)
    # The list selector by the keyboard: the next list, empty, switches the
    # choice to "10 zufällige"; the list before brings "Liste" back.
    tab_to(s, a11y, ("combo box", "Tiere"))
    s.key("Down")
    harness.poll("list 3 chosen", lambda: focused(a11y) == ("combo box", "Liste: 3"))
    one(a11y, "the list's count", role="label", name="0", description="Posten in der Liste")
    assert one(a11y, "the choice", name="10 zufällige")["checked"]
    s.key("Up")
    harness.poll("list 2 again", lambda: one(a11y, "the list's count", description="Posten in der Liste")["name"] == "10")
    assert one(a11y, "the choice", name="Liste", role="radio button")["checked"]

    # "10 zufällige" by the keyboard for the learning, by a click for the rehearsal.
    tab_to(s, a11y, ("radio button", "Liste"))
    s.key("Down")
    harness.poll("10 zufällige selected", lambda: one(a11y, "the choice", name="10 zufällige")["checked"])
    assert focused(a11y) == ("radio button", "10 zufällige"), focused(a11y)
    s.key("alt+z")
    a11y.wait_text(" 0 von 10 Posten gezeigt.")
    one(a11y, "the heading", role="label", name=" Spanisch: 10 zufällige.")
    all_named(a11y, "ten-random learning")
    s.key("alt+m")
    main_menu(s, a11y)
    click(s, 40 + 24 + 20, 168 + 208 + 16)
    harness.poll("10 zufällige selected", lambda: one(a11y, "the choice", name="10 zufällige")["checked"])
    s.key("alt+a")
    a11y.wait_text("Bitte ALLE Fragen antworten.")
    one(a11y, "the heading", role="label", name=" Spanisch: 10 zufällige.")
    all_named(a11y, "ten-random rehearsal")
    s.key("alt+m")
    main_menu(s, a11y)

    code = s.quit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
