#!/usr/bin/env bash
# Wall time of bot games: for each skill, a chain of GAMES one-level games on one stored game
# (each continues where the one before left off, as a player's sittings would), one process at a
# time; prints each skill's median and largest wall time per game, and the levels reached.
#
#   bench/bot_games.sh [KEEPFIRE] [GAMES] [SKILLS]     e.g. bench/bot_games.sh build/release/keepfire 20 casual,expert
set -euo pipefail
bin=${1:-build/release/keepfire}
games=${2:-20}
skills=${3:-novice,casual,expert}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for skill in ${skills//,/ }; do
  data="$work/$skill"
  mkdir -p "$data"
  times=()
  last=""
  for ((g = 1; g <= games; g++)); do
    start=$(date +%s.%N)
    last=$("$bin" run --headless --bot "$skill" --seed "$g" --data-dir "$data")
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  done
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  median=$(printf '%s\n' "$sorted" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  largest=$(printf '%s\n' "$sorted" | tail -1)
  level=$(printf '%s\n' "$last" | sed -n 's/.*"level":\([0-9]*\).*"result":"\([a-z]*\)".*/level \1 \2/p')
  echo "$skill: $games games, median ${median} s, largest ${largest} s per game; last game: $level"
done
