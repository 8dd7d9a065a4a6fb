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
# The balance run's scripts against a stand-in game, then a smoke of the run itself: one game per
# level and skill (about 8 s on 15 cores). It fails on a stuck bot, a crash or a broken bot line,
# never on the balance figures.
python3 scripts/balance_test.py
balance_smoke=$(mktemp -d)
python3 scripts/balance.py --games 1 --out "$balance_smoke" 2>"$balance_smoke/log" || { cat "$balance_smoke/log"; exit 1; }
rm -rf "$balance_smoke"
# A few seconds of each fuzz target from its seed corpus (8 s each, after its own build).
./scripts/fuzz_smoke.sh 8
# The generated content must match its generator.
python3 scripts/gen_content.py --check
# The pack's font is the pinned Debian file (scripts/gen_font.py).
python3 scripts/gen_font.py --check
# The browser build, played by touch in headless Chromium.
./scripts/test_web.sh
