#!/usr/bin/env bash
# Build cost, measured like a benchmark: a clean release build in a scratch folder, each
# compile and link timed by a launcher, then the totals and the ten slowest files.
#
#   scripts/build_stats.sh [BUILD_DIR]     (default build/stats; KF_JOBS: jobs, default every core)
#
# CPU seconds are user + system of every compiler and linker process: unlike the wall time they
# hardly move when the machine is shared, so they are the figure to compare between changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/stats}
jobs=${KF_JOBS:-$(nproc)}
log="$build/compile_times.tsv"
rm -rf "$build"
mkdir -p "$build"
: >"$log"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/build_stats_launch.sh" \
      -DCMAKE_CXX_LINKER_LAUNCHER="$PWD/scripts/build_stats_launch.sh" >/dev/null
start=$(date +%s.%N)
KF_BUILD_STATS_LOG="$PWD/$log" cmake --build "$build" -j"$jobs" >/dev/null
end=$(date +%s.%N)
python3 - "$log" "$start" "$end" "$jobs" <<'PY'
import sys
log, start, end, jobs = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
rows = []
for line in open(log):
    parts = line.rstrip("\n").split("\t")
    if len(parts) == 4:
        rows.append((float(parts[0]), float(parts[1]), int(parts[2]), parts[3]))
cpu = sum(r[0] + r[1] for r in rows)
tests = sum(r[0] + r[1] for r in rows if r[3].startswith("tests/"))
print(f"clean release build: {cpu:.0f} CPU-s in {len(rows)} steps, {end - start:.0f} s wall on {jobs} jobs")
print(f"  test files: {tests:.0f} CPU-s ({100 * tests / cpu if cpu else 0:.0f} %)")
print(f"  largest peak memory: {max(r[2] for r in rows) / 1024:.0f} MB" if rows else "")
print("ten slowest steps (CPU-s, peak MB, file):")
for u, s, m, f in sorted(rows, key=lambda r: -(r[0] + r[1]))[:10]:
    print(f"  {u + s:7.1f}  {m / 1024:6.0f}  {f}")
PY
