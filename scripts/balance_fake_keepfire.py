#!/usr/bin/env python3
"""A stand-in for keepfire that keeps the bots' command-line contract, for balance_test.py.

`run --headless --bot SKILL --bot-levels K --seed N --data-dir D --trace FILE` plays K levels
without a game: the result of each follows RULE below from the level, the skill and the seed, and
the stored game (D/prefs.db, JSON here) moves on after a win, as the real one does.
`prefs get level_data|wallet_data --data-dir D` prints the stored records.
FAKE_KEEPFIRE_STUCK=L makes the bot stuck on level L (an error line, exit 1).
"""
import json
import os
import sys

SKILL_RATE = {"novice": 50, "casual": 80, "expert": 95}


def rule(level, skill, seed):
    """'win', 'lose' or 'stalemate', and the blue turns, for a level played with a seed."""
    score = (seed * 37 + level * 11) % 100
    rate = SKILL_RATE[skill] - 10 * (level - 1)
    if score < rate:
        return "win", 3 + (seed + level) % 4
    if score % 10 == 9:  # a stalemate: 20 turns without harm, or the turn cap (31 blue turns)
        return "stalemate", 31 if score % 20 == 19 else 20
    return "lose", 6


def arg(args, name, default=None):
    return args[args.index(name) + 1] if name in args else default


def load(data):
    try:
        with open(os.path.join(data, "prefs.db")) as f:
            return json.load(f)
    except FileNotFoundError:
        return {"level": 1, "money": 30, "index": 0, "archers": 1}


def main():
    args = sys.argv[1:]
    data = arg(args, "--data-dir")
    if args[:2] == ["prefs", "get"]:
        s = load(data)
        records = {"level_data": {"LevelNumber": s["level"], "BlueCastleIndex": s["index"],
                                  "BlueArcherCounter": s["archers"], "BlueBallistaCounter": 0,
                                  "Towers": [{"Position": {"x": 0, "y": 0, "z": 0}, "TowerID": 1, "RoomID": 1,
                                              "UnitID": 1},
                                             {"Position": {"x": -3.5, "y": 0, "z": 0}, "TowerID": 2, "RoomID": 1,
                                              "UnitID": 0}]},
                   "wallet_data": {"Money": s["money"]}}
        print(json.dumps(records[args[2]]))
        return 0
    if args[:2] != ["run", "--headless"] or "--bot" not in args:
        print("fake keepfire: only run --headless --bot and prefs get", file=sys.stderr)
        return 2
    skill, seed = arg(args, "--bot"), int(arg(args, "--seed", "1"))
    levels = int(arg(args, "--bot-levels", "1"))
    out = open(arg(args, "--trace"), "w") if "--trace" in args else sys.stdout
    state = load(data) if data else load("/nonexistent")
    for _ in range(levels):
        level = state["level"]
        if os.environ.get("FAKE_KEEPFIRE_STUCK") == str(level):
            out.write(json.dumps({"frame": 9, "time": 0.15, "kind": "error", "msg": "bot: stuck on level %d" % level})
                      + "\n")
            return 1
        result, turns = rule(level, skill, seed)
        if level == 3 and seed % 2:  # a dead end the bot reports at its first blue turn
            out.write(json.dumps({"frame": 50, "time": 0.8, "kind": "reach", "level": level, "unit": "Bowman",
                                  "target": 1, "x": 20.5, "y": 7.2}) + "\n")
        before = state["money"]
        after = before + (10 * level if result == "win" else 3)
        line = {"frame": 100 * turns, "time": 10.0 * turns, "kind": "bot", "level": level, "skill": skill,
                "seed": seed, "result": result, "blue_turns": turns, "turns": 2 * turns, "game_seconds": 10.0 * turns,
                "coins_before": before, "coins_after": after, "purchases": 1, "merges": level % 2, "bombs": 0,
                "blue_health_lost": 50.0, "red_health_lost": 100.0 * level}
        out.write(json.dumps(line) + "\n")
        state["money"], state["index"] = after, state["index"] + 1
        if result == "win":
            state["level"] += 1
    if data:
        with open(os.path.join(data, "prefs.db"), "w") as f:
            json.dump(state, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
