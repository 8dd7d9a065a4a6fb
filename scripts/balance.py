#!/usr/bin/env python3
"""The balance run: how players of each skill fare on every level of a content pack.

    scripts/balance.py --games 50 --skills novice,casual,expert --levels 1-12 [--out balance/]

Two phases, both on every core (--jobs):
  1. Stored games. For each skill, --chains player bots start from a fresh game (each chain its
     own seeds) and play the levels in order, as a player does: a lost level is played again (a
     new seed, as a new sitting draws anew), up to --tries games; a chain that cannot pass a level
     in that many games ends there. The data folder (prefs.db) is copied at the start of each
     level's first game: the money, groups, castle and bombs a player of that skill has there.
  2. The games. Each level is played --games times per skill with seeds 1..N, game k from the
     stored game of chain (k-1) mod C of that skill, each in its own scratch copy. A level that no
     chain of a skill reached is played from the stored games of the next better skill (the
     summary's "start_from" says so); one no chain of any better skill reached is left out.

Writes OUT/summary.json (per level and skill: win rate, blue turns with their spread, game
seconds, coins before and after, purchases, merges, bombs, stalemates, ...; the command line and
the pack's hash at the top) and OUT/report.html with its plots. Progress bars go to stderr.
Exit 0, or 1 when a game failed (a stuck bot, a crash, a line that breaks the contract) or 2 for
a bad command line; the balance figures themselves never fail the run.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance_stats as stats  # noqa: E402

REPO = Path(__file__).resolve().parent.parent
# A game that runs longer than this is stuck even if the bot has not said so (a normal level takes
# seconds to a minute of wall time).
GAME_TIMEOUT = 600
CHAIN_SEED_BASE = 100000  # chain seeds never meet the game seeds 1..N


class Failure(Exception):
    """A game that failed: the bot was stuck, keepfire crashed or its line broke the contract."""


class Progress:
    """A plain-text bar on stderr: redrawn in place on a terminal, else a line every 5 %."""

    def __init__(self, total, unit, stream=sys.stderr):
        self.total, self.unit, self.stream = max(total, 0), unit, stream
        self.done, self.lock, self.shown = 0, threading.Lock(), -1
        self.tty = hasattr(stream, "isatty") and stream.isatty()
        self.started = time.monotonic()
        self._draw(force=True)

    def step(self, n=1):
        with self.lock:
            self.done = min(self.total, self.done + n)
            self._draw()

    def _draw(self, force=False):
        width = 30
        filled = width * self.done // self.total if self.total else width
        text = "[%s%s] %d/%d %s, %.0f s" % ("#" * filled, " " * (width - filled), self.done, self.total, self.unit,
                                           time.monotonic() - self.started)
        if self.tty:
            self.stream.write("\r" + text + ("\n" if self.done >= self.total else ""))
        else:
            bucket = 20 * self.done // self.total if self.total else 20
            if bucket == self.shown and not force:
                return
            self.shown = bucket
            self.stream.write(text + "\n")
        self.stream.flush()


class Keepfire:
    """Runs the bots through the game's command line."""

    def __init__(self, path, content=None):
        self.path, self.content = str(path), content

    def play(self, data_dir, skill, seed):
        """One level played by a bot on the stored game in data_dir: its bot line."""
        trace = Path(data_dir).parent / ("trace-%d.jsonl" % seed)
        cmd = [self.path, "run", "--headless", "--bot", skill, "--bot-levels", "1", "--seed", str(seed),
               "--data-dir", str(data_dir), "--trace", str(trace)]
        if self.content:
            cmd += ["--content", str(self.content)]
        where = "%s seed %d on %s" % (skill, seed, data_dir)
        try:
            r = subprocess.run(cmd, capture_output=True, text=True, timeout=GAME_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("%s: no end after %d s (killed)" % (where, GAME_TIMEOUT)) from None
        except OSError as e:
            raise Failure("cannot run %s: %s (give the game with --keepfire)" % (self.path, e)) from None
        try:
            text = trace.read_text(errors="replace")
        except OSError:
            text = ""
        try:
            lines, errors = stats.bot_lines(text)
        except stats.BadLine as e:
            raise Failure("%s: %s" % (where, e)) from None
        if r.returncode != 0 or errors or len(lines) != 1:
            detail = "; ".join(errors[:3]) or r.stderr.strip()[-400:] or "%d bot lines" % len(lines)
            raise Failure("%s: exit %d: %s" % (where, r.returncode, detail))
        return lines[0]

    def level_store(self, data_dir):
        """The stored level progress (the level_data record) of a data folder."""
        r = subprocess.run([self.path, "prefs", "get", "level_data", "--data-dir", str(data_dir)],
                           capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise Failure("prefs get level_data on %s: %s" % (data_dir, r.stderr.strip()))
        return json.loads(r.stdout)


def copy_store(source, target):
    """The stored game of a data folder (prefs.db with its journal files), without the analytics log."""
    Path(target).mkdir(parents=True, exist_ok=True)
    for f in Path(source).iterdir():
        if f.is_file() and f.name.startswith("prefs.db"):
            shutil.copy2(f, Path(target) / f.name)


class Chain:
    """One player of a skill from a fresh game through the levels in order."""

    def __init__(self, game, skill, index, last_level, tries, work):
        self.game, self.skill, self.index, self.last, self.tries = game, skill, index, last_level, tries
        self.data = work / ("chain-%s-%d" % (skill, index)) / "data"
        self.states_dir = work / "states" / skill / str(index)
        self.states = {}  # level -> stored game at its start
        self.record = []  # (level, result) of every game played
        self.stopped = None  # why the chain ended early

    def run(self, progress):
        self.data.mkdir(parents=True)
        level, tries_here, games = 1, 0, 0
        while level <= self.last:
            if tries_here == 0:
                snapshot = self.states_dir / ("L%02d" % level)
                copy_store(self.data, snapshot)
                self.states[level] = snapshot
            seed = CHAIN_SEED_BASE * (self.index + 1) + games
            games += 1
            line = self.game.play(self.data, self.skill, seed)
            if line["level"] != level:
                raise Failure("%s chain %d: the bot played level %s where the stored game was at level %d"
                              % (self.skill, self.index, line["level"], level))
            self.record.append((level, line["result"]))
            if line["result"] == "win":
                level, tries_here = level + 1, 0
                progress.step()
                continue
            tries_here += 1
            if tries_here >= self.tries:
                self.stopped = "level %d not won in %d games" % (level, self.tries)
                progress.step(self.last - level + 1)
                return self
        return self


def play_one(game, pack, level, skill, seed, state, scratch_root):
    """One game from a stored game in a scratch copy; its bot line with 'can_buy' after a win."""
    scratch = Path(tempfile.mkdtemp(dir=scratch_root))
    try:
        data = scratch / "data"
        copy_store(state, data)
        line = game.play(data, skill, seed)
        if line["level"] != level:
            raise Failure("%s seed %d: the bot played level %s from the stored game of level %d"
                          % (skill, seed, line["level"], level))
        if line["result"] == "win":
            store = game.level_store(data)
            layout = pack.next_layout(store.get("BlueCastleIndex", 0))
            line["can_buy"] = stats.can_buy(store, line["coins_after"], layout, pack.merge_ids())
        return line
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def parse_args(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--games", type=int, default=50, help="games per level and skill (seeds 1..N)")
    ap.add_argument("--skills", default=",".join(stats.SKILLS), help="comma list of novice, casual, expert")
    ap.add_argument("--levels", default=None, help="A-B: the levels played (default: every level of the pack)")
    ap.add_argument("--keepfire", default=str(REPO / "build" / "release" / "keepfire"))
    ap.add_argument("--content", default=None, help="content pack (default: the game's own, the source tree's content/)")
    ap.add_argument("--out", default=str(REPO / "balance"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="games side by side (default: every core)")
    ap.add_argument("--chains", type=int, default=3, help="stored-game chains per skill (different seeds)")
    ap.add_argument("--tries", type=int, default=6, help="games a chain plays on a level before it gives up")
    ap.add_argument("--keep-states", default=None, metavar="DIR",
                    help="keep the stored games (DIR/SKILL/CHAIN/LNN/prefs.db) to replay a game of the summary")
    a = ap.parse_args(argv)
    try:
        a.skill_list = stats.parse_skills(a.skills)
        if a.levels is not None:
            a.level_range = stats.parse_levels(a.levels)
        for name in ("games", "jobs", "chains", "tries"):
            if getattr(a, name) < 1:
                raise ValueError("--%s %d: give a whole number of 1 or more" % (name, getattr(a, name)))
    except ValueError as e:
        ap.error(str(e))
    content = Path(a.content) if a.content else REPO / "content"
    if not (content / "settings" / "Levels.json").is_file():
        ap.error("--content %s: no settings/Levels.json there; give a content pack folder" % content)
    a.content_dir = content
    if not os.access(a.keepfire, os.X_OK):
        ap.error("--keepfire %s: not an executable; build the game (cmake --build --preset release) or give its path"
                 % a.keepfire)
    return a


def states_by_level(chains, skills, first, last):
    """For every level and skill the stored games to play from, and the skill they came from."""
    out = {}
    for skill in skills:
        ladder = list(stats.SKILLS[stats.SKILLS.index(skill):])  # this skill, then the better ones
        for level in range(first, last + 1):
            for source in ladder:
                found = [c.states[level] for c in chains.get(source, []) if level in c.states]
                if found:
                    out[level, skill] = (found, source)
                    break
    return out


def main(argv=None):
    a = parse_args(sys.argv[1:] if argv is None else argv)
    pack = stats.Pack(a.content_dir)
    first, last = getattr(a, "level_range", (1, pack.level_count))
    game = Keepfire(a.keepfire, a.content)
    out = Path(a.out)
    out.mkdir(parents=True, exist_ok=True)
    failures = []
    began = time.monotonic()
    # Chains are only needed for the skills played and the better ones they may fall back on.
    chain_skills = list(stats.SKILLS[min(stats.SKILLS.index(s) for s in a.skill_list):])
    with tempfile.TemporaryDirectory(prefix="keepfire-balance-") as tmp:
        work = Path(tmp)
        chains = {s: [Chain(game, s, i, last, a.tries, work) for i in range(a.chains)] for s in chain_skills}
        all_chains = [c for cs in chains.values() for c in cs]
        print("stored games: %d chains (%s x %d) through levels 1-%d" % (len(all_chains), ",".join(chain_skills),
                                                                          a.chains, last), file=sys.stderr)
        progress = Progress(len(all_chains) * last, "levels of the chains")
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for future in [pool.submit(c.run, progress) for c in all_chains]:
                try:
                    future.result()
                except Failure as e:
                    failures.append(str(e))
        chain_seconds = time.monotonic() - began
        states = states_by_level(chains, a.skill_list, first, last)
        jobs = []
        for (level, skill), (found, _source) in sorted(states.items()):
            for seed in range(1, a.games + 1):
                jobs.append((level, skill, seed, found[(seed - 1) % len(found)]))
        print("games: %d (%d levels x %d skills x %d)" % (len(jobs), last - first + 1, len(a.skill_list), a.games),
              file=sys.stderr)
        progress = Progress(len(jobs), "games")
        results = {key: [] for key in states}
        errors = {key: 0 for key in states}
        scratch = work / "scratch"
        scratch.mkdir()
        games_began = time.monotonic()

        def one(job):
            try:
                return job, play_one(game, pack, *job, scratch), None
            except Failure as e:
                return job, None, str(e)
            finally:
                progress.step()

        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for (level, skill, seed, _state), line, error in pool.map(one, jobs):
                if error:
                    failures.append(error)
                    errors[level, skill] += 1
                else:
                    results[level, skill].append(line)
        games_seconds = time.monotonic() - games_began
        if a.keep_states:
            shutil.copytree(work / "states", a.keep_states, dirs_exist_ok=True)
    rows = []
    for level in range(first, last + 1):
        for skill in a.skill_list:
            if (level, skill) in states:
                found, source = states[level, skill]
                rows.append(stats.summary_row(level, skill, results[level, skill], errors[level, skill],
                                              source, len(found)))
    summary = {
        "command": ["scripts/balance.py"] + list(sys.argv[1:] if argv is None else argv),
        "pack_hash": stats.pack_hash(a.content_dir),
        "games": a.games, "skills": a.skill_list, "levels_played": [first, last], "chains": a.chains, "tries": a.tries,
        "chain_outcomes": {s: [{"chain": c.index, "games": len(c.record), "reached": max(c.states) if c.states else 0,
                                "stopped": c.stopped} for c in cs] for s, cs in chains.items()},
        "levels": rows,
        "targets": stats.targets(rows, pack.merge_steps()),
    }
    (out / "summary.json").write_text(json.dumps(summary, indent=1) + "\n")
    timing = {"chains_seconds": round(chain_seconds, 1), "games_seconds": round(games_seconds, 1),
              "total_seconds": round(time.monotonic() - began, 1), "jobs": a.jobs, "games_played": len(jobs)}
    try:
        import balance_report
        balance_report.write_report(out, summary, pack.merge_steps(), timing)
    except ImportError as e:
        failures.append("no report.html: %s (install python3-matplotlib, scripts/setup.sh)" % e)
    print("wall time: stored games %.0f s, %d games %.0f s, total %.0f s on %d jobs" % (
        chain_seconds, len(jobs), games_seconds, timing["total_seconds"], a.jobs), file=sys.stderr)
    for t in summary["targets"]:
        print("%s %s: %s" % ("met   " if t["met"] else "MISSED", t["name"], t["detail"]), file=sys.stderr)
    if failures:
        print("%d games failed:" % len(failures), file=sys.stderr)
        for f in failures[:20]:
            print("  " + f, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
