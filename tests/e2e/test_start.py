"""First start in an empty folder: the start screen, Enter to the main menu,
Alt+B and Enter to end with exit code 0."""

import harness


def test(s):
    main = s.start_app()
    assert s.title(main) == harness.WINDOW_TITLE
    s.key("Return")  # "&Fortsetzen" has the focus at start
    # The main menu may create its data files first; answer their messages.
    while True:
        boxes = s.windows("^Wortquell$")
        if boxes:
            s.answer("Wortquell", "Return")
            continue
        if s.app.poll() is not None:
            raise harness.Failure("the program ended early")
        # The main menu is up once its "&Beenden" answers Alt+B.
        s.key("alt+b")
        break
    s.answer("Confirm", "Return")
    code = s.wait_exit()
    assert code == 0, "exit code %d" % code


if __name__ == "__main__":
    raise SystemExit(harness.main(test))
