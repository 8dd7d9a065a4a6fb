#!/usr/bin/env python3
"""Plays level after level headless, as a player who reacts to the screen would.

Each level is one `keepfire run --headless` game in the data folder, driven by a fixed script.
The script is found first by probe runs on a scratch copy of the folder (a run is deterministic
for its stored game, script and seed, so the final run repeats what the probes saw):
  - the merge phase: buy archers while the button is on, then start;
  - the battle: aim when the blue turn is ready, choosing among a few pulls the one that leaves
    the red side weakest; claim a bonus panel when it shows;
  - the result: press continue on the victory or defeat screen.
The final run of each level must exit 0 with no error line. Its script is kept beside the
data folder (levelNN.txt).

  scripts/play_levels.py --keepfire build/release/keepfire --data-dir /tmp/kf --levels 12
"""
import argparse
import json
import shutil
import subprocess
import sys
from pathlib import Path

BLUE_AIM_READY, BATTLE_COMPLETE = 20, 40
# Pulls from (600, 900) on the default 1080x1920 screen: about 45 degrees, 50 % to 100 % force.
PULLS = [(600 - d, 900 - d) for d in (90, 100, 110, 120, 130, 140, 150)]
MAX_UNITS = 60  # more than any castle pair holds


class Player:
    def __init__(self, keepfire, data, seed):
        self.keepfire, self.data, self.seed = keepfire, Path(data), seed
        self.scratch = self.data.with_name(self.data.name + ".probe")
        self.script_file = self.data.with_name(self.data.name + ".script.txt")

    def run(self, lines, folder):
        self.script_file.write_text("\n".join(lines) + "\n")
        r = subprocess.run([self.keepfire, "run", "--headless", "--script", str(self.script_file), "--trace", "-",
                            "--data-dir", str(folder), "--seed", str(self.seed)], capture_output=True, text=True)
        return r, [json.loads(line) for line in r.stdout.splitlines()]

    def probe(self, lines):
        shutil.rmtree(self.scratch, ignore_errors=True)
        shutil.copytree(self.data, self.scratch)
        return self.run(lines, self.scratch)[1]

    @staticmethod
    def volley(t, pull):
        x, y = pull
        return [f"at {t:.2f} press 600 900", f"at {t + 0.2:.2f} move 550 850", f"at {t + 0.4:.2f} move {x} {y}",
                f"at {t + 0.6:.2f} release"]

    def red_health_after(self, script):
        at = float(script[-1].split()[1]) + 6
        lines = script + [f"at {at:.2f} print UnitsData.Units[{i}]{f}" for i in range(MAX_UNITS) for f in ("", ".Health")]
        trace = self.probe(lines + [f"at {at + 0.1:.2f} quit"])
        if any(j["kind"] == "state" and j["to"] == BATTLE_COMPLETE for j in trace):
            return -1.0
        red, health = set(), {}
        for j in trace:
            if j["kind"] != "print":
                continue
            i = int(j["path"].split("[")[1].split("]")[0])
            if j["path"].endswith(".Health"):
                health[i] = j["value"]
            elif j["value"]["path"].startswith("RedCastle/"):
                red.add(i)
        return sum(max(0.0, health.get(i, 0.0)) for i in red)

    def level_script(self):
        script = []
        for k in range(12):  # buy while the archer button is on
            t = 1.0 + 0.3 * k
            trace = self.probe(script + [f"at {t:.2f} print MergeView.ButtonAddUnitOff.activeSelf", f"at {t + 0.05:.2f} quit"])
            off = [j["value"] for j in trace if j["kind"] == "print"]
            if not off or off[0]:
                break
            script.append(f"at {t + 0.05:.2f} click MergeView.ButtonAddUnit")
        script.append(f"at {1.2 + 0.3 * len(script):.2f} click MergeView.ButtonStart")
        for _ in range(200):
            last = float(script[-1].split()[1])
            trace = self.probe(script + [f"at {last + 0.05 * k:.2f} print BonusView.activeSelf" for k in range(1, 400)] +
                               [f"at {last + 20.1:.2f} quit"])
            done = [j["time"] for j in trace if j["kind"] == "state" and j["to"] == BATTLE_COMPLETE]
            if done:
                return script, done[0]
            ready = [j["time"] + 1.0 for j in trace if j["kind"] == "state" and j["to"] == BLUE_AIM_READY and j["time"] > last]
            bonus = [j["time"] + 0.3 for j in trace if j["kind"] == "print" and j["value"] is True]
            if bonus and (not ready or bonus[0] < ready[0]):
                script.append(f"at {bonus[0]:.2f} click BonusView.ButtonClaim")
            elif ready:
                t = ready[0]
                best = min(PULLS, key=lambda p: self.red_health_after(script + self.volley(t, p)))
                script += self.volley(t, best)
            else:
                raise RuntimeError(f"nothing to do after {last} s: no aim turn and no bonus panel")
        raise RuntimeError("the battle did not end in 200 turns")

    def play_level(self, index):
        script, end = self.level_script()
        trace = self.probe(script + [f"at {end + 0.1:.2f} print LevelsData.IsWin",
                                     f"at {end + 0.1:.2f} print LevelsData.LevelNumber", f"at {end + 0.2:.2f} quit"])
        printed = {j["path"]: j["value"] for j in trace if j["kind"] == "print"}
        view = "VictoryView" if printed["LevelsData.IsWin"] else "DefeatView"
        final = script + [f"at {end + 2.5:.2f} click {view}.ButtonContinue", f"at {end + 3.6:.2f} quit"]
        (self.data.parent / f"level{index:02d}.txt").write_text("\n".join(final) + "\n")
        r, trace = self.run(final, self.data)
        errors = [j for j in trace if j["kind"] == "error" or (j["kind"] == "log" and j.get("level") == "error")]
        return printed["LevelsData.LevelNumber"], printed["LevelsData.IsWin"], end, r, errors


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--keepfire", default="build/release/keepfire")
    ap.add_argument("--data-dir", required=True, help="the stored game to play on (created if missing)")
    ap.add_argument("--levels", type=int, default=12, help="levels to win")
    ap.add_argument("--tries", type=int, default=40, help="games at most (a lost level is played again)")
    a = ap.parse_args()
    Path(a.data_dir).mkdir(parents=True, exist_ok=True)
    won = 0
    for game in range(1, a.tries + 1):
        # A new sitting draws anew: a lost level is not replayed with the same luck.
        level, win, end, r, errors = Player(a.keepfire, a.data_dir, game).play_level(game)
        print(f"level {level}: {'won' if win else 'lost'} at {end:.1f} s, exit {r.returncode}, "
              f"error lines {len(errors)}", flush=True)
        if r.returncode or errors:
            sys.stderr.write(r.stderr + "".join(json.dumps(e) + "\n" for e in errors))
            return 1
        won += bool(win)
        if won >= a.levels:
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
