#!/usr/bin/env bash
# Plays a short merge-phase story (buy an archer, start the battle) headless with an installed
# keepfire, from a folder of its own, and checks the trace, the screenshot and which content
# pack and font the run used.
#
#   play_story.sh EXE PACK [FONT]
# EXE: the installed program; PACK: the content folder it must report (installed); FONT: where
# the UI font must come from, "pack" (default) or "fontconfig".
set -euo pipefail
exe=$(realpath "$1") pack=$(realpath -m "$2") font=${3:-pack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > story.txt <<'STORY'
at 1 print WalletData.Money
at 1.2 click MergeView.ButtonAddUnit
at 1.5 print WalletData.Money
at 1.5 print LevelsData.BlueArcherCounter
at 1.6 click MergeView.ButtonStart
at 2.5 quit
STORY
# The screenshot opens the renderer, which loads the UI font: the run names it at info level.
set +e
ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy timeout -k 5 60 "$exe" run --headless --script story.txt \
  --trace trace.jsonl --trace-events --screen 540x960 --screenshot 1:merge.png --log-level info 2>err.txt
code=$?
set -e
fail() { echo "FAIL: $*"; echo "--- stderr:"; cat err.txt; exit 1; }
[ "$code" -eq 0 ] || fail "exit $code from $exe"
grep -qF "[info] content pack: $pack (installed)" err.txt || fail "the run did not use $pack"
if [ "$font" = pack ]; then
  grep -q "(fontconfig)" err.txt && fail "the UI font did not come from the pack"
else
  grep -q "using .* (fontconfig)" err.txt || fail "no fontconfig fallback reported"
fi
grep -q "text: " err.txt && [ "$font" = pack ] && fail "a font problem was reported"
[ "$(head -c 4 merge.png | od -An -c | tr -d ' ')" = "211PNG" ] || fail "no screenshot written"
python3 - trace.jsonl <<'PY' || fail "the trace does not tell the story"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
prints = [(l["path"], l["value"]) for l in lines if l["kind"] == "print"]
want = [("WalletData.Money", 30.0), ("WalletData.Money", 10.0), ("LevelsData.BlueArcherCounter", 1)]
assert prints == want, prints
starts = [l for l in lines if l["kind"] == "event" and l["name"] == "LevelsEvents.LevelStart"]
assert len(starts) == 1, starts
assert any(l["kind"] == "sound" and l["preset"] == "Buy" for l in lines), "no Buy sound"
PY
echo "ok: $exe played the story from $work with $pack (font: $font)"
