#!/usr/bin/env python3
"""Builds the Debian package with CPack, unpacks it with dpkg -x into a
temporary root, checks that every file the desktop entry and the metainfo
name is there and that the licence travels with it (lintian has nothing to
say about it), and runs the unpacked launcher with a temporary HOME under
its own Xvfb: it must create the data folder and start the program in it.

usage: test_package.py BUILD_DIR"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from common import APP_ID, Checks, desktop_entry, metainfo, png_size  # noqa: E402


def build_package(build_dir, out):
    subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(build_dir, "CPackConfig.cmake")],
                   check=True, stdout=subprocess.DEVNULL)
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if len(debs) != 1:
        raise AssertionError("cpack made %r" % debs)
    return os.path.join(out, debs[0])


def control_list(deb, field):
    value = subprocess.run(["dpkg-deb", "-f", deb, field], check=True, capture_output=True, text=True).stdout
    return [d.strip().split()[0] for d in value.split(",") if d.strip()]


def check_contents(c, deb, root):
    depends = control_list(deb, "Depends")
    for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "fonts-liberation2",
                   "libqt6sql6", "libqt6sql6-sqlite", "libzip4", "libzstd1"):
        c.check(needed in depends, "package depends on " + needed)
    # Without the plugin a Wayland session runs the program through XWayland.
    c.check("qt6-wayland" in control_list(deb, "Recommends"), "package recommends qt6-wayland")
    # Qt's German texts: the file dialogs and standard buttons speak as the program does.
    c.check("qt6-translations-l10n" in control_list(deb, "Recommends"), "package recommends qt6-translations-l10n")
    # Speech: the module's library and Qt's speech-dispatcher engine; the service and its voices.
    for needed in ("libqt6texttospeech6", "qt6-speech-speechd-plugin"):
        c.check(needed in depends, "package depends on " + needed)
    for wanted in ("speech-dispatcher", "speech-dispatcher-espeak-ng"):
        c.check(wanted in control_list(deb, "Recommends"), "package recommends " + wanted)

    subprocess.run(["dpkg", "-x", deb, root], check=True)
    usr = os.path.join(root, "usr")
    # The speech module beside the program, where it looks for it.
    c.check(os.path.isfile(os.path.join(usr, "libexec", "wortquell", "libwortquell_speech.so")),
            "the speech module is installed beside the program")
    needed = subprocess.run(["readelf", "-d", os.path.join(usr, "libexec", "wortquell", "wortquell")],
                            check=True, capture_output=True, text=True).stdout
    c.check("TextToSpeech" not in needed, "the program itself links nothing of speech")
    share = os.path.join(usr, "share")

    meta_path = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
    c.check(os.path.isfile(meta_path), "metainfo installed")
    meta = metainfo(meta_path)
    desktop_path = os.path.join(share, "applications", meta.findtext("launchable[@type='desktop-id']"))
    c.check(os.path.isfile(desktop_path), "the metainfo's launchable is installed")
    entry = desktop_entry(desktop_path)

    for command in (entry["Exec"].split()[0], meta.findtext("provides/binary")):
        path = os.path.join(usr, "bin", command)
        c.check(os.path.isfile(path) and os.access(path, os.X_OK), "%s is an installed command" % command)

    for icon in (entry["Icon"], meta.findtext("icon[@type='stock']")):
        hicolor = os.path.join(share, "icons", "hicolor")
        for size in (16, 32, 64):
            png = os.path.join(hicolor, "%dx%d" % (size, size), "apps", icon + ".png")
            c.check(os.path.isfile(png) and png_size(png) == (size, size), "%s, %d px" % (icon, size))
        c.check(os.path.isfile(os.path.join(hicolor, "scalable", "apps", icon + ".svg")), icon + ", scalable")
    check_licence(c, deb, share)
    return os.path.join(usr, "bin", entry["Exec"].split()[0])


def check_licence(c, deb, share):
    """The copyright file in Debian's machine-readable format puts every file
    under GPL-3+, and lintian finds nothing to say about copyright or licence."""
    path = os.path.join(share, "doc", "wortquell", "copyright")
    c.check(os.path.isfile(path), "copyright file installed")
    if os.path.isfile(path):
        paragraphs = [p for p in open(path, encoding="utf-8").read().split("\n\n") if p.strip()]
        fields = [dict(line.split(": ", 1) for line in p.splitlines() if ": " in line and not line.startswith(" "))
                  for p in paragraphs]
        c.check(fields[0].get("Format") == "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
                "copyright file in the machine-readable format")
        files = [f for f in fields if f.get("Files") == "*"]
        c.check(len(files) == 1 and files[0].get("License") == "GPL-3+" and files[0].get("Copyright"),
                "all files under GPL-3+: %r" % files)
        c.check("/usr/share/common-licenses/GPL-3" in open(path, encoding="utf-8").read(),
                "copyright file points to the licence text")
    p = subprocess.run(["lintian", "--no-cfg", "--pedantic", "-I", "--fail-on", "none", deb],
                       capture_output=True, text=True)
    tags = [line for line in p.stdout.splitlines() if line[:3] in ("E: ", "W: ", "I: ", "P: ")]
    about = [t for t in tags if any(w in t.lower() for w in ("copyright", "licence", "license"))]
    c.check(p.returncode == 0, "lintian ran: %s" % p.stderr.strip())
    c.check(not about, "lintian about copyright or licence: %r" % about)
    # What stays (pedantic, information) is explained in packaging/CMakeLists.txt.
    c.check(not [t for t in tags if t[:3] in ("E: ", "W: ")], "lintian has no error or warning: %r" % tags)


def check_manual(c, root, launcher):
    """The manual page renders without a warning and tells every command,
    option and exit code that --help tells, in the same words."""
    page = os.path.join(root, "usr", "share", "man", "man1", "wortquell.1.gz")
    c.check(os.path.isfile(page), "manual page installed")
    if not os.path.isfile(page):
        return
    with open(page, "rb") as f:
        head = f.read(10)
    # gzip -n: no file name (flag 8) and no time stamp in the header, as lintian wants.
    c.check(head[:2] == b"\x1f\x8b" and not head[3] & 8 and head[4:8] == b"\0\0\0\0", "manual page gzip -9n")
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    p = subprocess.run(["man", "--warnings", "-l", page], env=env, capture_output=True, text=True)
    c.check(p.returncode == 0 and p.stderr == "", "man renders the page without warnings: %r" % p.stderr)
    # One line a paragraph, so no word is broken; groff's hyphen and minus read as "-".
    env["MANWIDTH"] = "2000"
    text = subprocess.run(["man", "-l", page], env=env, capture_output=True, text=True).stdout
    text = " ".join(text.replace("\u2010", "-").replace("\u2212", "-").split())
    env.pop("MANWIDTH")
    helped = subprocess.run([launcher, "--help"], env=env, capture_output=True, text=True)
    c.check(helped.returncode == 0 and "Optionen:" in helped.stdout, "--help through the launcher")
    # Each paragraph of the help: the summary, a usage line, a description, an
    # option and its text, the note, an exit code and its meaning.
    paragraphs, current = [], []

    def flush():
        if current:
            paragraphs.append(" ".join(current))
        current.clear()
    for line in helped.stdout.splitlines():
        exit_code = re.match(r"^  (\d+)  (.+)$", line)
        if not line.strip() or line.strip() in ("Optionen:", "Rückgabewert:"):
            flush()
        elif line.startswith("  wortquell"):
            flush()
            paragraphs.append(" ".join(line.split()))
        elif line.startswith("  -"):  # "  --list N            die Liste, 1 bis 98."
            flush()
            option, _, rest = line.strip().partition("  ")
            paragraphs.append(option)
            current.extend([rest.strip()] if rest.strip() else [])
        elif exit_code:
            flush()
            paragraphs.extend(exit_code.groups())
        else:
            current.append(line.strip())
    flush()
    missing = [p for p in paragraphs if " ".join(p.split()) not in text]
    c.check(len(paragraphs) > 20 and not missing, "the manual page tells the help's %d paragraphs; missing: %r"
            % (len(paragraphs), missing))
    for word in ("agen.dat", "bu3.dat", "lernverlauf.tsv", "~/.local/share/wortquell", "BEISPIELE"):
        c.check(word in text, "the manual page tells of " + word)


def check_launcher(c, launcher, root):
    """Each case: the HOME layout before the start, XDG_DATA_HOME, and the folder
    the program must run in (None: the launcher must refuse with a message)."""
    program = os.path.realpath(os.path.join(root, "usr", "libexec", "wortquell", "wortquell"))
    cases = [
        ("first start", [], None, ".local/share/wortquell"),
        ("folder kept", [".local/share/wortquell/agen.dat"], None, ".local/share/wortquell"),
        ("XDG_DATA_HOME", [], "{home}/data", "data/wortquell"),
        ("relative XDG_DATA_HOME", [], "rel", ".local/share/wortquell"),
        ("a file in the way", [".local/share/wortquell"], None, None),
    ]
    session = harness.Session(launcher)
    try:
        session.start_x()
        for name, files, xdg, expected in cases:
            home = tempfile.mkdtemp(prefix="wq-home-")
            try:
                for f in files:
                    os.makedirs(os.path.dirname(os.path.join(home, f)), exist_ok=True)
                    with open(os.path.join(home, f), "wb") as out:
                        out.write(b"kept")
                session.env["HOME"] = home
                session.env.pop("XDG_DATA_HOME", None)
                if xdg:
                    session.env["XDG_DATA_HOME"] = xdg.format(home=home)
                if expected is None:
                    p = subprocess.run([launcher], env=session.env, cwd=session.workdir,
                                       capture_output=True, text=True, timeout=20)
                    c.check(p.returncode != 0 and "data folder" in p.stderr,
                            "%s: refused with a message (%d, %r)" % (name, p.returncode, p.stderr))
                    continue
                session.start_app()
                pid = session.app.pid  # the launcher execs the program
                folder = os.path.join(home, expected)
                c.check(os.path.realpath("/proc/%d/cwd" % pid) == os.path.realpath(folder),
                        "%s: runs in %s" % (name, expected))
                c.check(os.path.realpath("/proc/%d/exe" % pid) == program, "%s: the packaged program" % name)
                for f in files:
                    c.check(open(os.path.join(home, f), "rb").read() == b"kept", "%s: %s kept" % (name, f))
                session.app.terminate()
                session.app.wait(10)
                session.app = None
            finally:
                shutil.rmtree(home, ignore_errors=True)
    finally:
        session.close()


def check_command_line(c, launcher):
    """A command through the launcher: the data folder is the window's, file
    names stay relative to where the command is typed, --data overrides."""
    home = tempfile.mkdtemp(prefix="wq-home-")
    typed = tempfile.mkdtemp(prefix="wq-typed-")
    try:
        env = dict(os.environ, HOME=home)
        env.pop("XDG_DATA_HOME", None)
        env.pop("DISPLAY", None)
        data = os.path.join(home, ".local", "share", "wortquell")

        def run(*args):
            return subprocess.run([launcher] + list(args), env=env, cwd=typed, capture_output=True, text=True,
                                  timeout=60)

        with open(os.path.join(typed, "words.csv"), "w", encoding="utf-8") as f:
            f.write("Haus;house\nTür;door\n")
        p = run("import", "words.csv", "--language", "1")
        c.check(p.returncode == 0, "import through the launcher (%d, %r)" % (p.returncode, p.stderr))
        c.check(os.path.getsize(os.path.join(data, "bu1.dat")) == 680000, "import wrote into the data folder")
        p = run("export", "--language", "1", "--output", "out.csv")
        c.check(p.returncode == 0 and open(os.path.join(typed, "out.csv"), encoding="utf-8", newline="").read() ==
                "Deutsch,Sprache A,Liste,Nr.\r\nHaus,house,words,1\r\nTür,door,words,1\r\n", "export lands where the command was typed")
        c.check(not os.path.exists(os.path.join(data, "out.csv")), "nothing exported into the data folder")
        os.makedirs(os.path.join(typed, "other"))
        p = run("export", "--language", "1", "--data", "other")
        c.check(p.returncode == 1 and "agen.dat fehlt" in p.stderr, "--data given wins over the launcher's")
        # The deck module, found where the package puts it.
        deck = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "exchange", "fixtures", "decks",
                            "spanisch.apkg")
        p = run("import", deck, "--language", "2")
        c.check(p.returncode == 0 and p.stdout.endswith("8 Paare in 2 Listen importiert.\n"),
                "a deck imported through the launcher (%d, %r, %r)" % (p.returncode, p.stdout, p.stderr))
        p = run("--version")
        c.check(p.returncode == 0 and p.stdout.startswith("Wortquell "), "--version through the launcher")
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(typed, ignore_errors=True)


def main():
    build_dir = os.path.abspath(sys.argv[1])
    c = Checks()
    with tempfile.TemporaryDirectory(prefix="wq-deb-") as tmp:
        deb = build_package(build_dir, os.path.join(tmp, "out"))
        root = os.path.join(tmp, "root")
        launcher = check_contents(c, deb, root)
        check_manual(c, root, launcher)
        check_launcher(c, launcher, root)
        check_command_line(c, launcher)
    return c.finish()


if __name__ == "__main__":
    sys.exit(main())
