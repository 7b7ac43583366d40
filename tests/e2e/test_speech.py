"""Speech through the real program and a real speech-dispatcher, without an
audio device: a daemon of the test's own, in a temporary folder, whose one
output module (the generic module) appends each text it is asked to say, with
its language and voice, to a file. "&Hören" (Alt+H) in learning, once the pair
shows, and at a rehearsal's review puts exactly those words there, in the
Spanish voice; while no foreign word shows the key says nothing, and a held
key says its word once. Then, with no speech-dispatcher to be had, the first
Alt+H tells what is missing, the control is disabled with that reason, and the
run goes on."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

import harness
from atspi import Accessibility

PAIRS = [(b"Hund", b"perro"), (b"Katze", b"gato")]
SPANISH = ("es", "Carlos")

RECORD = """#!/bin/sh
# $1 language, $2 voice, $3 text: one line a message, stamped with the time.
printf '%s\\t%s\\t%s\\t%s\\n' "$(date +%s.%N)" "$1" "$2" "$3" >> "{said}"
sleep 0.3
"""

MODULE = """GenericExecuteSynth "{record} \\"$LANGUAGE\\" \\"$VOICE\\" \\'$DATA\\'"
GenericLanguage "es" "es" "utf-8"
GenericLanguage "fr" "fr" "utf-8"
AddVoice "es" "male1" "Carlos"
AddVoice "fr" "female1" "Amelie"
DefaultVoice "Amelie"
"""

CONFIG = """AudioOutputMethod "alsa"
AudioALSADevice "null"
LogDir "{log}"
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
DefaultLanguage "fr"
"""


class Daemon:
    """speech-dispatcher on a socket of its own, with its own home and config."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="wq-speechd-")
        self.said = os.path.join(self.dir, "said.tsv")
        self.run = os.path.join(self.dir, "run")
        for d in ("conf/modules", "log", "home", "config", "run"):
            os.makedirs(os.path.join(self.dir, d), exist_ok=True)
        os.chmod(self.run, 0o700)
        record = os.path.join(self.dir, "record.sh")
        with open(record, "w") as f:
            f.write(RECORD.format(said=self.said))
        os.chmod(record, 0o755)
        with open(os.path.join(self.dir, "conf/modules/record.conf"), "w") as f:
            f.write(MODULE.format(record=record))
        with open(os.path.join(self.dir, "conf/speechd.conf"), "w") as f:
            f.write(CONFIG.format(log=os.path.join(self.dir, "log")))
        self.socket = os.path.join(self.run, "sd.sock")
        env = dict(os.environ, HOME=os.path.join(self.dir, "home"), XDG_RUNTIME_DIR=self.run,
                   XDG_CONFIG_HOME=os.path.join(self.dir, "config"))
        self.process = subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "0", "-C", os.path.join(self.dir, "conf"), "-c", "unix_socket",
             "-S", self.socket, "-P", os.path.join(self.run, "sd.pid"), "-L", os.path.join(self.dir, "log")],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        harness.poll("speech-dispatcher's socket", lambda: os.path.exists(self.socket))

    def lines(self):
        """(time, language, voice, text) of every message said so far."""
        if not os.path.exists(self.said):
            return []
        with open(self.said, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        if os.environ.get("WQ_KEEP") is None:
            shutil.rmtree(self.dir, ignore_errors=True)


def folder(s):
    harness.write_language_one(s, b"Tiere", PAIRS, language_name=b"Spanisch")


def to_menu(s, a11y):
    s.start_app()
    s.key("Return")
    harness.poll("the main menu", lambda: any("Tiere" in t for t in a11y.texts()))


def hear_button(a11y):
    found = [c for c in a11y.controls() if c["name"] == "Hören"]
    return found[0] if found else None


def press_hear(s, daemon, before):
    """Alt+H; the new lines said, and the time from the key to the first."""
    pressed = time.time()
    s.key("alt+h")
    harness.poll("a word said", lambda: len(daemon.lines()) > before)
    line = daemon.lines()[before]
    return line, float(line[0]) - pressed


def speech_loaded(s):
    """Whether the program has mapped anything of speech."""
    with open("/proc/%d/maps" % s.app.pid) as f:
        maps = f.read()
    return "TextToSpeech" in maps or "wortquell_speech" in maps


def nothing_said(daemon, count):
    # The generic module writes within a few milliseconds; half a second
    # without a line is silence.
    end = time.monotonic() + 0.5
    while time.monotonic() < end:
        assert len(daemon.lines()) == count, daemon.lines()
        time.sleep(0.05)


def with_speech(s, a11y, daemon):
    s.env["SPEECHD_ADDRESS"] = "unix_socket:" + daemon.socket
    s.env["SPEECHD_CMD"] = "/bin/false"
    s.env["LANG"] = "C.UTF-8"
    folder(s)
    foreign = {f.decode() for _, f in PAIRS}
    times = []
    to_menu(s, a11y)
    s.key("alt+z")
    a11y.wait_text(" 0 von 2 Posten gezeigt.")
    # Nothing of speech at start, nor after the warm-up, nor while no word was asked.
    assert not speech_loaded(s), "speech loaded before the first word"
    heard = []
    for step in range(2):
        # Only the German word: nothing to hear yet.
        harness.poll("the control disabled", lambda: not hear_button(a11y)["enabled"])
        s.key("alt+h")
        nothing_said(daemon, step)
        s.key("Return")
        a11y.wait_text(" %d von 2 Posten gezeigt." % (step + 1))
        harness.poll("the control enabled", lambda: hear_button(a11y)["enabled"])
        line, took = press_hear(s, daemon, step)
        times.append(took)
        assert (line[1], line[2]) == SPANISH, line
        assert speech_loaded(s)
        heard.append(line[3])
        if step == 0:
            s.key("Return")  # the next German word
    assert sorted(heard) == sorted(foreign), heard

    # A held key says its word once.
    s.run(["xdotool", "keydown", "alt+h"])
    time.sleep(1.2)
    s.run(["xdotool", "keyup", "alt+h"])
    harness.poll("the held key's word", lambda: len(daemon.lines()) == 3)
    nothing_said(daemon, 3)

    # The rehearsal asks German → foreign: only the review lets it be heard.
    s.key("alt+m")
    harness.poll("the main menu again", lambda: not any("Posten gezeigt" in t for t in a11y.texts()))
    s.key("alt+a")
    a11y.wait_text("Bitte ALLE Fragen antworten")
    s.key("alt+h")
    nothing_said(daemon, 3)
    for _ in PAIRS:
        s.type("x")
        s.key("Return")
    a11y.wait_text("Fertig")
    harness.poll("the control enabled at the review", lambda: hear_button(a11y)["enabled"])
    line, took = press_hear(s, daemon, 3)
    times.append(took)
    assert (line[1], line[2]) == SPANISH and line[3] in foreign, line
    nothing_said(daemon, 4)
    print("from the key to the word said: first %.0f ms, then %s ms"
          % (times[0] * 1000, ", ".join("%.0f" % (t * 1000) for t in times[1:])))
    code = s.quit()
    assert code == 0, "exit code %d" % code


def without_speech(s, a11y):
    s.env["SPEECHD_ADDRESS"] = "unix_socket:" + os.path.join(s.workdir, "nobody-here.sock")
    s.env["SPEECHD_CMD"] = "/bin/false"
    to_menu(s, a11y)
    s.key("alt+z")
    a11y.wait_text(" 0 von 2 Posten gezeigt.")
    s.key("Return")
    a11y.wait_text(" 1 von 2 Posten gezeigt.")
    s.key("alt+h")
    box = s.dialog("Information")
    a11y.wait_text("apt install speech-dispatcher-espeak-ng")
    s.key("Return")
    s.wait_gone(box)
    s.focus(s.main)
    button = harness.poll("the control disabled", lambda: hear_button(a11y) if hear_button(a11y) and
                          not hear_button(a11y)["enabled"] else None)
    assert "speech-dispatcher" in button["description"], button
    # Told once: the key now does nothing, and the run goes on.
    s.key("alt+h")
    s.key("Return")
    s.key("Return")
    a11y.wait_text(" 2 von 2 Posten gezeigt.")
    assert not s.windows("^Information$")
    code = s.quit()
    assert code == 0, "exit code %d" % code


def test(s):
    with Accessibility(s) as a11y:
        daemon = Daemon()
        try:
            with_speech(s, a11y, daemon)
        finally:
            daemon.close()
        without_speech(s, a11y)


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
