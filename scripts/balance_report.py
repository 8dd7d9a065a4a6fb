"""The balance run's report: report.html with its plots (PNG files beside it), from the summary.

Plots use Debian's python3-matplotlib (scripts/setup.sh installs it). When the python3 that runs
this is not Debian's own (a pyenv shim, say), Debian's package folder is tried as well, as the
package is built for the same Python minor version.
"""
import html
import os
import sys

try:
    import matplotlib
except ImportError:
    DEBIAN = "/usr/lib/python3/dist-packages"
    if not os.path.isdir(DEBIAN) or DEBIAN in sys.path:
        raise
    sys.path.append(DEBIAN)
    import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

import balance_stats as stats  # noqa: E402

COLORS = {"novice": "#d95f02", "casual": "#1b9e77", "expert": "#7570b3"}


def _series(levels, skill, key):
    rows = [r for r in levels if r["skill"] == skill and r["games"] and r.get(key) is not None]
    return [r["level"] for r in rows], [r[key] for r in rows], rows


def _skills(levels):
    seen = []
    for r in levels:
        if r["skill"] not in seen:
            seen.append(r["skill"])
    return seen


def _finish(fig, ax, levels, path, ylabel, title, legend=None):
    ax.set_xlabel("level")
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.set_xticks(sorted({r["level"] for r in levels}))
    ax.grid(alpha=0.3)
    ax.legend(**(legend or {}))
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def plot_win_rate(levels, path):
    fig, ax = plt.subplots(figsize=(8, 4.2))
    for skill in _skills(levels):
        x, y, _ = _series(levels, skill, "win_rate")
        ax.plot(x, [100 * v for v in y], "o-", color=COLORS.get(skill), label=skill)
    all_levels = sorted({r["level"] for r in levels})
    if all_levels:
        for skill, floor, upto in stats.RATE_TARGETS:
            xs = [lv for lv in all_levels if upto is None or lv <= upto]
            if xs:
                ax.hlines(100 * floor, xs[0] - 0.3, xs[-1] + 0.3, colors=COLORS.get(skill), linestyles="dashed",
                          linewidth=1)
    ax.set_ylim(-3, 103)
    _finish(fig, ax, levels, path, "win rate %", "Win rate per level (dashed: the targets of each skill)")


def plot_turns(levels, path):
    fig, ax = plt.subplots(figsize=(8, 4.2))
    skills = _skills(levels)
    for i, skill in enumerate(skills):
        x, y, rows = _series(levels, skill, "median_turns")
        off = (i - (len(skills) - 1) / 2) * 0.18
        lo = [m - r["turns_p25"] for m, r in zip(y, rows)]
        hi = [r["turns_p75"] - m for m, r in zip(y, rows)]
        ax.errorbar([v + off for v in x], y, yerr=[lo, hi], fmt="o", color=COLORS.get(skill), capsize=3, label=skill)
        ax.scatter([v + off for v in x], [r["turns_max"] for r in rows], marker="_", color=COLORS.get(skill))
    ax.axhspan(*stats.TURNS_TARGET, color="#cccccc", alpha=0.35, label="target %d-%d" % stats.TURNS_TARGET)
    _finish(fig, ax, levels, path, "blue turns per battle", "Blue turns: median, quartiles (bars) and longest battle (dash)")


def plot_coins(levels, path):
    fig, ax = plt.subplots(figsize=(8, 4.2))
    for skill in _skills(levels):
        x, before, _ = _series(levels, skill, "coins_before")
        x2, after, _ = _series(levels, skill, "coins_after")
        ax.plot(x, before, "o--", color=COLORS.get(skill), label=skill + " before", alpha=0.7)
        ax.plot(x2, after, "s-", color=COLORS.get(skill), label=skill + " after")
    ax.set_yscale("symlog", linthresh=10)
    _finish(fig, ax, levels, path, "coins (median)", "Coins at the start of the level and after its battle",
            legend=dict(fontsize=8, ncol=2))


COLUMNS = [("level", "level"), ("skill", "skill"), ("games", "games"), ("win_rate", "win %"),
           ("stalemates", "stalemates"), ("errors", "failed"), ("median_turns", "blue turns"),
           ("turns_p25", "p25"), ("turns_p75", "p75"), ("turns_max", "max"),
           ("median_game_seconds", "game s"), ("coins_before", "coins before"), ("coins_after", "coins after"),
           ("purchases", "buys"), ("merges", "merges"), ("bombs", "bombs"),
           ("blue_health_lost", "blue hp lost"), ("red_health_lost", "red hp lost"),
           ("buy_after_win", "can buy after win %"), ("start_from", "stored game of"),
           ("dead_ends", "red units no pull reaches")]


def _cell(key, value):
    if value is None:
        return "-"
    if isinstance(value, list):
        return ", ".join(str(v) for v in value) or "-"
    if key in ("win_rate", "buy_after_win"):
        return "%d" % round(100 * value)
    if isinstance(value, float):
        return ("%.1f" % value).rstrip("0").rstrip(".")
    return str(value)


def write_report(out, summary, merge_steps, timing):
    """Writes out/report.html and its PNG plots."""
    levels = summary["levels"]
    plots = [("win_rate.png", plot_win_rate), ("turns.png", plot_turns), ("coins.png", plot_coins)]
    for name, fn in plots:
        fn(levels, os.path.join(out, name))
    e = html.escape
    rows = "\n".join("<tr>" + "".join("<td>%s</td>" % e(_cell(k, r.get(k))) for k, _ in COLUMNS) + "</tr>"
                     for r in levels)
    targets = "\n".join('<li class="%s"><b>%s</b> %s: %s</li>' % ("met" if t["met"] else "missed",
                                                                 "met" if t["met"] else "MISSED", e(t["name"]),
                                                                 e(t["detail"])) for t in summary["targets"])
    steps = "\n".join("<tr><td>%d &rarr; %d</td><td>x%.2f</td><td>x%.2f</td><td>x%.2f</td><td>x%.2f</td></tr>" % (
        s["source"], s["target"], s["health"], s["damage"], s["group_health"], s["group_damage"]) for s in merge_steps)
    chains = "\n".join("<li>%s: %s</li>" % (e(skill), e(", ".join(
        "chain %d reached level %d in %d games%s" % (c["chain"], c["reached"], c["games"],
                                                     " (%s)" % c["stopped"] if c["stopped"] else "")
        for c in cs))) for skill, cs in summary["chain_outcomes"].items())
    page = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Keepfire balance report</title>
<style>
body {{ font-family: sans-serif; margin: 2em; max-width: 80em; }}
table {{ border-collapse: collapse; font-size: 0.85em; }}
td, th {{ border: 1px solid #bbb; padding: 2px 6px; text-align: right; }}
li.met {{ color: #176; }} li.missed {{ color: #b00; }}
code {{ background: #eee; padding: 1px 4px; }}
</style></head><body>
<h1>Keepfire balance report</h1>
<p>Command: <code>{command}</code><br>Pack hash: <code>{pack}</code><br>
{games} games per level and skill (seeds 1..{games}); stored games from {chains} chains per skill, a level retried
up to {tries} games. Wall time: {total} s ({chain_s} s stored games, {games_s} s for {played} games on {jobs} jobs).</p>
<h2>Targets</h2><ul>{targets}</ul>
<h2>Win rate</h2><img src="win_rate.png" alt="win rate per level">
<h2>Turns</h2><img src="turns.png" alt="blue turns per level">
<h2>Coins</h2><img src="coins.png" alt="coins per level">
<h2>Table</h2>
<table><tr>{head}</tr>
{rows}
</table>
<h2>Merge steps of the pack</h2>
<p>Per unit (the card's health and damage) and for the whole group.</p>
<table><tr><th>kinds</th><th>unit health</th><th>unit damage</th><th>group health</th><th>group damage</th></tr>
{steps}
</table>
<h2>Stored-game chains</h2><ul>{chain_list}</ul>
</body></html>
""".format(command=e(" ".join(summary["command"])), pack=e(summary["pack_hash"]), games=summary["games"],
           chains=summary["chains"], tries=summary["tries"], total=timing["total_seconds"],
           chain_s=timing["chains_seconds"], games_s=timing["games_seconds"], played=timing["games_played"],
           jobs=timing["jobs"], targets=targets, head="".join("<th>%s</th>" % e(h) for _, h in COLUMNS), rows=rows,
           steps=steps, chain_list=chains)
    with open(os.path.join(out, "report.html"), "w") as f:
        f.write(page)
