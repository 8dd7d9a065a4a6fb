#!/usr/bin/env bash
# Compiler and linker launcher for scripts/build_stats.sh: runs the command under GNU time and
# appends "user<TAB>system<TAB>peak KB<TAB>file" to $KF_BUILD_STATS_LOG.
set -uo pipefail
file="link"
prev=""
for a in "$@"; do
  if [ "$prev" = "-c" ]; then file="$a"; fi
  if [ "$prev" = "-o" ] && [ "$file" = "link" ]; then out="$a"; fi
  prev="$a"
done
if [ "$file" = "link" ]; then file="link ${out:-?}"; fi
file=${file#"$(cd "$(dirname "$0")/.." && pwd)/"}
tmp=$(mktemp)
/usr/bin/time -f "%U	%S	%M" -o "$tmp" "$@"
rc=$?
if [ -n "${KF_BUILD_STATS_LOG:-}" ]; then
  printf '%s\t%s\n' "$(cat "$tmp")" "$file" >>"$KF_BUILD_STATS_LOG"
fi
rm -f "$tmp"
exit $rc
