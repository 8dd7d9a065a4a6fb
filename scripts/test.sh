#!/usr/bin/env bash
# Set-up, release build and every test: the command CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
# KF_JOBS: parallel compile jobs (default: every core; lower it on a shared machine).
export KF_JOBS=${KF_JOBS:-$(nproc)}
./scripts/setup.sh
# The include rule between the game folders (ARCHITECTURE.md, "Include rule"): before the build, which it does not need.
python3 scripts/check_includes_test.py
python3 scripts/check_includes.py
cmake --preset release >/dev/null
cmake --build --preset release -j"$KF_JOBS"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
ctest --preset release
# A few seconds of each fuzz target from its seed corpus (8 s each, after its own build).
./scripts/fuzz_smoke.sh 8
# The generated content must match its generator.
python3 scripts/gen_content.py --check
# The pack's font is the pinned Debian file (scripts/gen_font.py).
python3 scripts/gen_font.py --check
