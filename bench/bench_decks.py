#!/usr/bin/python3
"""`wortquell import` of a large Anki deck as a whole process: wall time and
peak memory (the child's ru_maxrss), each run into a fresh data folder.

The deck is the newest form (zstd collection, schema 18), made by
tools/make_decks.py --bench: 10,000 notes (9,604 words, 396 cloze notes that
are skipped) and 100,000 reviews. The import fills a whole language, and the
96,040 reviews of its words become lines of the learning history.

    bench/bench_decks.py [--runs N] [--notes N] [PROGRAM]   # PROGRAM: build/wortquell
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_once(program, deck, folder):
    out_path = os.path.join(folder, "out.txt")
    with open(out_path, "wb") as out, open(os.path.join(folder, "err.txt"), "wb") as err:
        start = time.perf_counter()
        p = subprocess.Popen([program, "import", deck, "--language", "1"], cwd=folder, stdout=out, stderr=err)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit("import failed (%d): %s" % (p.returncode, open(os.path.join(folder, "err.txt")).read()))
    return wall, usage.ru_maxrss / 1024, open(out_path, encoding="utf-8").read().strip().splitlines()[-1]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--notes", type=int, default=10000)
    ap.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "wortquell"))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="wq-bench-decks-") as tmp:
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_decks.py"), "--bench", str(args.notes), tmp],
                       check=True)
        deck = os.path.join(tmp, "bench-%d.apkg" % args.notes)
        print("deck: %d notes, %d KiB" % (args.notes, os.path.getsize(deck) // 1024))
        walls, peaks = [], []
        for i in range(args.runs + 1):
            folder = tempfile.mkdtemp(dir=tmp)
            wall, peak, last = run_once(args.program, deck, folder)
            if i == 0:  # the first run warms the page cache
                print("warm-up: %.3f s, %s" % (wall, last))
                continue
            walls.append(wall)
            peaks.append(peak)
        print("wortquell import, %d runs: median %.3f s (min %.3f, max %.3f); peak memory %.1f MiB"
              % (args.runs, statistics.median(walls), min(walls), max(walls), max(peaks)))


if __name__ == "__main__":
    main()
