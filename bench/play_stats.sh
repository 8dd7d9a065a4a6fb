#!/usr/bin/env bash
# Frame times of the game in a real window, pinned to two cores under Xvfb (software GL): the
# merge phase and a volley in flight, each run RUNS times; prints every run's `--stats` line and
# the median of the averages and of the 95th percentiles. PHASES=1 also prints each run's split
# of the frame into phases (game, draw lists, GL calls, swap, the rest) and that of its slowest
# frames.
#
#   bench/play_stats.sh [KEEPFIRE] [WxH] [RUNS]     e.g. bench/play_stats.sh build/release/keepfire 1080x1920 3
set -euo pipefail
bin=${1:-build/release/keepfire}
size=${2:-1080x1920}
runs=${3:-3}
w=${size%x*}
h=${size#*x}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Level 1 past the tutorial, two rooms of top-kind archers (the battle stories' record).
record='{"LevelNumber":1,"LevelCount":0,"BlueCastleIndex":0,"BlueArcherCounter":0,"BlueBallistaCounter":0,"UsedUnits":[],"AmountBombs":2,"Towers":[{"Position":{"x":0,"y":0,"z":0},"TowerID":1,"RoomID":1,"UnitID":9},{"Position":{"x":-3.5,"y":0,"z":0},"TowerID":2,"RoomID":1,"UnitID":9}],"TutorStep":10}'

# Screen pixels scale with the window; the pull is the battle stories' first volley at 1080x1920.
px() { awk -v v="$1" -v s="$2" -v r="$3" 'BEGIN { printf "%d", v * s / r }'; }
X() { px "$1" "$w" 1080; }
Y() { px "$1" "$h" 1920; }

cat >"$work/merge.txt" <<EOS
at 12 quit
EOS
cat >"$work/volley.txt" <<EOS
at 1 click MergeView.ButtonStart
at 5 press $(X 600) $(Y 900)
at 5.2 move $(X 550) $(Y 850)
at 5.4 move $(X 366) $(Y 666)
at 5.6 release
at 9.5 quit
EOS

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

for phase in merge volley; do
    from=2
    [ "$phase" = volley ] && from=5.7
    avgs=() p95s=()
    for ((i = 1; i <= runs; i++)); do
        d="$work/$phase$i"
        mkdir -p "$d"
        "$bin" prefs set level_data "$record" --data-dir "$d" >/dev/null
        out=$(ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy taskset -c 0,1 \
            xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$bin" play --window "$size" --data-dir "$d" \
            --script "$work/$phase.txt" --stats --stats-from "$from" 2>&1 >/dev/null || true)
        line=$(grep 'stats:' <<<"$out" || true)
        echo "$size $phase run $i: ${line#*stats: }"
        [ -n "${PHASES:-}" ] && echo "    phases: $(sed -n 's/.*phases: //p' <<<"$out")"
        avgs+=("$(sed -n 's/.*avg \([0-9.]*\) ms.*/\1/p' <<<"$line")")
        p95s+=("$(sed -n 's/.*p95 \([0-9.]*\) ms.*/\1/p' <<<"$line")")
    done
    echo "$size $phase median: avg $(printf '%s\n' "${avgs[@]}" | median) ms  p95 $(printf '%s\n' "${p95s[@]}" | median) ms"
done
