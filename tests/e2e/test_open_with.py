"""Open with Wortquell: the launcher given a KVTML file whose name begins with
"-", typed relative to where it was given; "Fortsetzen" brings the import
dialog, OK imports and the main menu shows the new list. Then the program
itself: Cancel writes nothing; a file that is no vocabulary file, and one
gone before "Fortsetzen", give a box naming the file, and the window goes on."""

import os
import shutil
import tempfile

import atspi
import harness

KVTML = """<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
  <identifiers>
    <identifier id="0"><name>Deutsch</name><locale>de</locale></identifier>
    <identifier id="1"><name>Englisch</name><locale>en</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>Zug</text></translation><translation id="1"><text>train</text></translation></entry>
    <entry id="1"><translation id="0"><text>Bär</text></translation><translation id="1"><text>bear</text></translation></entry>
    <entry id="2"><translation id="0"><text>Weg</text></translation><translation id="1"><text>way</text></translation></entry>
  </entries>
  <lessons>
    <container><name>Reise</name><entry id="0"/><entry id="1"/><entry id="2"/></container>
  </lessons>
</kvtml>
""".encode()

PAIRS = [(b"Hund", b"dog"), (b"Katze", b"cat")]


def pairs_of(data, lst):
    count = harness.word_record(data, lst * 100)[0]
    return [harness.word_record(data, lst * 100 + k)[1:] for k in range(1, count + 1)]


def fill(folder):
    with open(os.path.join(folder, "agen.dat"), "wb") as f:
        f.write(harness.settings_bytes(1, [1, 1, 1], [b"Englisch", b"Sprache B", b"Sprache C"]))
    with open(os.path.join(folder, "bu1.dat"), "wb") as f:
        f.write(harness.word_list_bytes({1: (b"Tiere", PAIRS)}))


def folder_bytes(folder):
    return {n: open(os.path.join(folder, n), "rb").read() for n in sorted(os.listdir(folder))}


def installed(tmp, binary):
    """The launcher and the program laid out as the package installs them."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "..", "packaging", "wortquell.sh.in"), encoding="utf-8") as f:
        script = f.read().replace("@WQ_BINARY_FROM_LAUNCHER@", "../libexec/wortquell/wortquell")
    os.makedirs(os.path.join(tmp, "bin"))
    os.makedirs(os.path.join(tmp, "libexec", "wortquell"))
    os.symlink(os.path.abspath(binary), os.path.join(tmp, "libexec", "wortquell", "wortquell"))
    launcher = os.path.join(tmp, "bin", "wortquell")
    with open(launcher, "w", encoding="utf-8") as f:
        f.write(script)
    os.chmod(launcher, 0o755)
    return launcher


def end(s):
    code = s.quit()
    assert code == 0, "exit code %d" % code
    s.app = None


def opened_through_the_launcher(s, a11y, tmp):
    home = os.path.join(tmp, "home")
    data = os.path.join(home, ".local", "share", "wortquell")
    typed = os.path.join(tmp, "typed")
    os.makedirs(data)
    os.makedirs(typed)
    fill(data)
    with open(os.path.join(typed, "-Reise.kvtml"), "wb") as f:
        f.write(KVTML)
    program, workdir = s.binary, s.workdir
    s.binary, s.workdir = installed(os.path.join(tmp, "inst"), program), typed
    s.env["HOME"] = home
    s.env.pop("XDG_DATA_HOME", None)
    try:
        s.start_app("-Reise.kvtml")
    finally:
        s.binary, s.workdir = program, workdir
    assert os.path.realpath("/proc/%d/cwd" % s.app.pid) == os.path.realpath(data), "runs in its data folder"
    s.key("Return")
    # The dialog's defaults: language 1, from the first empty list.
    dialog = s.dialog("Importieren: -Reise.kvtml")
    a11y.wait_text("„Reise“: 3 Paare")
    s.key("alt+i")
    s.wait_gone(dialog)
    a11y.wait_text("3 Paare in eine Liste importiert.")
    s.answer("Importieren", "Return")
    got = open(os.path.join(data, "bu1.dat"), "rb").read()
    assert harness.word_record(got, 200)[1] == b"Reise", harness.word_record(got, 200)
    assert pairs_of(got, 2) == [(b"Zug", b"train"), (b"B\xe4r", b"bear"), (b"Weg", b"way")], pairs_of(got, 2)
    assert pairs_of(got, 1) == PAIRS
    # The menu shows the new list, its pairs and the language's.
    settings = open(os.path.join(data, "agen.dat"), "rb").read()
    assert int.from_bytes(settings[4:8], "little") == 2, "list 2 selected: %r" % settings[:16]
    menu = {c["description"]: c for c in a11y.controls() if c["description"]}
    chosen = menu["Gewählte Liste"]
    assert "Reise" in (chosen["text"] + chosen["name"]) or "Reise" in a11y.texts(), chosen
    harness.poll("the counts 3 and 5", lambda: [a11y_text(a11y, "Posten in der Liste"),
                                                 a11y_text(a11y, "Posten in der Sprache")] == ["3", "5"])
    end(s)


def a11y_text(a11y, description):
    for c in a11y.controls():
        if c["description"] == description:
            return c["text"] or c["name"]
    return None


def cancelled(s, a11y, src):
    fill(s.workdir)
    path = os.path.join(src, "Reise.kvtml")
    with open(path, "wb") as f:
        f.write(KVTML)
    s.start_app(path)
    s.key("Return")
    s.dialog("Importieren: Reise.kvtml")
    a11y.wait_text("„Reise“: 3 Paare")
    before = folder_bytes(s.workdir)
    s.answer("Importieren: Reise.kvtml", "Escape")
    a11y.wait_text("Tiere")
    assert folder_bytes(s.workdir) == before, "Cancel wrote nothing"
    end(s)
    assert folder_bytes(s.workdir) == before


def refused(s, a11y, src):
    for name, content, reason in [("kaputt.kvtml", b"<kvtml><entries>", "lässt sich nicht importieren"),
                                  ("weg.kvtml", None, "gibt es nicht mehr")]:
        path = os.path.join(src, name)
        with open(path, "wb") as f:
            f.write(content or KVTML)
        before = folder_bytes(s.workdir)
        s.start_app(path)
        if content is None:
            os.remove(path)
        s.key("Return")
        s.dialog("Wortquell")
        a11y.wait_text(path)
        a11y.wait_text(reason)
        s.answer("Wortquell", "Return")
        # The window goes on: the menu is there and ends as always.
        a11y.wait_text("Tiere")
        end(s)
        assert folder_bytes(s.workdir) == before, name


def test(s):
    tmp = tempfile.mkdtemp(prefix="wq-e2e-open-")
    try:
        with atspi.Accessibility(s) as a11y:
            opened_through_the_launcher(s, a11y, tmp)
            cancelled(s, a11y, tmp)
            refused(s, a11y, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
