"""Reads the screen as a screen reader does: a private session bus with the
accessibility bus on it, and pyatspi walking the program's accessible tree."""

import os
import subprocess
import time

import harness


class Accessibility:
    def __init__(self, session):
        self.s = session
        self.dbus = None
        self.launcher = None
        # With two running copies: the process whose tree is read; None takes the first.
        self.pid = None

    def start(self):
        self.dbus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                     stdout=subprocess.PIPE, text=True, env=self.s.env)
        address = self.dbus.stdout.readline().strip()
        if not address:
            raise harness.Failure("dbus-daemon gave no address")
        self.s.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.s.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                                         env=self.s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        harness.poll("the accessibility bus", self._bus_owned)
        self.s.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address  # for pyatspi in this process
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _bus_owned(self):
        p = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                           env=self.s.env, capture_output=True, text=True)
        return "true" in p.stdout

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()  # no bus left running behind a failed start
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        for p in (self.launcher, self.dbus):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()

    # --- reading ----------------------------------------------------------
    def app(self):
        import pyatspi

        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and a.name in ("wortquell", "Wortquell") and \
                        (self.pid is None or a.get_process_id() == self.pid):
                    return a
            return None
        return harness.poll("the program on the accessibility bus", find)

    def nodes(self):
        """Every showing accessible of the program: (role name, name, text, states)."""
        return [(c["role"], c["name"], c["text"], {"focused": c["focused"], "enabled": c["enabled"]})
                for c in self.controls()]

    def is_focused(self, name):
        """Whether the control of this accessible name has the focus."""
        return any(n[1] == name and n[3]["focused"] for n in self.nodes())

    def controls(self):
        """Every showing accessible as a dict: role, name, description, text
        and the states focusable, focused, enabled, checked."""
        import pyatspi
        out = []
        states = {"focusable": pyatspi.STATE_FOCUSABLE, "focused": pyatspi.STATE_FOCUSED,
                  "enabled": pyatspi.STATE_ENABLED, "checked": pyatspi.STATE_CHECKED}

        def walk(node, depth):
            if node is None or depth > 40:
                return
            try:
                have = node.getState()
                if not have.contains(pyatspi.STATE_SHOWING):
                    return
                text = text_of(node)
                c = {"role": node.getRoleName(), "name": node.name or "",
                     "description": node.description or "", "text": text}
                c.update({k: have.contains(v) for k, v in states.items()})
                out.append(c)
                for i in range(node.childCount):
                    walk(node.getChildAtIndex(i), depth + 1)
            except Exception:
                return
        walk(self.app(), 0)
        return out

    def texts(self):
        found = self.controls()
        return [c["name"] for c in found if c["name"]] + [c["text"] for c in found if c["text"]]

    def wait_text(self, text, timeout=harness.TIMEOUT):
        return harness.poll("%r on the accessibility bus" % text,
                            lambda: any(text in t for t in self.texts()), timeout)


def text_of(node):
    """A control's text, or "" for one that has none."""
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def one(a11y, what, **match):
    """The one control whose fields are as given; `what` names it in the failure."""
    hits = [c for c in a11y.controls() if all(c[k] == v for k, v in match.items())]
    assert len(hits) == 1, "%s: %d matches for %r" % (what, len(hits), match)
    return hits[0]


def has(a11y, **match):
    return any(all(c[k] == v for k, v in match.items()) for c in a11y.controls())
