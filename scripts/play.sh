#!/usr/bin/env bash
# Set-up, release build, then the game in a window. Extra arguments go to `keepfire play`.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target keepfire
exec ./build/release/keepfire play "$@"
