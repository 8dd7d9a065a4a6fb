#!/usr/bin/env python3
"""The balance run against a stand-in keepfire (balance_fake_keepfire.py): the summary it writes,
its command-line errors, and the pure rules it counts with (prices, what a win lets one buy, the
targets)."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import balance_fake_keepfire as fake  # noqa: E402
import balance_stats as stats  # noqa: E402

BALANCE = os.path.join(HERE, "balance.py")
FAKE = os.path.join(HERE, "balance_fake_keepfire.py")


def balance(args, env=None):
    r = subprocess.run([sys.executable, BALANCE, "--keepfire", FAKE] + args, capture_output=True, text=True,
                       env=dict(os.environ, **(env or {})))
    return r.returncode, r.stderr


def chain_start(skill, level, chain):
    """The stored game of a chain at a level's start in the fake's terms: replays the chain."""
    state, games = {"level": 1, "money": 30}, 0
    while state["level"] < level:
        result, _ = fake.rule(state["level"], skill, 100000 * (chain + 1) + games)
        games += 1
        state["money"] += 10 * state["level"] if result == "win" else 3
        state["level"] += result == "win"
    return state["money"]


class SummaryFromTheFakeBots(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.code, cls.err = balance(["--games", "6", "--skills", "expert,novice", "--levels", "2-3", "--chains", "2",
                                     "--jobs", "4", "--out", cls.tmp.name])
        with open(os.path.join(cls.tmp.name, "summary.json")) as f:
            cls.summary = json.load(f)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_run_succeeds_and_writes_the_report_with_its_plots(self):
        self.assertEqual(self.code, 0, self.err)
        for name in ("report.html", "win_rate.png", "turns.png", "coins.png"):
            self.assertGreater(os.path.getsize(os.path.join(self.tmp.name, name)), 1000, name)
        self.assertIn("games", self.err)  # the progress bars

    def test_each_level_and_skill_counts_its_games_as_the_bots_played_them(self):
        rows = {(r["level"], r["skill"]): r for r in self.summary["levels"]}
        self.assertEqual(sorted(rows), [(2, "expert"), (2, "novice"), (3, "expert"), (3, "novice")])
        self.assertEqual([r["skill"] for r in self.summary["levels"]][:2], ["novice", "expert"])
        for (level, skill), r in rows.items():
            played = [fake.rule(level, skill, seed) for seed in range(1, 7)]
            wins = sum(result == "win" for result, _ in played)
            self.assertEqual((r["games"], r["wins"], r["win_rate"]), (6, wins, round(wins / 6, 4)), (level, skill))
            self.assertEqual(r["stalemates"], sum(result == "stalemate" for result, _ in played))
            self.assertEqual(r["stalemates_turn_cap"], sum(result == "stalemate" and 2 * t >= 60 for result, t in played))
            self.assertEqual(r["median_turns"], statistics.median(t for _, t in played))
            self.assertEqual(r["turns_max"], max(t for _, t in played))
            # Game k starts from chain (k - 1) mod 2's stored game of that level.
            before = [chain_start(skill, level, (seed - 1) % 2) for seed in range(1, 7)]
            self.assertEqual(r["coins_before"], statistics.median(before))
            self.assertEqual(r["merges"], level % 2)
            self.assertEqual(r["start_from"], skill)
            self.assertEqual(r["dead_ends"], ["Bowman (red unit 1)"] if level == 3 else [], (level, skill))
            if wins:  # the fake's castle keeps a free room and the money covers the price
                self.assertEqual(r["buy_after_win"], 1.0)

    def test_the_top_level_names_the_command_and_the_pack(self):
        s = self.summary
        self.assertEqual(s["command"][0], "scripts/balance.py")
        self.assertIn("--games", s["command"])
        self.assertEqual(len(s["pack_hash"]), 64)
        self.assertEqual((s["games"], s["levels_played"]), (6, [2, 3]))
        names = [t["name"] for t in s["targets"]]
        self.assertIn("no stalemate in any game", names)
        reach = [t for t in s["targets"] if t["name"] == "no red unit out of every pull's reach"][0]
        self.assertEqual(reach["detail"], "missed at level 3 novice: Bowman (red unit 1); "
                                          "level 3 expert: Bowman (red unit 1)")


class FailuresAndBadArguments(unittest.TestCase):
    def test_a_stuck_bot_fails_the_run_but_the_summary_is_written(self):
        with tempfile.TemporaryDirectory() as out:
            code, err = balance(["--games", "2", "--skills", "expert", "--levels", "1-2", "--chains", "1",
                                 "--out", out], env={"FAKE_KEEPFIRE_STUCK": "2"})
            self.assertEqual(code, 1)
            self.assertIn("stuck on level 2", err)
            with open(os.path.join(out, "summary.json")) as f:
                rows = json.load(f)["levels"]
            self.assertEqual([(r["level"], r["errors"]) for r in rows], [(1, 0), (2, 2)])

    def test_bad_arguments_are_named_with_the_fix(self):
        cases = [
            (["--levels", "3-1"], "must not run backwards"),
            (["--levels", "x"], "range of levels such as 1-12"),
            (["--levels", "0-4"], "levels count from 1"),
            (["--skills", "casual,pro"], "unknown skill 'pro'; choose from novice,casual,expert"),
            (["--skills", ","], "choose from"),
            (["--games", "0"], "--games 0: give a whole number of 1 or more"),
            (["--keepfire", "/nonexistent/keepfire"], "not an executable"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                r = subprocess.run([sys.executable, BALANCE, "--keepfire", FAKE] + args, capture_output=True,
                                   text=True)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertIn(message, r.stderr)


class Rules(unittest.TestCase):
    def test_prices_follow_the_merge_screen_table(self):
        table = [20, 28, 39, 55, 78, 126, 203, 327, 526, 847, 1525, 2745, 4941]
        self.assertEqual([stats.unit_price(n) for n in range(13)], table)

    def test_a_win_buys_with_money_for_the_cheaper_kind_and_a_room_to_put_it(self):
        def tower(x, unit, room=1):
            return {"Position": {"x": x, "y": 0, "z": 0}, "TowerID": 1, "RoomID": room, "UnitID": unit}

        full = {"BlueArcherCounter": 2, "BlueBallistaCounter": 0, "Towers": [tower(0, 1), tower(-3.5, 41)]}
        merge_ids = {1: 2, 41: 42, 2: 0}
        cases = [
            ("no room, no merge", full, 20, [], False),
            ("money for the ballista price (20) but not the archer's (39)", dict(full, Towers=[tower(0, 1), tower(-3.5, 0)]),
             20, [], True),
            ("a room short of money", dict(full, Towers=[tower(0, 1), tower(-3.5, 0)]), 19, [], False),
            ("the next layout brings a room", full, 20, [tower(0, 1), tower(-3.5, 41), tower(-7, 0)], True),
            ("a layout slot already held brings nothing", full, 20, [tower(0, 0)], False),
            ("two groups that merge free a room", dict(full, Towers=[tower(0, 1), tower(-3.5, 1)]), 20, [], True),
            ("two of a chain's last kind do not", dict(full, Towers=[tower(0, 2), tower(-3.5, 2)]), 20, [], False),
            ("a tower without a room is no room", dict(full, Towers=[tower(0, 1), tower(-3.5, 0, room=0)]), 20, [],
             False),
        ]
        for name, store, money, layout, expected in cases:
            with self.subTest(name):
                self.assertEqual(stats.can_buy(store, money, layout, merge_ids), expected)

    def test_targets_name_where_they_are_missed(self):
        def row(level, skill, rate, turns=5, stalemates=0, buy=1.0, capped=0):
            return {"level": level, "skill": skill, "games": 10, "win_rate": rate, "median_turns": turns,
                    "stalemates": stalemates, "stalemates_turn_cap": capped, "buy_after_win": buy}

        rows = [row(1, "casual", 0.9), row(2, "casual", 0.95), row(3, "casual", 0.6, turns=9),
                row(4, "casual", 0.7, buy=0.8), row(1, "expert", 0.9), row(2, "expert", 0.85, stalemates=1),
                row(3, "expert", 0.95, stalemates=2, capped=2)]
        steps = [dict(source=1, target=2, health=1.5, damage=1.4, group_health=3, group_damage=2.8),
                 dict(source=3, target=4, health=1.6, damage=1.6, group_health=0.53, group_damage=0.53)]
        got = {t["name"]: (t["met"], t["detail"]) for t in stats.targets(rows, steps)}
        self.assertEqual(got["casual win rate >= 90% on levels 1-3"], (False, "missed at level 3 60%"))
        self.assertEqual(got["casual win rate >= 60% on every level"], (True, "met"))
        self.assertEqual(got["casual win rate never more than 25 points below the level before"],
                         (False, "missed at level 3 35 points below level 2"))
        self.assertEqual(got["expert win rate >= 90% on every level"], (False, "missed at level 2 85%"))
        self.assertEqual(got["novice win rate >= 50% on levels 1-3"], (False, "not measured"))
        self.assertEqual(got["median battle 3-8 blue turns"], (False, "missed at level 3 casual 9"))
        self.assertEqual(got["no stalemate in any game"],
                         (False, "missed at level 2 expert 1; level 3 expert 2 (2 at the turn cap)"))
        self.assertEqual(got["after a casual win a group can be bought at the next merge phase"],
                         (False, "missed at level 4 80% of wins"))
        merge = [v for k, v in got.items() if k.startswith("every merge step")][0]
        self.assertEqual(merge, (False, "missed at 1->2 health x1.50 damage x1.40; 3->4 group health x0.53 damage x0.53"))

    def test_a_bot_line_that_breaks_the_contract_is_named(self):
        good = {"kind": "bot", **{f: 1 for f in stats.BOT_FIELDS}, "result": "win", "skill": "casual"}
        self.assertEqual(stats.parse_bot_line(json.dumps(good))["result"], "win")
        for broken, message in [({k: v for k, v in good.items() if k != "coins_after"}, "without coins_after"),
                                (dict(good, result="draw"), "result 'draw'"), ("{not json", "not JSON")]:
            with self.subTest(message):
                with self.assertRaisesRegex(stats.BadLine, message):
                    stats.parse_bot_line(broken if isinstance(broken, str) else json.dumps(broken))


if __name__ == "__main__":
    unittest.main()
