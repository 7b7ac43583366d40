"""The README's pictures can be made again from the real program: the script
drives the progress screen and a quiz each way to its result and writes four small
PNGs of the window."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import readme_pictures  # noqa: E402


def main():
    with tempfile.TemporaryDirectory(prefix="wq-pictures-") as out:
        try:
            for path in readme_pictures.make_pictures(sys.argv[1], out):
                with open(path, "rb") as f:
                    head = f.read(24)
                size = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
                assert head[:8] == b"\x89PNG\r\n\x1a\n" and size == (792, 573), (path, size)
                assert os.path.getsize(path) < readme_pictures.LIMIT, (path, os.path.getsize(path))
        except Exception as e:
            print("FAILED: %s: %s" % (type(e).__name__, e))
            print("0 passed, 1 failed")
            return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
