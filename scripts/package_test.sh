#!/usr/bin/env bash
# Builds the DEB and the TGZ with cpack from a built tree and checks that each one's game runs
# from another folder: the DEB unpacked into a scratch root (dpkg -x, no root needed, nothing
# installed on the machine), the TGZ unpacked and moved; each plays a short headless story
# (tests/package/play_story.sh) and must use the content pack it carries.
#
#   scripts/package_test.sh [BUILD_DIR]     (default build/release, after its build)
# KF_PACKAGE_OUT=DIR keeps the packages there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/release}" && pwd)
story=$PWD/tests/package/play_story.sh
id=org.keepfire.keepfire
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start=$(date +%s%N)
# Without these the DEB has no dependency list (cpack needs `file` and dpkg-shlibdeps for it).
for tool in file:file dpkg-shlibdeps:dpkg-dev; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "SKIP: ${tool%%:*} is not installed (apt-get install ${tool##*:}; scripts/setup.sh installs it)"
    exit 77
  fi
done

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/*.deb)
tgz=$(ls "$tmp"/out/*.tar.gz)
echo "== packages"
for f in "$deb" "$tgz"; do printf '%s  %s bytes\n' "$(basename "$f")" "$(stat -c %s "$f")"; done
echo "== DEB control"
dpkg-deb --field "$deb" Package Version Architecture Section Installed-Size Depends

echo "== DEB in a scratch root"
dpkg -x "$deb" "$tmp/root"
for f in usr/bin/keepfire usr/share/keepfire/content/scenes/Game.json usr/share/keepfire/content/fonts/DejaVuSans.ttf \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/$id.png usr/share/doc/keepfire/LICENSE; do
  [ -f "$tmp/root/$f" ] || { echo "FAIL: the DEB has no /$f"; exit 1; }
done
"$story" "$tmp/root/usr/bin/keepfire" "$tmp/root/usr/share/keepfire/content"
if command -v appstreamcli >/dev/null && command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tmp/root/usr/share/applications/$id.desktop"
  appstreamcli validate-tree --no-net "$tmp/root/usr"
fi

echo "== TGZ unpacked and moved"
mkdir "$tmp/tgz" "$tmp/elsewhere"
tar -xzf "$tgz" -C "$tmp/tgz"
top=$(ls "$tmp/tgz")
mv "$tmp/tgz/$top" "$tmp/elsewhere/game"
"$story" "$tmp/elsewhere/game/bin/keepfire" "$tmp/elsewhere/game/share/keepfire/content"

if [ -n "${KF_PACKAGE_OUT:-}" ]; then
  mkdir -p "$KF_PACKAGE_OUT"
  cp "$deb" "$tgz" "$KF_PACKAGE_OUT"/
fi
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "ok: both packages run from another folder ($((ms / 1000)).$((ms % 1000 / 100)) s)"
