#!/usr/bin/env bash
# `keepfire play` in a virtual X display: the window's _NET_WM_ICON (what the desktop shows in
# the title bar and the task switcher) holds the content pack's ui/app_icon.png, pixel for pixel,
# and its WM_CLASS names the launcher (org.keepfire.keepfire.desktop), so a dock matches them.
#
#   window_icon_test.sh EXE PACK
# Exit 77 (ctest: skipped) when xvfb-run or xprop is missing.
set -euo pipefail
exe=$(realpath "$1") pack=$(realpath -m "$2")
for tool in xvfb-run:xvfb xprop:x11-utils; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "SKIP: ${tool%%:*} is not installed (apt-get install ${tool##*:}; scripts/setup.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Long enough to be read; the script ends the game (exit 0) however long the reading took.
echo "at 20 quit" > quit.txt
cat > read_icon.sh <<'SH'
exe=$1
"$exe" play --script quit.txt --data-dir data --window 200x300 2>err.txt &
pid=$!
for i in $(seq 100); do
  if xprop -name Keepfire -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null | grep -q "= 256, 256"; then
    # -len: the whole property, 2 + 256 x 256 words that xprop counts as 8 bytes each (a long);
    # it reads less by default.
    xprop -len 600000 -name Keepfire -notype -f _NET_WM_ICON 32c _NET_WM_ICON > icon.txt
    xprop -name Keepfire -notype WM_CLASS > class.txt
    break
  fi
  sleep 0.1
done
kill -TERM "$pid"  # play ends on SIGTERM like a closed window
wait "$pid"
SH
ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy timeout -k 5 60 xvfb-run -a sh read_icon.sh "$exe" \
  || { echo "FAIL: the game did not end cleanly"; cat err.txt; exit 1; }
[ -s icon.txt ] || { echo "FAIL: the window never got a 256x256 icon"; cat err.txt; exit 1; }
grep -qF 'WM_CLASS = "org.keepfire.keepfire", "org.keepfire.keepfire"' class.txt \
  || { echo "FAIL: the window's class is not the launcher's name:"; cat class.txt; exit 1; }
python3 - icon.txt "$pack/ui/app_icon.png" <<'PY'
import struct, sys, zlib
words = [int(w) for w in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
w, h, argb = words[0], words[1], words[2:]
data = open(sys.argv[2], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat, size = 8, b"", None
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        size = struct.unpack(">II", body[:8])
        assert body[8:10] == b"\x08\x06", "gen_icon writes 8-bit RGBA"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
pw, ph = size
assert (w, h) == (pw, ph) and len(argb) == w * h, (w, h, len(argb))
stride = pw * 4 + 1
for y in range(ph):
    assert raw[y * stride] == 0, "gen_icon writes unfiltered rows"
    row = raw[y * stride + 1:(y + 1) * stride]
    for x in range(pw):
        r, g, b, a = row[x * 4:x * 4 + 4]
        want = a << 24 | r << 16 | g << 8 | b
        assert argb[y * pw + x] == want, "pixel %d,%d: window 0x%08x, picture 0x%08x" % (x, y, argb[y * pw + x], want)
PY
echo "ok: the window's icon is $pack/ui/app_icon.png"
