#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_battle: inputs in its encoding (see Decode in fuzz_battle.cpp)
that buy units, drag them between rooms, start the battle and pull the aim, as a player would,
so fuzzing starts from inputs that reach the battle.

  python3 fuzz/make_battle_seeds.py      (rewrites fuzz/corpus/fuzz_battle/*.bin)
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent / "corpus" / "fuzz_battle"
W, H = 1080, 1920
WAIT, TAP, PRESS, MOVE, RELEASE, PULL, ROOM_DRAG, CLICK, PAUSE = range(9)
BUTTONS = ["MergeView.ButtonStart", "MergeView.ButtonAddUnit", "MergeView.ButtonAddBallista",
           "MergeView.ButtonSetup", "MergeView.ButtonSetupClose", "MergeView.ButtonSound",
           "MergeView.ButtonVibration", "BattleView.ButtomBomb", "BattleView.ButtomBombAdd",
           "BonusView.ButtonClaim", "UnitInfoView.ButtonClaim", "VictoryView.ButtonContinue",
           "DefeatView.ButtonContinue", "TutorView.ButtonTutorBuy"]


def rng(lo, hi, v):
    """The bytes Reader::Range(lo, hi) reads as v."""
    assert lo <= v <= hi
    n = v - lo
    return bytes([n >> 8, n & 0xFF]) if hi - lo + 1 > 256 else bytes([n])


def point(x, y):
    return rng(-40, W + 40, x) + rng(-40, H + 40, y)


def header(seed=1, level=0, money=0, bombs=0, first_frame=30):
    return rng(1, 8, seed) + rng(0, 16, level) + rng(0, 4, money) + rng(0, 3, bombs) + rng(1, 90, first_frame)


def wait(frames):
    return bytes([WAIT]) + rng(1, 240, frames)


def click(name):
    return bytes([CLICK]) + rng(0, len(BUTTONS) - 1, BUTTONS.index(name))


def pull(to, steps=3, step_frames=12):
    """The aim pulled from its middle towards `to` in `steps` moves, let go."""
    x0, y0 = 600, 900
    out = bytes([PULL, 0]) + rng(1, 4, steps)
    for k in range(1, steps + 1):
        out += rng(1, 20, step_frames) + point(x0 + (to[0] - x0) * k // steps, y0 + (to[1] - y0) * k // steps)
    return out + rng(0, 20, 4)


def room_drag(a, b):
    return bytes([ROOM_DRAG]) + rng(0, 6, a) + rng(0, 6, b) + rng(1, 12, 6) + rng(1, 12, 6) + rng(0, 6, 2)


SEEDS = {
    # The first level with its tutorial: one archer group, the battle, two pulls.
    "first_level.bin": header() + click("MergeView.ButtonAddUnit") + wait(30) + click("MergeView.ButtonStart") +
    wait(200) + pull((470, 770)) + wait(240) + wait(200) + pull((450, 750)) + wait(240),
    # A later level with money: both kinds bought, a group moved, a bomb tried.
    "buy_merge_bomb.bin": header(seed=3, level=4, money=2, bombs=2) + click("MergeView.ButtonAddUnit") +
    wait(20) + click("UnitInfoView.ButtonClaim") + click("MergeView.ButtonAddBallista") + wait(20) +
    click("UnitInfoView.ButtonClaim") + click("MergeView.ButtonAddUnit") + room_drag(1, 0) + wait(20) +
    click("UnitInfoView.ButtonClaim") + wait(20) + click("MergeView.ButtonStart") + wait(200) + click("BattleView.ButtomBomb") + pull((430, 730)) + wait(240) +
    click("BattleView.ButtomBombAdd") + pull((500, 800)) + wait(240),
    # Past the authored levels (the loop), the settings panel, the app paused mid-battle.
    "loop_pause.bin": header(seed=5, level=15, money=4) + click("MergeView.ButtonSetup") +
    click("MergeView.ButtonSound") + click("MergeView.ButtonSetupClose") + click("MergeView.ButtonAddUnit") +
    click("MergeView.ButtonStart") + wait(120) + bytes([PAUSE]) + rng(0, 30, 20) + pull((420, 700), steps=2) +
    wait(240),
    # Clicks on screens that are not up (the result screen in the merge phase, the merge screen in
    # the battle), then a pull.
    "clicks_out_of_turn.bin": header(seed=4, level=2) + click("MergeView.ButtonStart") + wait(120) +
    click("DefeatView.ButtonContinue") + wait(120) + click("MergeView.ButtonAddUnit") + wait(20) +
    click("UnitInfoView.ButtonClaim") + click("MergeView.ButtonStart") + wait(200) + pull((470, 770)) + wait(200),
    # Stray touches: taps, a press held across the start, a release with nothing pressed.
    "stray_touches.bin": header(seed=2, level=1) + bytes([TAP]) + point(540, 960) + bytes([PRESS]) +
    point(10, 1900) + click("MergeView.ButtonStart") + bytes([MOVE]) + point(1100, -20) + bytes([RELEASE]) +
    bytes([RELEASE]) + wait(100) + bytes([TAP]) + point(600, 900) + wait(200),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
