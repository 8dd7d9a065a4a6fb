#!/usr/bin/env bash
# A short fuzz run of every libFuzzer target, starting from its seed corpus in fuzz/corpus/:
# seconds per target, enough to catch a crash near the seeds on every change. New inputs go to a
# scratch folder, never into the committed corpus; a crashing input is kept under the build
# folder and named in the failure.
#
# Every fuzz/fuzz_*.cpp is a target. Only the targets and the libraries they link are built (the
# `fuzz_targets` target: no app, tests or benchmarks), with clang-14 and its sanitizers.
#
#   scripts/fuzz_smoke.sh [SECONDS_PER_TARGET]     (default 8; KF_FUZZ_BUILD: build folder,
#                                                  KF_JOBS: compile jobs, default every core)
set -euo pipefail
cd "$(dirname "$0")/.."
per_target=${1:-8}
build=${KF_FUZZ_BUILD:-build/fuzz}
targets=()
for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
      -DCMAKE_CXX_COMPILER=clang++-14 -DKF_BUILD_FUZZ=ON -DKF_BUILD_TESTS=OFF -DKF_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${KF_JOBS:-$(nproc)}" --target fuzz_targets

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t"
  extra=()
  if [ -f "fuzz/$t.dict" ]; then extra+=("-dict=fuzz/$t.dict"); fi
  # -timeout: one input taking this long is a hang; -rss_limit_mb: a blow-up, not a slow leak.
  if ! "$build/$t" "${extra[@]}" -max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$t-" -print_final_stats=1 "$scratch/$t" "fuzz/corpus/$t" \
        >"$scratch/$t.log" 2>&1; then
    tail -40 "$scratch/$t.log" >&2
    echo "fuzz_smoke: $t failed; the input is under $artifacts" >&2
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_smoke: $t: $runs inputs in ${per_target} s, no failure"
done
