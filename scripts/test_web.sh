#!/usr/bin/env bash
# The browser build and its test in headless Chromium (scripts/web_test.py). The libraries are
# built once into the cache (scripts/web_deps.sh) and reused; the first run builds them.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web.sh --no-serve
# Debian's Python: the DevTools client is its python3-websocket package.
/usr/bin/python3 scripts/web_test.py
