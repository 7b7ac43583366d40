"""A screen too small for the window: 1280x1024 at scale 2, and a 1366x768
laptop at 150 %. The window, title bar and all, lies within the screen, and
the keyboard still reaches "Fortsetzen" (scrolled into view), the main menu
and the end."""

import re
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


def run(s, a11y, screen):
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
    s.key("Tab")
    harness.poll("the focus on Beenden", lambda: focused(a11y) == ["Beenden"])
    s.key("shift+Tab")
    harness.poll("the focus back on Fortsetzen", lambda: focused(a11y) == ["Fortsetzen"])
    s.key("Return")
    a11y.wait_text("Tiere")
    code = s.quit()
    assert code == 0, "exit code %d" % code


def main():
    if len(sys.argv) < 2:
        print("usage: %s path/to/wortquell" % sys.argv[0])
        return 2
    for screen, scale in [("1280x1024x24", "2"), ("1366x768x24", "1.5")]:
        s = harness.Session(sys.argv[1], screen=screen)
        try:
            s.start_x()
            s.env["QT_SCALE_FACTOR"] = scale
            with atspi.Accessibility(s) as a11y:
                run(s, a11y, screen)
        except Exception as e:
            if s.app and s.app.poll() is not None and s.app.stderr:
                sys.stderr.write(s.app.stderr.read().decode(errors="replace"))
            print("FAILED at %s, scale %s: %s: %s" % (screen, scale, type(e).__name__, e))
            print("0 passed, 1 failed")
            return 1
        finally:
            s.close()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
