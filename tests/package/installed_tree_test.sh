#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, the prefix moved to another folder, and the moved game
# playing a story from a third folder: it finds its content beside itself, not in the build or
# source tree. Then the same without the pack's font: fontconfig's is used. The installed
# launcher and metainfo are validated where the tools are installed.
#
#   installed_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
id=org.keepfire.keepfire
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/first" >/dev/null
mkdir -p "$tmp/moved"
mv "$tmp/first" "$tmp/moved/keepfire"
root=$tmp/moved/keepfire
for f in bin/keepfire share/keepfire/content/scenes/Game.json share/keepfire/content/fonts/DejaVuSans.ttf \
         share/keepfire/content/fonts/LICENSE share/keepfire/content/ui/app_icon.png \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/256x256/apps/$id.png share/doc/keepfire/LICENSE; do
  [ -f "$root/$f" ] || { echo "FAIL: the install has no $f"; exit 1; }
done
[ ! -e "$root/share/keepfire/content/README.md" ] || { echo "FAIL: the designers' README was installed"; exit 1; }
"$here/play_story.sh" "$root/bin/keepfire" "$root/share/keepfire/content"
rm "$root/share/keepfire/content/fonts/DejaVuSans.ttf"
"$here/play_story.sh" "$root/bin/keepfire" "$root/share/keepfire/content" fontconfig
if command -v appstreamcli >/dev/null && command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/$id.desktop"
  # The whole tree: the metainfo, the launcher it names and the icon the launcher names.
  appstreamcli validate-tree --no-net "$root"
else
  echo "note: desktop-file-validate or appstreamcli missing (desktop-file-utils, appstream): the installed files were not validated"
fi
echo "ok: the installed tree runs after a move"
