#!/usr/bin/python3
"""Start-up time and peak memory of desktop programs under Xvfb, measured the
same way for every program, so that Wortquell stands beside a bare Qt window of
the same size and beside other vocabulary trainers.

Start-up: from just before the process is started to the first paint into its
first mapped top-level window. An X Damage object on the root window reports
every drawing on the screen (as VNC servers use it); the window's own map comes
from SubstructureNotify on the root. Qt windows have no server-painted
background, so the first damage inside the mapped window is the program's own
first frame.
Memory, read SETTLE seconds after the first paint (so that work done right
after the first frame counts too; --from-map: after the window maps), all at
the same instant: the peak and the present resident memory (VmHWM and VmRSS
from /proc/PID/status), the private memory (Private_Clean +
Private_Dirty from /proc/PID/smaps_rollup: pages no other process maps) and the
proportional memory (Pss, the same file: each shared page divided among the
processes that map it, so it moves with whatever else runs on the machine and
serves only beside the other two). A neighbour, the bare window with a label,
runs on the same display for the whole run, as other Qt programs run on a
desktop: the pages of Qt, fontconfig and the default font it maps count as
shared for every program measured, so the private memory is the program's own
whatever else happens to run on the machine (--no-neighbour leaves it out).

The programs run interleaved (one run of each in turn, the order rotating),
each in an empty working folder with one HOME for all runs; the first WARMUP
rounds are thrown away, then the medians of RUNS rounds are reported.

Run by hand, after building with -DWORTQUELL_BENCH=ON:
    bench/startup.py                   # wortquell, the bare window, and kwordquiz/parley if installed
    bench/startup.py --install-peers   # first installs python3-xlib, kwordquiz and parley with apt-get
    bench/startup.py "name=/path/to/program args" ...   # any programs instead
    bench/startup.py --no-bus --env QT_SCALE_FACTOR=2 ...  # other set-ups: no session bus, any environment
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PEERS = ["kwordquiz", "parley"]


def install(packages):
    missing = [p for p in packages
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                 text=True).stdout != "install ok installed"]
    if not missing:
        return True
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], env=env)
    p = subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing, env=env)
    return p.returncode == 0


X = xdisplay = damage = None


def load_xlib():
    global X, xdisplay, damage
    try:
        from Xlib import X, display as xdisplay  # python3-xlib
        from Xlib.ext import damage
    except ImportError:
        return False
    return True


class XServer:
    """Our own Xvfb (display number from -displayfd) and, if there is one, a
    session bus, as a desktop session would have."""

    def __init__(self, with_bus=True):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp", "-noreset"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise SystemExit("Xvfb did not start")
            number += chunk
        os.close(r)
        self.name = ":" + number.decode().strip()
        self.bus = None
        self.bus_address = None
        if with_bus and shutil.which("dbus-daemon"):
            self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            self.bus_address = self.bus.stdout.readline().strip()

    def close(self):
        for p in (self.bus, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                p.wait(10)


class Watcher:
    """Reports when a program's first top-level window is mapped and first painted."""

    def __init__(self, display_name):
        self.d = xdisplay.Display(display_name)
        if not self.d.has_extension("DAMAGE"):
            raise SystemExit("the X server has no Damage extension")
        self.d.damage_query_version()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damage = self.root.damage_create(damage.DamageReportRawRectangles)
        self.d.sync()
        self.drain()

    def drain(self, quiet=0.2):
        """Throws away events until the screen has been quiet for a while."""
        end = time.monotonic() + quiet
        while time.monotonic() < end:
            if self.d.pending_events():
                self.d.next_event()
                end = time.monotonic() + quiet
            else:
                time.sleep(0.005)

    def wait_first_frame(self, proc, timeout):
        """(seconds to map, seconds to first paint) after proc was started; the
        window must be the process's own (by _NET_WM_PID where it is set)."""
        pid_atom = self.d.intern_atom("_NET_WM_PID")
        window = None
        rect = None
        mapped = None
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if proc.poll() is not None:
                raise RuntimeError("the program ended with %d before it painted" % proc.returncode)
            if not self.d.pending_events():
                time.sleep(0.0005)
                continue
            e = self.d.next_event()
            now = time.monotonic()
            if e.type == X.MapNotify and window is None and not e.override:
                prop = e.window.get_full_property(pid_atom, X.AnyPropertyType)
                if prop and len(prop.value) and list(prop.value)[0] != proc.pid:
                    continue
                g = e.window.get_geometry()
                window, rect, mapped = e.window, (g.x, g.y, g.width, g.height), now
            elif e.type == self.d.extension_event.DamageNotify and window is not None:
                a = e.area
                x, y, w, h = rect
                if a.x < x + w and x < a.x + a.width and a.y < y + h and y < a.y + a.height:
                    return mapped, now, (w, h)
        raise RuntimeError("no painted window within %g s" % timeout)


def cpu_seconds(pid):
    """CPU time of all the process's threads so far (ns-exact, from the scheduler)."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def kib_fields(path, names):
    """The named "Name:   123 kB" fields of a /proc file."""
    out = {}
    with open(path) as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in names:
                out[name] = int(rest.split()[0])
    missing = set(names) - set(out)
    if missing:
        raise RuntimeError("no %s in %s" % (", ".join(sorted(missing)), path))
    return out


def memory_kib(pid):
    """Peak resident, private and proportional memory, read one right after the other."""
    status = kib_fields("/proc/%d/status" % pid, ("VmHWM", "VmRSS"))
    rollup = kib_fields("/proc/%d/smaps_rollup" % pid, ("Pss", "Private_Clean", "Private_Dirty"))
    return {"hwm": status["VmHWM"], "rss": status["VmRSS"],
            "private": rollup["Private_Clean"] + rollup["Private_Dirty"], "pss": rollup["Pss"]}


def measure(program, watcher, env, settle, timeout, from_map):
    with tempfile.TemporaryDirectory(prefix="wq-startup-") as workdir:
        watcher.drain(0.05)
        t0 = time.monotonic()
        proc = subprocess.Popen(program, cwd=workdir, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            mapped, painted, size = watcher.wait_first_frame(proc, timeout)
            cpu = cpu_seconds(proc.pid)
            time.sleep(max(0.0, settle - (time.monotonic() - mapped)) if from_map else settle)
            memory = memory_kib(proc.pid)
        finally:
            try:
                os.killpg(proc.pid, signal.SIGTERM)  # with anything it started
            except ProcessLookupError:
                pass
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        watcher.drain()
        return dict(memory, map=mapped - t0, paint=painted - t0, cpu=cpu, size=size)


BARE = os.path.join(ROOT, "build", "bench", "bare_window", "bare_window")


def start_neighbour(command, watcher, env, timeout):
    """Starts the neighbour and waits for its first frame, so that its pages are in."""
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    watcher.wait_first_frame(proc, timeout)
    watcher.drain()
    return proc


def default_programs(include_peers):
    progs = []
    bare = BARE
    for name, command in (("wortquell", [os.path.join(ROOT, "build", "wortquell")]),
                          ("bare Qt window", [bare]),
                          ("bare Qt window with a label", [bare, "--label"]),
                          ("bare Qt window with a label and a button", [bare, "--button"])):
        if os.access(command[0], os.X_OK):
            progs.append((name, command))
        else:
            print("missing %s (build with -DWORTQUELL_BENCH=ON)" % command[0], file=sys.stderr)
    if include_peers:
        for peer in PEERS:
            path = shutil.which(peer)
            if path:
                progs.append((peer, [path]))
            else:
                print("%s is not installed (bench/startup.py --install-peers)" % peer, file=sys.stderr)
    return progs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("programs", nargs="*", metavar="NAME=COMMAND")
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--warmup", type=int, default=2)
    ap.add_argument("--settle", type=float, default=2.0, help="seconds from first paint to reading the memory")
    ap.add_argument("--timeout", type=float, default=60.0)
    ap.add_argument("--no-peers", action="store_true", help="leave out kwordquiz and parley")
    ap.add_argument("--install-peers", action="store_true", help="apt-get install python3-xlib and the peers")
    ap.add_argument("--baseline", default="bare Qt window", help="the program the ratios refer to")
    ap.add_argument("--neighbour", default=BARE + " --label",
                    help="the program kept running beside the measured ones (default: the bare window with a label)")
    ap.add_argument("--no-neighbour", action="store_true", help="measure with no neighbour running")
    ap.add_argument("--from-map", action="store_true",
                    help="read the memory SETTLE seconds after the window maps, not after its first paint")
    ap.add_argument("--no-bus", action="store_true", help="no session bus")
    ap.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                    help="set in every program's environment (e.g. QT_QPA_PLATFORM=offscreen), repeatable")
    args = ap.parse_args()

    if args.install_peers:
        if not install(["python3-xlib", "xvfb", "dbus-bin", "dbus-daemon"]):
            print("could not install python3-xlib/xvfb", file=sys.stderr)
        for peer in PEERS:
            if not install([peer]):
                print("could not install %s" % peer, file=sys.stderr)
    if not load_xlib():
        raise SystemExit("needs python3-xlib (bench/startup.py --install-peers installs it)")

    if args.programs:
        progs = [(p.split("=", 1)[0], p.split("=", 1)[1].split()) for p in args.programs]
    else:
        progs = default_programs(not args.no_peers)
    if not progs:
        raise SystemExit("nothing to measure")

    x = XServer(not args.no_bus)
    home = tempfile.mkdtemp(prefix="wq-startup-home-")
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SESSION_MANAGER")}
    env.update(DISPLAY=x.name, QT_QPA_PLATFORM="xcb", HOME=home, XDG_RUNTIME_DIR=home,
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"))
    if x.bus_address:
        env["DBUS_SESSION_BUS_ADDRESS"] = x.bus_address
    else:
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.update(v.split("=", 1) for v in args.env)
    results = {name: [] for name, _ in progs}
    failures = {name: [] for name, _ in progs}
    neighbour = None
    try:
        watcher = Watcher(x.name)
        if not args.no_neighbour:
            neighbour = start_neighbour(args.neighbour.split(), watcher, env, args.timeout)
        for round_ in range(args.warmup + args.runs):
            turn = progs[round_ % len(progs):] + progs[:round_ % len(progs)]
            for name, command in turn:
                try:
                    r = measure(command, watcher, env, args.settle, args.timeout, args.from_map)
                except Exception as e:  # noted and reported; the other programs go on
                    failures[name].append(str(e))
                    continue
                if round_ >= args.warmup:
                    results[name].append(r)
                print("%-28s round %2d: map %6.1f ms, paint %6.1f ms, CPU %6.1f ms, VmHWM %6.1f MiB, RSS %6.1f MiB, "
                      "private %5.1f MiB, PSS %5.1f MiB%s" % (
                          name, round_ + 1, r["map"] * 1000, r["paint"] * 1000, r["cpu"] * 1000,
                          r["hwm"] / 1024, r["rss"] / 1024, r["private"] / 1024, r["pss"] / 1024,
                          "  (warm-up)" if round_ < args.warmup else ""), file=sys.stderr)
    finally:
        if neighbour and neighbour.poll() is None:
            neighbour.terminate()
            neighbour.wait(10)
        x.close()
        shutil.rmtree(home, ignore_errors=True)

    def ratio(value, column):
        return "%.2f" % (value / base[column]) if base else "–"

    medians = {}
    for name, rs in results.items():
        if rs:
            medians[name] = ([statistics.median(r["paint"] for r in rs) * 1000,
                              statistics.median(r["cpu"] for r in rs) * 1000,
                              statistics.median(r["hwm"] for r in rs) / 1024,
                              statistics.median(r["rss"] for r in rs) / 1024,
                              statistics.median(r["private"] for r in rs) / 1024,
                              statistics.median(r["pss"] for r in rs) / 1024], len(rs), rs[0]["size"])
    base = medians.get(args.baseline, [None])[0]
    try:
        load = " ".join(open("/proc/loadavg").read().split()[:3])
    except OSError:
        load = "?"
    print("%d rounds after %d thrown away, memory %g s after the %s, neighbour: %s, session bus: %s, "
          "environment: %s, load average at the end %s" % (
              args.runs, args.warmup, args.settle, "map" if args.from_map else "first paint",
              "none" if args.no_neighbour else args.neighbour, "yes" if x.bus_address else "no",
              " ".join(args.env) or "-", load))
    print("| program | window | start-up to first paint (ms) | ratio | CPU time to first paint (ms) | ratio "
          "| peak memory VmHWM (MiB) | ratio | resident VmRSS (MiB) | ratio | private memory (MiB) | ratio "
          "| PSS (MiB) | runs |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for name, _ in progs:
        if name not in medians:
            print("| %s | – | failed: %s | | | | | | | | | | | 0 |" % (name, (failures[name] or ["no run"])[0]))
            continue
        (t, c, m, rss, p, pss), n, (w, h) = medians[name]
        print("| %s | %dx%d | %.0f | %s | %.0f | %s | %.1f | %s | %.1f | %s | %.1f | %s | %.1f | %d |" % (
            name, w, h, t, ratio(t, 0), c, ratio(c, 1), m, ratio(m, 2), rss, ratio(rss, 3), p, ratio(p, 4),
            pss, n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
