"""Drives the real wortquell binary under its own Xvfb, as a person would: keys and
clicks through xdotool, real message boxes, and the data files it writes."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WINDOW_TITLE = "Wortquell - ein Programm von wortquell.example.org"
TIMEOUT = 20.0


class Failure(Exception):
    pass


def poll(what, check, timeout=TIMEOUT, interval=0.03):
    """Polls check() until it returns something truthy; no fixed sleeps."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


class Session:
    def __init__(self, binary, workdir=None, screen="1280x1024x24"):
        self.binary = os.path.abspath(binary)
        self.screen = screen
        self.workdir = workdir or tempfile.mkdtemp(prefix="wq-e2e-")
        self._own_workdir = workdir is None
        self.xvfb = None
        self.app = None
        self.env = dict(os.environ)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.env.pop("QT_ACCESSIBILITY", None)
        self.main = None

    # --- X server -------------------------------------------------------
    def start_x(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        end = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            if time.monotonic() > end:
                raise Failure("Xvfb did not start")
            chunk = os.read(r, 16)
            if not chunk:
                raise Failure("Xvfb exited")
            number += chunk
        os.close(r)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        # altgr-intl keeps capitals and umlauts intact when xdotool types them.
        self.run(["setxkbmap", "-layout", "us", "-variant", "altgr-intl"])

    def run(self, argv, check=True):
        p = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        if check and p.returncode != 0:
            raise Failure("%s failed: %s" % (argv[0], p.stderr.strip()))
        return p.stdout

    # --- the program ----------------------------------------------------
    def start_app(self, *args):
        self.app = subprocess.Popen([self.binary] + list(args), cwd=self.workdir, env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.main = self.wait_window("^" + WINDOW_TITLE.replace(".", r"\.") + "$")
        self.focus(self.main)
        return self.main

    def windows(self, regex):
        p = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", regex],
                           env=self.env, capture_output=True, text=True)
        return [w for w in p.stdout.split()]

    def wait_window(self, regex, timeout=TIMEOUT):
        return poll("a window named " + regex, lambda: (self.windows(regex) or [None])[0], timeout)

    def wait_gone(self, wid, timeout=TIMEOUT):
        poll("window %s to close" % wid, lambda: wid not in self.windows("."), timeout)

    def title(self, wid):
        return self.run(["xdotool", "getwindowname", wid]).strip()

    def focus(self, wid):
        # Without a window manager nobody gives the window the focus.
        self.run(["xdotool", "windowfocus", "--sync", wid], check=False)

    def key(self, *keys, wid=None):
        if wid:
            self.focus(wid)
        self.run(["xdotool", "key", "--clearmodifiers", "--delay", "30"] + list(keys))

    def type(self, text, wid=None):
        if wid:
            self.focus(wid)
        self.run(["xdotool", "type", "--clearmodifiers", "--delay", "30", text])

    def dialog(self, title):
        """Waits for a box with this exact title and focuses it."""
        wid = self.wait_window("^%s$" % title)
        self.focus(wid)
        return wid

    def answer(self, title, *keys):
        """Waits for a box, presses keys in it, waits until it is gone and
        gives the focus back to the main window."""
        wid = self.dialog(title)
        self.key(*keys)
        self.wait_gone(wid)
        if self.app.poll() is None:
            self.focus(self.main)

    def wait_title(self, text):
        poll("the window title %r" % text, lambda: self.title(self.main) == text)

    def wait_exit(self, timeout=TIMEOUT):
        poll("the program to end", lambda: self.app.poll() is not None, timeout)
        return self.app.returncode

    def quit(self):
        """"&Beenden" by Alt+B, Yes to "Programm beenden"; the exit code."""
        self.key("alt+b")
        self.answer("Confirm", "Return")
        return self.wait_exit()

    def path(self, name):
        return os.path.join(self.workdir, name)

    def file_bytes(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def screenshot(self, name):
        out = os.path.join(self.workdir, name)
        self.run(["import", "-window", "root", out], check=False)
        return out

    # --- teardown -------------------------------------------------------
    def close(self):
        for p in (self.app, self.xvfb):
            if p and p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        if self._own_workdir and os.environ.get("WQ_KEEP") is None:
            shutil.rmtree(self.workdir, ignore_errors=True)


def word_record(data, record):
    """Decodes record `record` of a word-list file: (Ntal, Sve, For) with texts as bytes."""
    r = data[record * 68:(record + 1) * 68]
    ntal = int.from_bytes(r[0:4], "little", signed=True)
    sve = r[5:5 + min(r[4], 30)]
    fr = r[36:36 + min(r[35], 30)]
    return ntal, sve, fr


def short_string(text):
    """A ShortString of 30 bytes: length byte, text, zero bytes."""
    return bytes([len(text)]) + text + bytes(30 - len(text))


def settings_bytes(language, lists, names):
    """agen.dat: Sprak, Kap1..3, three names, three zero bytes (112 bytes)."""
    ints = b"".join(n.to_bytes(4, "little", signed=True) for n in [language] + list(lists))
    return ints + b"".join(short_string(n) for n in names) + bytes(3)


def word_bytes(count, sve, fore):
    """One 68-byte record of a word-list file."""
    return count.to_bytes(4, "little", signed=True) + short_string(sve) + short_string(fore) + bytes(2)


def word_list_bytes(lists=None):
    """buN.dat as the program creates it, then changed as the editor does:
    lists maps a list number to (name, pairs); the header carries the count,
    slot k the pair with count k, the slots behind keep their defaults."""
    lists = lists or {}
    out = bytearray()
    for block in range(100):
        default = word_bytes(0, b"Liste: %d" % block, b" " * 30)
        if block in lists:
            name, pairs = lists[block]
            out += word_bytes(len(pairs), name, b" " * 30)
            for k, (sve, fore) in enumerate(pairs, start=1):
                out += word_bytes(k, sve, fore)
            out += default * (99 - len(pairs))
        else:
            out += default * 100
    return bytes(out)


def write_language_one(s, name, pairs, language_name=b"Englisch"):
    """A folder with list 1 of language 1 holding `pairs` under `name`, and
    the other two languages' files as the program makes them."""
    with open(s.path("agen.dat"), "wb") as f:
        f.write(settings_bytes(1, [1, 1, 1], [language_name, b"Sprache B", b"Sprache C"]))
    with open(s.path("bu1.dat"), "wb") as f:
        f.write(word_list_bytes({1: (name, pairs)}))
    for n in (2, 3):
        with open(s.path("bu%d.dat" % n), "wb") as f:
            f.write(word_list_bytes())


def main(test, **session):
    """Runs test(session) in a fresh X server and folder; exit code 0 on success."""
    if len(sys.argv) < 2:
        print("usage: %s path/to/wortquell" % sys.argv[0])
        return 2
    s = Session(sys.argv[1], **session)
    try:
        s.start_x()
        test(s)
        print("1 passed, 0 failed")
        return 0
    except Exception as e:  # report any failure with what the program said
        if s.app and s.app.poll() is not None and s.app.stderr:
            sys.stderr.write(s.app.stderr.read().decode(errors="replace"))
        print("FAILED: %s: %s" % (type(e).__name__, e))
        print("0 passed, 1 failed")
        return 1
    finally:
        s.close()
