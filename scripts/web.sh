#!/usr/bin/env bash
# The browser build: the libraries (scripts/web_deps.sh, cached), the game with emscripten, the
# page in build/web/ (index.html, keepfire.js, keepfire.wasm, keepfire.data), then serves that
# folder on 127.0.0.1 (a static folder: any web server serves it the same way).
#
#   ./scripts/web.sh [--port P] [--no-serve]        (default port 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }; port=$2; shift 2 ;;
    --no-serve) serve=0; shift ;;
    *) echo "web.sh: unknown option '$1' (use --port P or --no-serve)" >&2; exit 2 ;;
  esac
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port '$port' is not a number" >&2; exit 2 ;; esac

./scripts/setup.sh  # cmake, ninja and the header-only libraries the web build shares
deps=$(./scripts/web_deps.sh)
export NODE_PATH=/usr/share/nodejs  # Debian's emcc finds its JavaScript modules there
# KF_JOBS: parallel compile jobs (default: every core, as scripts/test.sh).
jobs=${KF_JOBS:-$(nproc)}
cmake --preset web -DKF_WEB_DEPS="$deps" >/dev/null
cmake --build --preset web -j"$jobs"

out=build/web
rm -rf "$out"
mkdir -p "$out"
cp build/web-build/keepfire.html "$out/index.html"
cp build/web-build/keepfire.js build/web-build/keepfire.wasm build/web-build/keepfire.data "$out/"
echo "web.sh: the page is in $out/"
if [ "$serve" = 1 ]; then
  echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
