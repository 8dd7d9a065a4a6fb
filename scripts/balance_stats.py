"""Pure parts of the balance run: reading the bots' lines, the summary rows, the pack's merge
factors, what a stored game can buy, and the targets the default pack is tuned to.

Nothing here runs a game; scripts/balance.py feeds these functions and scripts/balance_test.py
checks them on small tables.
"""
import hashlib
import json
import os
import statistics
import struct

SKILLS = ("novice", "casual", "expert")
RESULTS = ("win", "lose", "stalemate")
# The fields every bot line carries (the bot's trace line, one per level played).
BOT_FIELDS = ("level", "skill", "seed", "result", "blue_turns", "turns", "game_seconds", "coins_before",
              "coins_after", "purchases", "merges", "bombs", "blue_health_lost", "red_health_lost")

# Health and damage of a unit kind must grow at least this much per merge step, in both chains, so
# the unit card of a merged group reads clearly stronger than the kind it came from.
MERGE_FACTOR_TARGET = 1.5
TURNS_TARGET = (3, 8)  # median blue turns of a battle
# Win-rate floors: (skill, floor, last level it applies to or None for every level).
RATE_TARGETS = [("casual", 0.9, 3), ("casual", 0.6, None), ("expert", 0.9, None), ("novice", 0.5, 3)]
# The bot ends a battle as a stalemate after 20 turns in a row with no health lost, or when it
# goes past this many turns (blue and red); the summary tells the two apart by the turns.
TURN_CAP = 60


class BadLine(ValueError):
    """A bot line that does not keep the contract; the message says which field."""


def parse_bot_line(text):
    """The bot line as a dict, checked against the contract; raises BadLine naming the fault."""
    try:
        line = json.loads(text)
    except json.JSONDecodeError as e:
        raise BadLine("not JSON (%s): %.200s" % (e, text)) from None
    if not isinstance(line, dict) or line.get("kind") != "bot":
        raise BadLine("not a bot line: %.200s" % text)
    missing = [f for f in BOT_FIELDS if f not in line]
    if missing:
        raise BadLine("bot line without %s: %.200s" % (", ".join(missing), text))
    if line["result"] not in RESULTS:
        raise BadLine("bot line with result %r (want one of %s)" % (line["result"], ", ".join(RESULTS)))
    return line


def bot_lines(trace_text):
    """Every bot line of a trace (JSON lines), and the messages of its error lines. A bot line
    gets the red units its battle's `reach` lines named (no pull reaches them) as 'dead_ends'."""
    bots, errors, reach = [], [], []
    for raw in trace_text.splitlines():
        if not raw.strip():
            continue
        try:
            j = json.loads(raw)
        except json.JSONDecodeError:
            errors.append("trace line that is not JSON: %.200s" % raw)
            continue
        if not isinstance(j, dict):
            continue
        if j.get("kind") == "bot":
            bots.append(dict(parse_bot_line(raw), dead_ends=reach))
            reach = []
        elif j.get("kind") == "reach":
            reach.append("%s (red unit %s)" % (j.get("unit"), j.get("target")))
        elif j.get("kind") == "error":
            errors.append(str(j.get("msg", raw)))
    return bots, errors


def parse_levels(text):
    """'A-B' or 'A' as (A, B) with 1 <= A <= B; raises ValueError with the fix."""
    parts = text.split("-")
    try:
        if len(parts) == 1:
            a = b = int(parts[0])
        elif len(parts) == 2:
            a, b = int(parts[0]), int(parts[1])
        else:
            raise ValueError
    except ValueError:
        raise ValueError("--levels %r: give a level or a range of levels such as 1-12" % text) from None
    if a < 1 or b < a:
        raise ValueError("--levels %r: levels count from 1 and the range must not run backwards (e.g. 3-7)" % text)
    if b > 999:
        raise ValueError("--levels %r: at most level 999" % text)
    return a, b


def parse_skills(text):
    skills = [s.strip() for s in text.split(",") if s.strip()]
    unknown = [s for s in skills if s not in SKILLS]
    if unknown or not skills:
        raise ValueError("--skills %r: unknown skill %s; choose from %s" % (
            text, ", ".join(repr(s) for s in unknown) or "(none given)", ",".join(SKILLS)))
    return [s for s in SKILLS if s in skills]  # the report's order, each once


# ---------------------------------------------------------------- prices and free rooms

def _f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def unit_price(counter):
    """The merge screen's price after `counter` purchases of one kind (base 20, factors 1.4094 for
    purchases 1-4, 1.609375 for 5-9, 1.8 after; single precision, + 0.5 then truncation)."""
    price = 20
    for i in range(counter):
        factor = _f32(1.4094) if i <= 3 else (1.609375 if i <= 8 else _f32(1.8))
        price = int(_f32(_f32(price * factor) + 0.5))
    return price


def _slot(position):
    return tuple(round(float(position.get(k, 0)), 3) for k in ("x", "y", "z"))


def can_buy(level_store, money, next_layout, merge_ids):
    """Whether the next merge phase lets the player buy a group: money for the cheaper of the two
    buy buttons, and a free room in the castle as the next level builds it (the stored towers grown
    by the next blue layout) or two groups that merge into one (a merge frees a room)."""
    price = min(unit_price(level_store.get("BlueArcherCounter", 0)), unit_price(level_store.get("BlueBallistaCounter", 0)))
    if money < price:
        return False
    towers = list(level_store.get("Towers", []))
    held = {_slot(t.get("Position", {})) for t in towers}
    towers += [t for t in next_layout if _slot(t.get("Position", {})) not in held]
    rooms = [t for t in towers if t.get("TowerID", 0) > 0 and t.get("RoomID", 0) > 0]
    if any(t.get("UnitID", 0) < 1 for t in rooms):
        return True
    kinds = [t["UnitID"] for t in rooms]
    return any(kinds.count(k) > 1 and merge_ids.get(k, 0) > 0 for k in set(kinds))


# ---------------------------------------------------------------- the pack

def pack_hash(content_dir):
    """sha256 over the pack's file names and bytes, so a report names the pack it measured."""
    h = hashlib.sha256()
    for root, dirs, files in os.walk(content_dir):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            h.update(os.path.relpath(full, content_dir).encode() + b"\0")
            with open(full, "rb") as f:
                h.update(f.read())
            h.update(b"\0")
    return h.hexdigest()


def _load(content_dir, path):
    with open(os.path.join(content_dir, path)) as f:
        return json.load(f)


def _components(node_json):
    for c in node_json.get("components", []):
        yield c
    for child in node_json.get("children", []):
        yield from _components(child)


class Pack:
    """What the balance run reads of a content pack: the blue group kinds with their merge chains
    and unit values, and the blue layouts by battle index."""

    def __init__(self, content_dir):
        castle = _load(content_dir, "settings/Castle.json")["fields"]
        self.groups = {}  # ID -> dict(merge, units, health, damage)
        for path in castle.get("BlueUnits", []):
            comps = list(_components(_load(content_dir, path)["prefab"]))
            group = next(c["fields"] for c in comps if c["type"] == "UnitGroup")
            unit = next((c["fields"] for c in comps if c["type"] == "UnitObject"), None)
            preset = _load(content_dir, unit["Preset"])["fields"] if unit else {}
            self.groups.setdefault(group["ID"], dict(merge=group.get("MergeID", 0), units=len(group.get("Units", [])),
                                                     health=preset.get("Health", 0), damage=preset.get("Damage", 0)))
        levels = _load(content_dir, "settings/Levels.json")["fields"]
        self.level_count = len(levels.get("Levels", []))
        self.blue_layouts = [_load(content_dir, p)["fields"].get("Towers", []) for p in levels.get("BlueCastles", [])]

    def merge_ids(self):
        return {gid: g["merge"] for gid, g in self.groups.items()}

    def next_layout(self, blue_castle_index):
        if not self.blue_layouts:
            return []
        return self.blue_layouts[min(max(blue_castle_index, 0), len(self.blue_layouts) - 1)]

    def merge_steps(self):
        """Every merge step of the chains: (from ID, to ID, health factor, damage factor, group
        health factor, group damage factor) per unit and for the whole group."""
        steps = []
        for gid, g in sorted(self.groups.items()):
            nxt = self.groups.get(g["merge"])
            if not nxt or not g["health"] or not g["damage"] or not g["units"]:
                continue
            steps.append(dict(source=gid, target=g["merge"], health=nxt["health"] / g["health"],
                              damage=nxt["damage"] / g["damage"],
                              group_health=nxt["health"] * nxt["units"] / (g["health"] * g["units"]),
                              group_damage=nxt["damage"] * nxt["units"] / (g["damage"] * g["units"])))
        return steps


# ---------------------------------------------------------------- the summary

def _median(values):
    return statistics.median(values) if values else None


def _mean(values):
    return round(statistics.fmean(values), 3) if values else None


def _quantile(values, q):
    if not values:
        return None
    s = sorted(values)
    k = (len(s) - 1) * q
    lo = int(k)
    hi = min(lo + 1, len(s) - 1)
    return s[lo] + (s[hi] - s[lo]) * (k - lo)


def summary_row(level, skill, games, errors=0, start_from=None, states=0):
    """The summary entry of one level and skill from its games (bot lines, each with a 'can_buy'
    key after a win when it was worked out)."""
    n = len(games)
    wins = [g for g in games if g["result"] == "win"]
    turns = [g["blue_turns"] for g in games]
    bought = [g["can_buy"] for g in wins if g.get("can_buy") is not None]

    def col(key):
        return [g[key] for g in games]

    return {
        "level": level, "skill": skill, "games": n, "wins": len(wins),
        "win_rate": round(len(wins) / n, 4) if n else None,
        "losses": sum(g["result"] == "lose" for g in games),
        "stalemates": sum(g["result"] == "stalemate" for g in games),
        "stalemates_turn_cap": sum(g["result"] == "stalemate" and g["turns"] > TURN_CAP for g in games),
        "errors": errors,
        "median_turns": _median(turns), "turns_p25": _quantile(turns, 0.25), "turns_p75": _quantile(turns, 0.75),
        "turns_min": min(turns) if turns else None, "turns_max": max(turns) if turns else None,
        "median_all_turns": _median(col("turns")),
        "median_game_seconds": _median(col("game_seconds")),
        "coins_before": _median(col("coins_before")), "coins_after": _median(col("coins_after")),
        "purchases": _mean(col("purchases")), "merges": _mean(col("merges")), "bombs": _mean(col("bombs")),
        "blue_health_lost": _median(col("blue_health_lost")), "red_health_lost": _median(col("red_health_lost")),
        "buy_after_win": round(sum(bought) / len(bought), 4) if bought else None,
        "dead_ends": sorted({d for g in games for d in g.get("dead_ends", [])}),
        "start_from": start_from, "states": states,
        # Seeds of the games worth watching: game k played the stored game of chain (k-1) mod states.
        "stalemate_seeds": sorted(g["seed"] for g in games if g["result"] == "stalemate"),
        "lose_seeds": sorted(g["seed"] for g in games if g["result"] == "lose"),
    }


def _rows(levels, skill):
    return [r for r in levels if r["skill"] == skill and r["games"]]


def _target(name, misses, checked):
    return {"name": name, "met": bool(checked) and not misses,
            "detail": ("missed at " + "; ".join(misses)) if misses else ("met" if checked else "not measured")}


def targets(levels, merge_steps=None):
    """The curve the default pack is tuned to, each as met or missed with where it was missed."""
    out = []

    def rate_target(skill, floor, last):
        rows = [r for r in _rows(levels, skill) if last is None or r["level"] <= last]
        misses = ["level %d %d%%" % (r["level"], round(100 * r["win_rate"])) for r in rows if r["win_rate"] < floor]
        where = "every level" if last is None else "levels 1-%d" % last
        out.append(_target("%s win rate >= %d%% on %s" % (skill, round(100 * floor), where), misses, rows))

    rate_target(*RATE_TARGETS[0])
    rate_target(*RATE_TARGETS[1])
    casual = {r["level"]: r for r in _rows(levels, "casual")}
    drops = ["level %d %d points below level %d" % (lv, round(100 * (casual[lv - 1]["win_rate"] - r["win_rate"])), lv - 1)
             for lv, r in sorted(casual.items()) if lv - 1 in casual and casual[lv - 1]["win_rate"] - r["win_rate"] > 0.25]
    out.append(_target("casual win rate never more than 25 points below the level before", drops, len(casual) > 1))
    for t in RATE_TARGETS[2:]:
        rate_target(*t)
    played = [r for r in levels if r["games"]]
    lo, hi = TURNS_TARGET
    out.append(_target("median battle %d-%d blue turns" % TURNS_TARGET,
                       ["level %d %s %g" % (r["level"], r["skill"], r["median_turns"]) for r in played
                        if not lo <= r["median_turns"] <= hi], played))
    out.append(_target("no stalemate in any game",
                       ["level %d %s %d%s" % (r["level"], r["skill"], r["stalemates"],
                                              " (%d at the turn cap)" % r["stalemates_turn_cap"]
                                              if r.get("stalemates_turn_cap") else "")
                        for r in played if r["stalemates"]], played))
    out.append(_target("no red unit out of every pull's reach",
                       ["level %d %s: %s" % (r["level"], r["skill"], ", ".join(r["dead_ends"])) for r in played
                        if r.get("dead_ends")], played))
    buys = [r for r in _rows(levels, "casual") if r["buy_after_win"] is not None]
    out.append(_target("after a casual win a group can be bought at the next merge phase",
                       ["level %d %d%% of wins" % (r["level"], round(100 * r["buy_after_win"])) for r in buys
                        if r["buy_after_win"] < 1], buys))
    if merge_steps is not None:
        f = MERGE_FACTOR_TARGET
        misses = ["%d->%d health x%.2f damage x%.2f" % (s["source"], s["target"], s["health"], s["damage"])
                  for s in merge_steps if s["health"] < f - 1e-6 or s["damage"] < f - 1e-6]
        misses += ["%d->%d group health x%.2f damage x%.2f" % (s["source"], s["target"], s["group_health"],
                                                               s["group_damage"])
                   for s in merge_steps if s["group_health"] <= 1 or s["group_damage"] <= 1]
        out.append(_target("every merge step: unit health and damage x%.2f or more, the group's totals grow" % f,
                           misses, merge_steps))
    return out
