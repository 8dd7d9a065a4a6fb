#!/usr/bin/env bash
# The launcher and AppStream files as the desktop's tools read them, the icon they name (a
# 256 x 256 PNG) and the licence the metainfo states (the one in LICENSE).
#
#   desktop_files_test.sh SOURCE_DIR
# Exit 77 (ctest: skipped) when desktop-file-validate or appstreamcli is missing.
set -euo pipefail
src=$1
id=org.keepfire.keepfire
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "SKIP: ${tool%%:*} is not installed (apt-get install ${tool##*:}; scripts/setup.sh installs it)"
    exit 77
  fi
done
desktop-file-validate "$src/dist/$id.desktop"
appstreamcli validate --no-net --pedantic "$src/dist/$id.metainfo.xml"
python3 - "$src" "$id" <<'PY'
import struct, sys, xml.etree.ElementTree as ET
src, app = sys.argv[1], sys.argv[2]
with open(src + "/content/ui/app_icon.png", "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "the icon is not a PNG"
size = struct.unpack(">II", head[16:24])
assert size == (256, 256), "the icon is %dx%d, the launcher's folder is 256x256" % size
meta = ET.parse(src + "/dist/%s.metainfo.xml" % app).getroot()
licence = meta.findtext("project_license")
with open(src + "/LICENSE") as f:
    first = f.readline().strip()
assert first == licence + " License", "metainfo says %s, LICENSE starts %r" % (licence, first)
desktop = dict(l.strip().split("=", 1) for l in open(src + "/dist/%s.desktop" % app) if "=" in l)
assert desktop["Icon"] == app and meta.findtext("launchable") == app + ".desktop", "the names disagree"
assert desktop["Exec"].split()[0] == meta.find("provides/binary").text == "keepfire"
PY
echo "ok: launcher, metainfo, icon and licence agree"
