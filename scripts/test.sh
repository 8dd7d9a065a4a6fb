#!/usr/bin/env bash
# Set-up, release build and every test: the command CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
ctest --preset release
# A few seconds of each fuzz target from its seed corpus (about 30 s in all).
./scripts/fuzz_smoke.sh 8
# The generated content must match its generator.
python3 scripts/gen_content.py --check
