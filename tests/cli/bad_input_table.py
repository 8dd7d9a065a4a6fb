#!/usr/bin/env python3
"""Bad input at every door of the keepfire binary, counted.

Runs a table of bad command lines, scripts, content packs, preference stores, output targets
and signals against a built binary, each with a time limit, and classifies every outcome:

  clean    exit 0, 1, 2 (or 130 / 143 after a signal) with any failure explained on standard
           error, no raw control bytes in the message, and any trace written parsing as JSON lines
  abort    ended by a signal, or a sanitizer report, or another exit code
  hang     still running after the time limit (killed)
  unclean  a clean exit code whose message or trace breaks the rules above

  tests/cli/bad_input_table.py BUILD_DIR/keepfire [--content DIR] [--limit SECONDS] [-v]

Under a sanitizer build the sanitizers' own exit codes are set apart, so a report is never
counted as a clean exit 1. Exit status: 0 when every case is clean.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

LIMIT = 60  # seconds a case may take before it counts as a hang (--limit)
ASAN_EXIT, UBSAN_EXIT = 86, 87


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("exe")
    p.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    p.add_argument("--limit", type=float, default=LIMIT)
    p.add_argument("-v", "--verbose", action="store_true")
    return p.parse_args()


class Table:
    def __init__(self, exe, content, verbose, limit):
        self.limit = limit
        self.exe = os.path.abspath(exe)
        self.content = os.path.abspath(content)
        self.verbose = verbose
        self.root = tempfile.mkdtemp(prefix="kf-bad-input-")
        self.results = []  # (name, outcome, detail)
        self.env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy",
                        ASAN_OPTIONS="exitcode=%d:detect_leaks=0" % ASAN_EXIT,
                        UBSAN_OPTIONS="halt_on_error=1:exitcode=%d:print_stacktrace=1" % UBSAN_EXIT)
        self.n = 0

    def case_dir(self):
        self.n += 1
        d = os.path.join(self.root, "case%03d" % self.n)
        os.makedirs(d)
        return d

    def content_copy(self, d):
        c = os.path.join(d, "content")
        shutil.copytree(self.content, c, symlinks=True)
        return c

    def run(self, name, args, cwd=None, env=None, stop=None, trace=None, ok_codes=(0, 1, 2), expect=None,
            stdout=None, max_err_lines=None):
        """`expect`: the exit code the case must give (a failure passed off as success is unclean);
        `stdout`: a file name standard output goes to instead of a pipe ("/dev/full");
        `max_err_lines`: the most lines standard error may hold."""
        cwd = cwd or self.case_dir()
        full_env = dict(self.env, **(env or {}))
        argv = [self.exe] + [a if isinstance(a, bytes) else a.encode() for a in args]
        t0 = time.monotonic()
        out_target = open(stdout, "wb") if stdout else subprocess.PIPE
        proc = subprocess.Popen(argv, cwd=cwd, env=full_env, stdout=out_target, stderr=subprocess.PIPE)
        if stdout:
            out_target.close()
        if stop:
            sig, after = stop
            time.sleep(after)
            proc.send_signal(sig)
        try:
            out, err = proc.communicate(timeout=self.limit)
        except subprocess.TimeoutExpired:
            proc.kill()
            out, err = proc.communicate()
            return self.note(name, "hang", "killed after %g s" % self.limit)
        out = out or b""
        secs = time.monotonic() - t0
        code = proc.returncode
        text = err.decode("utf-8", "replace")
        if code < 0:
            return self.note(name, "abort", "killed by signal %d; %s" % (-code, text[-300:]))
        if code in (ASAN_EXIT, UBSAN_EXIT) or "Sanitizer" in text or "runtime error:" in text:
            return self.note(name, "abort", "sanitizer: " + text[-600:])
        if code not in ok_codes:
            return self.note(name, "abort", "exit %d: %s" % (code, text[-300:]))
        problems = []
        if expect is not None and code != expect:
            problems.append("exit %d where %d belongs" % (code, expect))
        if max_err_lines is not None and len(err.splitlines()) > max_err_lines:
            problems.append("%d lines on standard error, more than %d" % (len(err.splitlines()), max_err_lines))
        if code != 0 and not err.strip():
            problems.append("exit %d with nothing on standard error" % code)
        if any(b in err for b in (b"\x00", b"\x1b")):
            problems.append("raw control bytes on standard error")
        try:
            err.decode("utf-8")
        except UnicodeDecodeError:
            problems.append("standard error is not UTF-8")
        longest = max((len(l) for l in err.splitlines()), default=0)
        if longest > 8192:
            problems.append("a %d-byte line on standard error" % longest)
        for source, data in (("stdout", out if trace == "-" else None),
                             ("trace", open(os.path.join(cwd, trace), "rb").read()
                              if trace and trace != "-" and os.path.exists(os.path.join(cwd, trace)) else None)):
            if data is None:
                continue
            if data and not data.endswith(b"\n"):
                problems.append(source + " ends mid-line")
            for line in data.splitlines():
                try:
                    json.loads(line.decode("utf-8"))
                except (UnicodeDecodeError, ValueError):
                    problems.append(source + " line is not JSON: %r" % line[:120])
                    break
        if problems:
            return self.note(name, "unclean", "; ".join(problems))
        first = text.strip().splitlines()[-1] if text.strip() else ""
        return self.note(name, "clean", "exit %d in %.1f s %s" % (code, secs, first[:160]))

    def note(self, name, outcome, detail):
        self.results.append((name, outcome, detail))
        if self.verbose or outcome != "clean":
            print("%-8s %-52s %s" % (outcome, name[:52], detail), flush=True)
        return outcome

    def script(self, name, text, extra=(), content=None, setup=None, **checks):
        d = self.case_dir()
        with open(os.path.join(d, "s.txt"), "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode())
        if setup:
            setup(d)
        args = ["run", "--headless", "--scene", "Sample", "--script", "s.txt", "--trace", "t.jsonl"] + list(extra)
        if content:
            args += ["--content", content]
        return self.run("script: " + name, args, cwd=d, trace="t.jsonl", **checks)


def command_lines(t):
    # The sample scene: these cases are about the command line, not the game's content.
    run = ["run", "--headless", "--scene", "Sample"]
    cases = [
        ("no command", []), ("unknown command", ["jump"]), ("unknown option", run + ["--bogus"]),
        ("run without --headless", ["run", "--frames", "3"]),
        ("--seconds with --frames", run + ["--seconds", "1", "--frames", "2"]),
        ("--help", ["--help"]), ("--version", ["--version"]), ("run --help", ["run", "--help"]),
    ]
    for v in ["0", "-1", "2.5", "99999999999999999999", "1000000001", "1e3", "", "0x10", " 5"]:
        cases.append(("--frames %r" % v, run + ["--frames", v]))
    for v in ["0", "nan", "inf", "-1", "2", "1e-7", "1e308", "abc", "-nan"]:
        cases.append(("--dt %r" % v, run + ["--dt", v]))
    for v in ["0", "nan", "inf", "-inf", "-1", "1e308", "10000001", "1e-320", "x"]:
        cases.append(("--seconds %r" % v, run + ["--seconds", v]))
    for v in ["-1", "18446744073709551616", "abc", "1.5", ""]:
        cases.append(("--seed %r" % v, run + ["--frames", "2", "--seed", v]))
    for v in ["0x0", "99999x1", "abc", "1080", "-5x10", "16385x16385"]:
        cases.append(("--screen %r" % v, run + ["--frames", "2", "--screen", v]))
    for v in ["soon:a.png", "1e308:a.png", ":a.png", "1:", "nan:a.png", "-1:a.png", "a.png"]:
        cases.append(("--screenshot %r" % v, run + ["--frames", "2", "--screenshot", v]))
    for v in ["/nonexistent/s.txt", "/tmp", "/dev/null", "", "/" + "p" * 100000, "s\xff.txt"]:
        cases.append(("--script %r" % v[:30], run + ["--frames", "2", "--script", v]))
    for v in ["/nonexistent/t.jsonl", "/tmp", "/dev/full"]:
        cases.append(("--trace %r" % v, run + ["--frames", "30", "--trace", v]))
    for v in ["/nonexistent/content", "/etc/passwd", "/tmp/kf-empty-content-dir", "c\xff"]:
        cases.append(("--content %r" % v, run + ["--frames", "2", "--content", v]))
    os.makedirs("/tmp/kf-empty-content-dir", exist_ok=True)
    for v in ["Nope", "../scenes/Sample", "", "a/b", "x" * 5000]:
        cases.append(("--scene %r" % v[:20], run + ["--frames", "2", "--scene", v]))
    for v in ["/etc/passwd", "/proc/nonexistent/x", "/"]:
        cases.append(("--data-dir %r" % v, run + ["--frames", "2", "--data-dir", v]))
    cases += [
        ("prefs without subcommand", ["prefs"]), ("prefs get without key", ["prefs", "get"]),
        ("prefs empty key", ["prefs", "set", "", "v", "--data-dir", "/tmp/kf-bad-prefs"]),
        ("prefs get missing", ["prefs", "get", "nope", "--data-dir", "/tmp/kf-bad-prefs"]),
        ("prefs list data-dir file", ["prefs", "list", "--data-dir", "/etc/passwd"]),
        ("check-content missing", ["check-content", "/nonexistent"]),
        ("check-content a file", ["check-content", "/etc/passwd"]),
        ("play --window big", ["play", "--window", "big"]),
    ]
    for name, args in cases:
        t.run("cli: " + name, args)
    # Failures that once passed for success, and inputs that never ended: each has its answer.
    t.run("cli: --trace ''", run + ["--frames", "2", "--trace", ""], expect=1)
    for v in ["/dev/zero", "/dev/urandom"]:
        t.run("cli: --script %s" % v, run + ["--frames", "2", "--script", v], expect=2)
    for v in ["-1", "x", "60001"]:
        t.run("cli: --prefs-wait %r" % v, run + ["--frames", "2", "--prefs-wait", v], expect=2)
    d = t.case_dir()
    with open(os.path.join(d, "p.txt"), "w") as f:
        f.write("at 0.1 print WalletData.Money\n")
    t.run("cli: print to a full standard output", ["run", "--headless", "--frames", "30", "--script", "p.txt"],
          cwd=d, stdout="/dev/full", expect=1)
    t.run("cli: trace to a full standard output", ["run", "--headless", "--frames", "30", "--script", "p.txt",
                                                   "--trace", "-"], cwd=d, stdout="/dev/full", expect=1)
    d = t.case_dir()
    t.run("cli: play with unreachable DISPLAY", ["play", "--data-dir", d],
          env={"DISPLAY": ":97", "WAYLAND_DISPLAY": "", "SDL_VIDEODRIVER": ""})


def scripts(t):
    lines = [
        "jump 1 2", "at", "at nan quit", "at inf quit", "at 1e308 quit", "at -1 quit", "at 1", "at 1 jump",
        "at 1 press 1", "at 1 tap 1e39 2", "at 1 move nan 2", "at 1 pause maybe", "at 1 print",
        "at 1 print Wallet..Money", "at 1 print Rooms[x]", "at 1 print Rooms[99999999999999999999]",
        "at 1 click MergeView", "at 1 dump", "at 1 release now",
    ]
    for l in lines:
        t.script(l, l + "\n")
    t.script("NUL and escape bytes", b"at 1 ju\x00mp\x1b[2J\n")
    t.script("bytes that are not UTF-8", b"at 0.1 print caf\xc3\x28\xff.x\nat 0.2 quit\n")
    t.script("a megabyte word", "at 1 " + "w" * (1 << 20) + "\n")
    t.script("10000 bad lines", "at x quit\n" * 10000, expect=2, max_err_lines=21)
    t.script("100000 bad lines", "at x quit\n" * 100000, expect=2, max_err_lines=21)
    t.script("CRLF and comments", "# c\r\nat 0.1 print WalletData.Money # m\r\nat 0.2 quit\r\n")
    t.script("runtime failures", "at 0.1 print Nobody.Field\nat 0.1 click Nobody.Button\n"
             "at 0.1 press-at Nobody.Point\nat 0.2 print WalletData.Money[5]\nat 0.3 quit\n")
    t.script("24000 commands", "".join("at %g move %d 10\n" % (i / 60.0, i % 1000) for i in range(24000)) +
             "at 400 quit\n")
    t.script("late commands", "at 99 print WalletData.Money\n", extra=["--seconds", "1"])
    t.script("pause storm", "".join("at %g pause %s\n" % (i / 60.0, "true" if i % 2 else "false")
                                    for i in range(120)))
    # Output targets of `dump`.
    def fifo(d):
        os.mkfifo(os.path.join(d, "fifo"))
    def folder(d):
        os.makedirs(os.path.join(d, "folder"))
    def link(d):
        open(os.path.join(d, "real.json"), "w").write("mine")
        os.symlink("real.json", os.path.join(d, "link.json"))
    def tmp_taken(d):
        open(os.path.join(d, "out.json.tmp"), "w").write("someone else's")
    t.script("dump to a FIFO", "at 0.1 dump fifo\n", setup=fifo)
    t.script("dump to a directory", "at 0.1 dump folder\n", setup=folder)
    t.script("dump to a symlink", "at 0.1 dump link.json\n", setup=link)
    t.script("dump beside a taken .tmp", "at 0.1 dump out.json\n", setup=tmp_taken)
    t.script("dump to a missing folder", "at 0.1 dump no/such/out.json\n")
    t.script("dump to /dev/null", "at 0.1 dump /dev/null\n")
    t.script("dump to a non-UTF-8 path", b"at 0.1 dump out\xff.json\n")
    t.script("dump to a long name", "at 0.1 dump " + "n" * 300 + ".json\n")


def content_packs(t):
    def broken(name, path, data, scene="Sample"):
        d = t.case_dir()
        c = t.content_copy(d)
        target = os.path.join(c, path)
        if data is None:
            if os.path.isdir(target):
                shutil.rmtree(target)
            elif os.path.exists(target):
                os.remove(target)
        elif data == "DIR":
            os.remove(target)
            os.makedirs(target)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data if isinstance(data, bytes) else data.encode())
        args = ["run", "--headless", "--frames", "20", "--content", c, "--trace", "t.jsonl"]
        if scene:
            args += ["--scene", scene]
        t.run("content: " + name, args, cwd=d, trace="t.jsonl")
        t.run("check-content: " + name, ["check-content", c], cwd=d)
    sample = open(os.path.join(t.content, "scenes", "Sample.json"), "rb").read()
    broken("truncated scene", "scenes/Sample.json", sample[: len(sample) // 2])
    broken("empty scene", "scenes/Sample.json", b"")
    broken("scene is binary", "scenes/Sample.json", bytes(range(256)) * 4)
    broken("scene with a BOM", "scenes/Sample.json", b"\xef\xbb\xbf" + sample)
    broken("scene not UTF-8", "scenes/Sample.json", sample.replace(b'"Tower"', b'"Tow\xffer"'))
    broken("text field not UTF-8", "scenes/Sample.json", sample.replace(b'"Clicks: 0"', b'"Cl\xc3cks"'))
    broken("a number past double", "scenes/Sample.json", sample.replace(b'"fieldOfView": 60', b'"fieldOfView": 1e999'))
    broken("a number past float", "scenes/Sample.json", sample.replace(b'"fieldOfView": 60', b'"fieldOfView": 1e39'))
    broken("deep nesting", "scenes/Sample.json", b"[" * 100000 + b"]" * 100000)
    broken("scene is a directory", "scenes/Sample.json", "DIR")
    broken("no Sample scene", "scenes/Sample.json", None)
    broken("no scenes folder", "scenes", None, scene=None)
    broken("no Game scene", "scenes/Game.json", None, scene=None)
    broken("no Loading scene", "scenes/Loading.json", None, scene=None)
    broken("a material broken", "sample/Stone.json", '{"type": "Material", "fields": {"color": [1, 2]}}')
    broken("a prefab cycle", "prefabs/Cycle.json", '{"prefab": {"name": "C", "children": [{"prefab": "prefabs/Cycle.json"}]}}')
    broken("a settings file not JSON", "settings/LevelsSettings.json", "{not json")
    def fifo_in_place(name, path):
        d = t.case_dir()
        c = t.content_copy(d)
        os.remove(os.path.join(c, path))
        os.mkfifo(os.path.join(c, path))
        t.run("check-content: " + name, ["check-content", c], cwd=d, expect=2)
        t.run("content: " + name, ["run", "--headless", "--frames", "20", "--content", c], cwd=d, expect=2)
    fifo_in_place("a material is a FIFO", "materials/Stone.json")
    fifo_in_place("the Game scene is a FIFO", "scenes/Game.json")
    fifo_in_place("a settings file is a FIFO", "settings/Levels.json")
    def store_key(name, path, key):
        d = t.case_dir()
        c = t.content_copy(d)
        target = os.path.join(c, path)
        doc = json.load(open(target))
        doc["fields"]["StoreName"] = key
        json.dump(doc, open(target, "w"))
        t.run("check-content: " + name, ["check-content", c], cwd=d, expect=2)
        t.run("content: " + name, ["run", "--headless", "--frames", "20", "--content", c], cwd=d, expect=2)
    store_key("the wallet stored under the level key", "settings/Wallet.json", "level_data")
    store_key("sound and vibration under one key", "settings/Sound.json", "vibration")
    store_key("an empty store key", "settings/Levels.json", "")
    game = open(os.path.join(t.content, "scenes", "Game.json"), "rb").read()
    broken("Game scene truncated", "scenes/Game.json", game[: len(game) // 3], scene="Game")


def prefs_stores(t):
    def store(name, make, args=None):
        d = t.case_dir()
        data = os.path.join(d, "data")
        os.makedirs(data)
        make(data)
        t.run("prefs: " + name, args or ["run", "--headless", "--frames", "30", "--data-dir", data, "--trace", "t.jsonl"],
              cwd=d, trace="t.jsonl")
        t.run("prefs list: " + name, ["prefs", "list", "--data-dir", data], cwd=d)
    store("garbage database", lambda d: open(os.path.join(d, "prefs.db"), "wb").write(b"not a db" * 100))
    store("empty database", lambda d: open(os.path.join(d, "prefs.db"), "wb").close())
    store("database is a directory", lambda d: os.makedirs(os.path.join(d, "prefs.db")))
    def setvals(pairs):
        def make(d):
            for k, v in pairs:
                subprocess.run([t.exe, "prefs", "set", k, v, "--data-dir", d], env=t.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return make
    store("stored values not JSON", setvals([("wallet_data", "{nope"), ("level_data", "[[[")]))
    store("stored value not UTF-8", setvals([(b"wallet_data", b'{"Money": "\xff"}'), (b"level_data", b"\xc3(")]))
    store("stored numbers out of range", setvals([("wallet_data", '{"Money": 1e300}'),
                                                 ("level_data", '{"LevelNumber": -99999999999}')]))
    store("stored money negative", setvals([("wallet_data", '{"Money": -5}')]))
    store("stored lists of no kind", setvals([("level_data", '{"UsedUnits": [999, 999, "a"], "Towers": '
                                                            '[{"Position": {"x": 0, "y": 0, "z": 0}, "TowerID": 99}]}')]))
    # The analytics file is not a file: refused at once, the run ends and says the events are lost.
    d = t.case_dir()
    data = os.path.join(d, "data")
    os.makedirs(data)
    os.mkfifo(os.path.join(data, "analytics.jsonl"))
    with open(os.path.join(d, "start.txt"), "w") as f:
        f.write("at 1 click MergeView.ButtonStart\n")
    t.run("analytics: the file is a FIFO", ["run", "--headless", "--seconds", "3", "--data-dir", data,
                                           "--script", "start.txt"], cwd=d, expect=1)


def signals(t):
    for sig, name in ((signal.SIGINT, "SIGINT"), (signal.SIGTERM, "SIGTERM")):
        d = t.case_dir()
        t.run("signal: %s during a run" % name, ["run", "--headless", "--scene", "Sample", "--seconds", "10000000",
                                                 "--trace", "t.jsonl",
                                                 "--trace-events"], cwd=d, stop=(sig, 2.0), trace="t.jsonl",
              ok_codes=(128 + sig,))
        d = t.case_dir()
        t.run("signal: %s at start-up" % name, ["run", "--headless", "--scene", "Sample", "--seconds", "10000000",
                                                "--trace", "-"],
              cwd=d, stop=(sig, 0.05), trace="-", ok_codes=(128 + sig,))


def main():
    a = parse_args()
    t = Table(a.exe, a.content, a.verbose, a.limit)
    try:
        for group in (command_lines, scripts, content_packs, prefs_stores, signals):
            group(t)
    finally:
        shutil.rmtree(t.root, ignore_errors=True)
    counts = {}
    for _, outcome, _ in t.results:
        counts[outcome] = counts.get(outcome, 0) + 1
    failures = len(t.results) - counts.get("clean", 0)
    print("tried %d / clean errors %d / failures %d (abort %d, hang %d, unclean %d)" % (
        len(t.results), counts.get("clean", 0), failures, counts.get("abort", 0), counts.get("hang", 0),
        counts.get("unclean", 0)))
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
