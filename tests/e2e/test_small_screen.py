"""A screen too small for the window: 1280x1024 at scale 2, and a 1366x768
laptop at 150 %. The window, title bar and all, lies within the screen, and
the keyboard still reaches "Fortsetzen" (scrolled into view), the main menu
and the end; in a rehearsal the asked word is on screen beside the answer field."""

import re
import subprocess
import sys

import atspi
import harness


def geometry(s, wid):
    out = s.run(["xwininfo", "-id", wid])
    value = lambda key: int(re.search(key + r":\s+(-?\d+)", out).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def frame_geometry(s, wid):
    """The outermost window around the program's: the frame a window manager adds, if any."""
    outer = wid
    while True:
        tree = s.run(["xwininfo", "-children", "-id", outer])
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)( \(the root window\))?", tree)
        if parent is None or parent.group(2):
            return geometry(s, outer)
        outer = parent.group(1)


def focused(a11y):
    return [c["name"] for c in a11y.controls() if c["focused"]]


def find_extents(a11y, matches):
    """Where the first control that `matches` lies on the screen, as the reader is told."""
    import pyatspi

    def walk(node, depth):
        if node is None or depth > 40:
            return None
        if matches(node):
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return (e.x, e.y, e.width, e.height)
        for i in range(node.childCount):
            found = walk(node.getChildAtIndex(i), depth + 1)
            if found:
                return found
        return None
    return walk(a11y.app(), 0)


def focus_extents(a11y):
    import pyatspi
    return find_extents(a11y, lambda node: node.getState().contains(pyatspi.STATE_FOCUSED))


def extents_of(a11y, word):
    import pyatspi

    def shows(node):
        return word in (node.name, atspi.text_of(node)) and node.getState().contains(pyatspi.STATE_SHOWING)
    return find_extents(a11y, shows)


def word_in_view(s, a11y, wid, scale, word):
    """The control showing the asked word lies wholly inside the window, and
    the focused answer field starts inside it."""
    x, y, w, h = geometry(s, wid)

    def inside():
        wx, wy, ww, wh = (v * float(scale) for v in extents_of(a11y, word))
        fx, fy, fw, fh = (v * float(scale) for v in focus_extents(a11y))
        return (wx >= x - 2 and wy >= y - 2 and wx + ww <= x + w + 2 and wy + wh <= y + h + 2 and
                x - 2 <= fx < x + w and fy >= y - 2 and fy + fh <= y + h + 2)
    harness.poll("the word %r at %r and the answer field at %r inside the window %r"
                 % (word, extents_of(a11y, word), focus_extents(a11y), (x, y, w, h)), inside)


def in_view(s, a11y, wid, scale):
    """The focused control lies wholly inside the window (the reader speaks in
    Qt's unscaled units, xwininfo in the screen's pixels)."""
    x, y, w, h = geometry(s, wid)

    def inside():
        fx, fy, fw, fh = (v * float(scale) for v in focus_extents(a11y))
        return fx >= x - 2 and fy >= y - 2 and fx + fw <= x + w + 2 and fy + fh <= y + h + 2
    harness.poll("the focused control %r inside the window %r" % (focus_extents(a11y), (x, y, w, h)), inside)


def run(s, a11y, screen, scale):
    width, height = (int(n) for n in screen.split("x")[:2])
    with open(s.path("agen.dat"), "wb") as f:
        f.write(harness.settings_bytes(1, [1, 1, 1], [b"Englisch", b"Sprache B", b"Sprache C"]))
    with open(s.path("bu1.dat"), "wb") as f:
        f.write(harness.word_list_bytes({1: (b"Tiere", [(b"Hund", b"dog")])}))
    main = s.start_app()
    x, y, w, h = frame_geometry(s, main)
    assert x >= 0 and y >= 0 and x + w <= width and y + h <= height, \
        "the window %dx%d+%d+%d lies outside the screen %s" % (w, h, x, y, screen)

    # The focus starts on "Fortsetzen", goes to "Beenden" and back by keys.
    harness.poll("the focus on Fortsetzen", lambda: focused(a11y) == ["Fortsetzen"])
    in_view(s, a11y, main, scale)
    s.key("Tab")
    harness.poll("the focus on Beenden", lambda: focused(a11y) == ["Beenden"])
    in_view(s, a11y, main, scale)
    s.key("shift+Tab")
    harness.poll("the focus back on Fortsetzen", lambda: focused(a11y) == ["Fortsetzen"])
    in_view(s, a11y, main, scale)
    s.key("Return")
    a11y.wait_text("Tiere")

    # A rehearsal of the one pair: its German word is shown beside the field.
    harness.poll("the main menu", lambda: any(
        c["name"] == "Abhören" and c["enabled"] for c in a11y.controls()))
    s.key("alt+a")
    a11y.wait_text(" Englisch: Tiere")
    word_in_view(s, a11y, main, scale, "Hund")
    code = s.quit()
    assert code == 0, "exit code %d" % code


def one(binary, screen, scale):
    s = harness.Session(binary, screen=screen)
    try:
        s.start_x()
        s.env["QT_SCALE_FACTOR"] = scale
        with atspi.Accessibility(s) as a11y:
            run(s, a11y, screen, scale)
        return 0
    except Exception as e:
        if s.app and s.app.poll() is not None and s.app.stderr:
            sys.stderr.write(s.app.stderr.read().decode(errors="replace"))
        print("FAILED at %s, scale %s: %s: %s" % (screen, scale, type(e).__name__, e))
        return 1
    finally:
        s.close()


def main():
    if len(sys.argv) == 4:
        return one(*sys.argv[1:])
    if len(sys.argv) != 2:
        print("usage: %s path/to/wortquell" % sys.argv[0])
        return 2
    # Each screen in a process of its own: the reader keeps to the first bus it met.
    failed = sum(subprocess.run([sys.executable, __file__, sys.argv[1], screen, scale]).returncode != 0
                 for screen, scale in [("1280x1024x24", "2"), ("1366x768x24", "1.5")])
    print("%d passed, %d failed" % (failed == 0, failed != 0))
    return 1 if failed else 0


if __name__ == "__main__":
    raise SystemExit(main())
