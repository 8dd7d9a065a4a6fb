#!/usr/bin/env python3
"""Plays level after level headless, as a player who reacts to the screen would.

Each level is one `keepfire run --headless` game in the data folder, driven by a fixed script.
The script is found first by probe runs on scratch copies of the folder (a run is deterministic
for its stored game, script and seed, so the final run repeats what the probes saw; the probes of
one decision run side by side):
  - the merge phase: claim a unit info popup when one shows; drag a group onto another group of
    the same kind to merge them (a stronger group, and a room freed); otherwise buy the cheaper of
    an archer and a ballista group while money and free rooms allow (ballista bolts hit hard and
    knock bricks loose, archers are many); then start;
  - the battle: on every blue turn try a set of pulls, with and without a bomb when the bomb
    controls show, and keep the one that leaves the red side weakest a few seconds later (a pull
    after which the blue side has lost is never kept). A bomb is spent only when it takes clearly
    more than the arrows alone. When the best pull does not lower the red side's health (a
    stalemate: a unit in a low tower behind a tall one), a wider set is tried: every degree at full
    force, fifths of a degree among the steep lobs that just clear a tall tower, weaker pulls. When
    that fails too, the player looks two turns ahead: a first volley that brings down a red room
    (the empty top of the tall tower, by bomb) is kept when some second volley then lowers the red
    side's health (a bomb carrier without a room to aim at drops on the range point of a steep
    pull, into the low room behind). Out of bombs in such a stalemate, the player adds one with
    the bomb controls' add button. A bonus panel is claimed when it shows;
  - the result: press continue on the victory or defeat screen.
The final run of each level must exit 0 with no error line. Its script is kept beside the
data folder (levelNN.txt).

  scripts/play_levels.py --keepfire build/release/keepfire --data-dir /tmp/kf --levels 12
"""
import argparse
import json
import math
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

BLUE_AIM_READY, BATTLE_COMPLETE = 20, 40
PROBES_AT_ONCE = 4  # keepfire processes side by side
MAX_UNITS = 60  # more than any castle pair holds
MAX_TURNS = 200
MAX_MERGE_STEPS = 40
# Seconds after a volley's release when its outcome is read: the arrows have landed and the red
# volley has not yet been fired.
OUTCOME_DELAY = 6.0
# Health a bomb must take beyond the best pull without it: bombs are few, arrows are free.
BOMB_WORTH = 150.0
# In a stalemate bombs are what breaks it: a bomb only loses a tie.
STALEMATE_BOMB_WORTH = 0.5
# Seconds a turn may take from the last command to the next blue turn or the end of the battle.
TURN_HORIZON = 30.0


VERBOSE = False


def log(message):
    if VERBOSE:
        print(message, file=sys.stderr, flush=True)


# Pixels of pull for full force on the default 1080x1920 screen (JoystickSettings.SizeToScreen
# 0.9 x 1080 x 0.5). The pull lengths below are written in 270ths of it.
FULL_FORCE_PX = 486


def pull(angle, length):
    """The release point of a pull from (600, 900) on the default 1080x1920 screen: `length`
    270ths of full force down and to the left at `angle` degrees."""
    a = math.radians(angle)
    px = length * FULL_FORCE_PX / 270
    return round(600 - px * math.cos(a)), round(900 - px * math.sin(a))


FULL = 320
# Tried on every turn: 45 degrees from a third to full force, and full-force pulls from flat to
# steep (the far towers of a long red castle take a flat or a steep full-force shot).
BASE_PULLS = sorted({pull(45, n) for n in range(90, 300, 20)} | {pull(a, FULL) for a in range(15, 76, 5)})
# Tried when the best of the base set leaves the red side as it was: full force at every degree,
# and at every fifth of a degree between 60 and 72 (a unit just behind a tall tower is hit, and a
# bomb drops into the room behind it, only within a degree or so there), and weaker pulls at 30
# and 60 degrees.
WIDE_PULLS = sorted(({pull(a, FULL) for a in range(10, 79)} | {pull(60 + k / 5, FULL) for k in range(60)} |
                     {pull(a, n) for a in (30, 60) for n in range(100, 300, 15)}) - set(BASE_PULLS))
MAX_ROOMS = 12  # more than any red castle has


def volley(t, end):
    x, y = end
    return [f"at {t:.2f} press 600 900", f"at {t + 0.2:.2f} move 550 850", f"at {t + 0.4:.2f} move {x} {y}",
            f"at {t + 0.6:.2f} release"]


def drag(t, source, target):
    """Lifts the group of room `source` and puts it down on room `target` over a few frames."""
    room = "CastleData.BlueCastle.Rooms[{}].UnitPoint"
    return [f"at {t:.2f} press-at {room.format(source)}", f"at {t + 0.05:.2f} move-at {room.format(source)}",
            f"at {t + 0.15:.2f} move-at {room.format(target)}", f"at {t + 0.25:.2f} move-at {room.format(target)}",
            f"at {t + 0.35:.2f} release"]


def last_time(script):
    return float(script[-1].split()[1]) if script else 0.0


class Game:
    """Runs keepfire on the data folder or on scratch copies of it."""

    def __init__(self, keepfire, data, seed):
        self.keepfire, self.data, self.seed = keepfire, Path(data), seed
        self.work = self.data.with_name(self.data.name + ".probe")

    def run(self, lines, folder, script_file):
        Path(script_file).write_text("\n".join(lines) + "\n")
        r = subprocess.run([self.keepfire, "run", "--headless", "--script", str(script_file), "--trace", "-",
                            "--data-dir", str(folder), "--seed", str(self.seed)], capture_output=True, text=True)
        return r, [json.loads(line) for line in r.stdout.splitlines()]

    def probe(self, lines):
        self.work.mkdir(exist_ok=True)
        scratch = Path(tempfile.mkdtemp(dir=self.work))
        try:
            shutil.copytree(self.data, scratch / "data")
            return self.run(lines, scratch / "data", scratch / "script.txt")[1]
        finally:
            shutil.rmtree(scratch, ignore_errors=True)

    @staticmethod
    def side_by_side(fn, items):
        with ThreadPoolExecutor(PROBES_AT_ONCE) as pool:
            return list(pool.map(fn, items))

    def final(self, lines):
        return self.run(lines, self.data, self.data.with_name(self.data.name + ".script.txt"))

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def printed(trace):
    """The printed values by path (the last one of a path wins); a path that failed is absent."""
    return {j["path"]: j["value"] for j in trace if j["kind"] == "print"}


def tower_kinds(trace):
    """The group kind in each blue room (0: free), from the last stored tower list."""
    stored = [j["value"] for j in trace if j["kind"] == "prefs" and j["key"] == "level_data"]
    return [t["UnitID"] for t in json.loads(stored[-1])["Towers"]] if stored else []


class MergePhase:
    """Builds the merge-phase part of a level's script."""

    VIEW = ["UnitInfoView.activeSelf", "MergeView.ButtonAddUnitOff.activeSelf",
            "MergeView.ButtonAddBallistaOff.activeSelf", "MergeView.TextUnitMoney.text",
            "MergeView.TextBallistaMoney.text", "CastleData.BlueCastle.Rooms.Count"]

    def __init__(self, game):
        self.game = game
        self.unmergeable = set()  # kinds whose drag onto their like only swapped them

    def look(self, script, t):
        trace = self.game.probe(script + [f"at {t:.2f} print {p}" for p in self.VIEW] + [f"at {t + 0.05:.2f} quit"])
        return {p.split(".", 1)[1]: v for p, v in printed(trace).items()}, tower_kinds(trace)

    def mergeable_pair(self, kinds):
        for i, a in enumerate(kinds):
            for j in range(i + 1, len(kinds)):
                if a and a == kinds[j] and a not in self.unmergeable:
                    return j, i
        return None

    @staticmethod
    def purchase(seen):
        """The buy button to press, or None: the cheaper group that can be bought."""
        offers = [(int(seen["TextBallistaMoney.text"]), "ButtonAddBallista")] if not seen["ButtonAddBallistaOff.activeSelf"] else []
        if not seen["ButtonAddUnitOff.activeSelf"]:
            offers.append((int(seen["TextUnitMoney.text"]), "ButtonAddUnit"))
        return min(offers)[1] if offers else None

    def script(self):
        script, t = [], 1.0
        for _ in range(MAX_MERGE_STEPS):
            seen, kinds = self.look(script, t)
            log(f"  merge {t:.2f} s: rooms {kinds}")
            pair = self.mergeable_pair(kinds) if len(kinds) == seen["BlueCastle.Rooms.Count"] else None
            if seen.get("activeSelf"):
                script.append(f"at {t + 0.05:.2f} click UnitInfoView.ButtonClaim")
                t += 0.3
            elif pair:
                script += drag(t + 0.05, *pair)
                t += 0.8
                if sorted(self.look(script, t)[1]) == sorted(kinds):
                    self.unmergeable.add(kinds[pair[0]])  # only a swap: the top of its chain
            elif button := self.purchase(seen):
                script.append(f"at {t + 0.05:.2f} click MergeView.{button}")
                t += 0.3
            else:
                break
        script.append(f"at {t + 0.05:.2f} click MergeView.ButtonStart")
        return script


def sends_bomb(lines):
    return any(line.endswith("click BattleView.ButtomBomb") for line in lines)


class Outcome:
    """What a volley left OUTCOME_DELAY seconds after its release: the red side's health (-1 when
    the blue side has won by then, infinite when it has lost) and the red rooms still standing."""

    def __init__(self, trace, at):
        values = printed(trace)
        over = any(j["kind"] == "state" and j["to"] == BATTLE_COMPLETE for j in trace)
        if over:
            self.health = -1.0 if values.get("LevelsData.IsWin") else math.inf
        else:
            self.health = sum(max(0.0, values.get(f"UnitsData.Units[{i}].Health", 0.0)) for i in range(MAX_UNITS)
                              if (values.get(f"UnitsData.Units[{i}]") or {}).get("path", "").startswith("RedCastle/"))
        self.rooms = tuple(values.get(f"CastleData.RedCastle.Rooms[{i}].IsActive") for i in range(MAX_ROOMS))
        # A command of the volley that failed (a button not shown) rules the volley out.
        self.failed = any(j["kind"] == "error" and j["time"] < at for j in trace)

    @staticmethod
    def prints(at):
        paths = [f"UnitsData.Units[{i}]{f}" for i in range(MAX_UNITS) for f in ("", ".Health")]
        paths += [f"CastleData.RedCastle.Rooms[{i}].IsActive" for i in range(MAX_ROOMS)] + ["LevelsData.IsWin"]
        return [f"at {at:.2f} print {p}" for p in paths] + [f"at {at + 0.1:.2f} quit"]


class Battle:
    """Builds the battle part of a level's script, turn by turn."""

    def __init__(self, game):
        self.game = game
        self.last_health = None

    def outcome(self, script):
        at = last_time(script) + OUTCOME_DELAY
        return Outcome(self.game.probe(script + Outcome.prints(at)), at - 0.05)

    def next_event(self, script):
        """What comes after the script: ('done', t), ('bonus', t), ('aim', t, bombs usable) or None."""
        last = last_time(script)
        probes = [f"at {last + 0.05 * k:.2f} print BonusView.activeSelf" for k in range(1, int(TURN_HORIZON * 20))]
        trace = self.game.probe(script + probes + [f"at {last + TURN_HORIZON + 0.1:.2f} quit"])
        done = [j["time"] for j in trace if j["kind"] == "state" and j["to"] == BATTLE_COMPLETE]
        if done:
            return "done", done[0]
        ready = [j["time"] + 1.0 for j in trace if j["kind"] == "state" and j["to"] == BLUE_AIM_READY and j["time"] > last]
        bonus = [j["time"] + 0.3 for j in trace if j["kind"] == "print" and j["value"] is True]
        if bonus and (not ready or bonus[0] < ready[0]):
            return "bonus", bonus[0]
        if ready:
            return "aim", ready[0], self.bombs_usable(script, ready[0] - 0.5)
        return None

    def bombs_usable(self, script, t):
        """None without the bomb controls, else the bombs held."""
        paths = ["BattleView.BombButtons.activeSelf", "CastleData.AmountBombs"]
        seen = printed(self.game.probe(script + [f"at {t:.2f} print {p}" for p in paths] + [f"at {t + 0.05:.2f} quit"]))
        return seen.get(paths[1], 0) if seen.get(paths[0]) else None

    @staticmethod
    def options(t, bombs, pulls):
        plain = [volley(t, p) for p in pulls]
        return plain + ([[f"at {t - 0.5:.2f} click BattleView.ButtomBomb"] + v for v in plain] if bombs else [])

    @staticmethod
    def add_bomb(t, lines):
        """The volley with a bomb added to the stock first (the bomb controls' add button)."""
        return [f"at {t - 0.8:.2f} click BattleView.ButtomBombAdd"] + lines

    @staticmethod
    def cost(outcome, lines, bomb_worth=BOMB_WORTH):
        # A bomb must earn its keep, even the one that ends the battle a turn early; in a
        # stalemate it is what bombs are for.
        if outcome.failed:
            return math.inf
        return outcome.health + (bomb_worth if sends_bomb(lines) else 0)

    def tried(self, script, options):
        """Each option's outcome, probed side by side."""
        return self.game.side_by_side(self.outcome, [script + o for o in options])

    def best(self, options, outcomes, bomb_worth=BOMB_WORTH):
        return min(zip(options, outcomes), key=lambda pair: self.cost(pair[1], pair[0], bomb_worth))

    def look_ahead(self, script, options, outcomes):
        """In a stalemate: the first volley of the best pair of volleys, among first volleys that
        bring down a red room (the empty top of a tower in the way, say), or None."""
        standing = min(outcomes, key=lambda o: o.health).rooms
        firsts = {}
        ranked = sorted(zip(options, outcomes), key=lambda pair: self.cost(pair[1], pair[0], STALEMATE_BOMB_WORTH))
        for lines, o in ranked:
            if o.rooms != standing and o.health < math.inf:
                firsts.setdefault(o.rooms, lines)
        best = None
        for lines in firsts.values():
            event = self.next_event(script + lines)
            if not event or event[0] != "aim":
                continue
            seconds = self.options(event[1], event[2], BASE_PULLS + WIDE_PULLS)
            second, o = self.best(seconds, self.tried(script + lines, seconds), STALEMATE_BOMB_WORTH)
            if o.health < self.last_health and (best is None or o.health < best[0]):
                best = o.health, lines
        return best[1] if best else None

    def turn(self, script, t, bombs):
        options = self.options(t, bombs, BASE_PULLS)
        outcomes = self.tried(script, options)
        lines, o = self.best(options, outcomes)
        if self.last_health is not None and o.health >= self.last_health:  # a stalemate
            wide = self.options(t, bombs, WIDE_PULLS)
            options, outcomes = options + wide, outcomes + self.tried(script, wide)
            lines, o = self.best(options, outcomes, STALEMATE_BOMB_WORTH)
            if o.health >= self.last_health:
                ahead = self.look_ahead(script, options, outcomes)
                if ahead:
                    lines, o = ahead, outcomes[options.index(ahead)]
                elif bombs is not None and bombs < 2:
                    # Breaking it may take a bomb on each of two turns: stock up for the next.
                    lines = self.add_bomb(t, lines)
        self.last_health = o.health
        log(f"  {t:7.1f} s: {' '.join(lines[-2].split()[3:])}{' with a bomb' if sends_bomb(lines) else ''}"
            f"{', a bomb added' if 'ButtomBombAdd' in lines[0] else ''}, "
            f"red health left {o.health:.0f}")
        return lines

    def script(self, script):
        for _ in range(MAX_TURNS):
            event = self.next_event(script)
            if event is None:
                raise RuntimeError(f"nothing to do after {last_time(script)} s: no aim turn and no bonus panel")
            if event[0] == "done":
                return script, event[1]
            if event[0] == "bonus":
                script.append(f"at {event[1]:.2f} click BonusView.ButtonClaim")
            else:
                script += self.turn(script, event[1], event[2])
        raise RuntimeError(f"the battle did not end in {MAX_TURNS} turns")


def play_level(game, index):
    script, end = Battle(game).script(MergePhase(game).script())
    trace = game.probe(script + [f"at {end + 0.1:.2f} print LevelsData.IsWin",
                                 f"at {end + 0.1:.2f} print LevelsData.LevelNumber", f"at {end + 0.2:.2f} quit"])
    seen = printed(trace)
    view = "VictoryView" if seen["LevelsData.IsWin"] else "DefeatView"
    final = script + [f"at {end + 2.5:.2f} click {view}.ButtonContinue", f"at {end + 3.6:.2f} quit"]
    (game.data.parent / f"level{index:02d}.txt").write_text("\n".join(final) + "\n")
    r, trace = game.final(final)
    errors = [j for j in trace if j["kind"] == "error" or (j["kind"] == "log" and j.get("level") == "error")]
    return seen["LevelsData.LevelNumber"], seen["LevelsData.IsWin"], end, r, errors


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--keepfire", default="build/release/keepfire")
    ap.add_argument("--data-dir", required=True, help="the stored game to play on (created if missing)")
    ap.add_argument("--levels", type=int, default=12, help="levels to win")
    ap.add_argument("--tries", type=int, default=40, help="games at most (a lost level is played again)")
    ap.add_argument("--verbose", action="store_true", help="every choice on standard error")
    a = ap.parse_args()
    global VERBOSE
    VERBOSE = a.verbose
    Path(a.data_dir).mkdir(parents=True, exist_ok=True)
    won, started = 0, time.monotonic()
    for sitting in range(1, a.tries + 1):
        # A new sitting draws anew: a lost level is not replayed with the same luck.
        game = Game(a.keepfire, a.data_dir, sitting)
        begun = time.monotonic()
        try:
            level, win, end, r, errors = play_level(game, sitting)
        finally:
            game.close()
        print(f"level {level}: {'won' if win else 'lost'} at {end:.1f} s, exit {r.returncode}, "
              f"error lines {len(errors)}, {time.monotonic() - begun:.0f} s wall", flush=True)
        if r.returncode or errors:
            sys.stderr.write(r.stderr + "".join(json.dumps(e) + "\n" for e in errors))
            return 1
        won += bool(win)
        if won >= a.levels:
            print(f"{won} levels won in {sitting} games, {time.monotonic() - started:.0f} s wall", flush=True)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
