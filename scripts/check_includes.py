#!/usr/bin/env python3
"""Keeps the include rule between the game folders (ARCHITECTURE.md, "Include rule").

- A file of a game folder includes another game folder only through that folder's records
  header (`<folder>/<feature>_system.h`) or one of the framework headers of src/core.
- A records header, and every header of its own folder it pulls in (those hold its records
  too), includes only the engine, the framework headers, its own records parts and other
  records headers.
- No game file includes `engine/app/` (the app only reads the registries the game fills) or a
  backend header (those live in src/engine .cpp files).
- src/core is the framework under the features: it includes no feature folder, with one stated
  exception, the game flow (core/game_logic.cpp), which sequences the levels through the level
  records and slots (levels/levels_system.h).
- The pure rules (PURE_RULES, the list in ARCHITECTURE.md) read no global record: no
  `XxxSystem::` accessor, no `Tools::`, no current world.
- src/game is the composition root and may include anything; src/engine includes no game header.

Exits 1 naming each include that breaks the rule (file, line, included header, what to do
instead); exits 0 and prints nothing otherwise. `--root DIR` checks another tree (the tests,
scripts/check_includes_test.py, use it on small fixture trees).
"""
import argparse
import os
import re
import sys

GAME_FOLDERS = ("core", "levels", "castle", "army", "combat", "economy", "screens", "services", "bots")
# Shared by every folder: the feature pattern itself, not any one feature. store_keys.h and
# store_fixes.h are the store's own checks and repairs that every feature with a stored record
# calls (its content check of StoreName, the clamp-and-say of a damaged member).
FRAMEWORK = {
    "core/feature.h", "core/register_feature.h", "core/tools.h", "core/hook_order.h",
    "core/shared_types.h", "core/store_system.h", "core/game_system.h",
    "core/store_keys.h", "core/store_fixes.h",
}
# The one include from src/core into a feature folder, and why: the game flow subscribes to the
# level slots and resets the level record when a level has loaded, and both belong to the levels
# (ARCHITECTURE.md, "Include rule").
CORE_EXCEPTIONS = {("core/game_logic.cpp", "levels/levels_system.h")}
# Rules on plain inputs; each is kept free of global records so its table test is the whole story.
PURE_RULES = (
    "levels/level_index.cpp", "levels/level_state_rules.cpp", "army/merge_rules.cpp", "economy/unit_prices.cpp",
    "economy/wallet_save_load_rules.cpp", "levels/level_store_rules.cpp",
    "services/joystick_math.cpp", "services/camera_framing.cpp", "combat/aim_dots_hud.cpp", "services/sound_rules.cpp",
    "services/vibration_rules.cpp", "castle/tower_slots.cpp", "castle/castle_logic_rules.cpp",
    "combat/bullets_rules.cpp", "combat/aim_camera_rules.cpp", "combat/aim_math.cpp",
    "army/units_animation_rules.cpp", "screens/battle_rules.cpp", "screens/victory_defeat_rules.cpp",
    "screens/castle_progress.cpp", "screens/screen_text.cpp", "screens/unit_card.cpp",
    "screens/retry_rules.cpp", "screens/safe_area_rules.cpp", "services/sound_cue_rules.cpp",
    "services/camera_shake_rules.cpp", "screens/wallet_ui_rules.cpp", "bots/bot_rules.cpp",
    "bots/reach_rules.cpp", "bots/volley_rules.cpp",
)
GLOBAL_READ = re.compile(r"\b\w+System::(Data|Settings|Events|Instance)\b|\bTools::|\bWorld::Current\b|\bRandom::")

# Backend libraries stay behind src/engine: a game file naming one of these is refused.
BACKEND_PREFIXES = ("SDL", "GL/", "GLES", "EGL/", "AL/", "btBullet", "BulletCollision/",
                    "BulletDynamics/", "LinearMath/", "sqlite3", "png.h", "sndfile")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def is_records(path):
    return os.path.basename(path).endswith("_system.h")


def folder_of(path):
    return path.split("/", 1)[0] if "/" in path else ""


def scan(src):
    """Maps each game file (path relative to src) to its includes [(line, quote, header)]."""
    files = {}
    for folder in GAME_FOLDERS + ("game",):
        base = os.path.join(src, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, src).replace(os.sep, "/")
                incs = []
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            incs.append((number, m.group(1), m.group(2)))
                files[rel] = incs
    return files


def records_parts(files):
    """Records headers and the headers of their own folder they pull in, transitively."""
    parts = {f for f in files if is_records(f)}
    todo = list(parts)
    while todo:
        f = todo.pop()
        for _, quote, inc in files.get(f, ()):
            if quote == '"' and folder_of(inc) == folder_of(f) and inc in files and inc not in parts:
                parts.add(inc)
                todo.append(inc)
    return parts


def records_hint(inc, files):
    folder = folder_of(inc)
    heads = sorted(f for f in files if folder_of(f) == folder and is_records(f))
    names = ", ".join(heads) if heads else f"a {folder}/<feature>_system.h"
    return names


def check(src, whole_tree=True):
    files = scan(src)
    parts = records_parts(files)
    problems = []
    for path in sorted(files):
        folder = folder_of(path)
        for line, quote, inc in files[path]:
            shown = f"<{inc}>" if quote == "<" else f'"{inc}"'
            where = f"src/{path}:{line}: includes {shown}"
            if quote == "<":
                if folder != "game" and inc.startswith(BACKEND_PREFIXES):
                    problems.append(f"{where}: a backend header in game code; reach it through "
                                    f"an engine/ interface")
                continue
            if folder == "game":
                continue
            target = folder_of(inc)
            if inc.startswith("engine/app/"):
                problems.append(f"{where}: game code never includes engine/app; put what the "
                                f"app reads in an engine/core or engine/content registry")
                continue
            if target not in GAME_FOLDERS or target == folder:
                continue
            if folder == "core":
                if (path, inc) not in CORE_EXCEPTIONS:
                    problems.append(f"{where}: src/core is the framework under the features and "
                                    f"includes none of them; let the feature subscribe to a core "
                                    f"slot or read a core record instead")
                continue
            if inc in FRAMEWORK:
                continue
            if not is_records(inc):
                problems.append(
                    f"{where}: another folder's {'records' if path in parts else 'logic'} "
                    f"may only be reached through its records header; expose what is needed "
                    f"there (a Data field, an Events slot or a rule declared in "
                    f"{records_hint(inc, files)}) and include that")
        # Within its own folder a records part may pull in only records parts; that holds by
        # construction (records_parts follows them), so only the cross-folder check remains.
    engine = os.path.join(src, "engine")
    for dirpath, _, names in os.walk(engine):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) == '"' and folder_of(m.group(2)) in GAME_FOLDERS + ("game",):
                        problems.append(f'src/{rel}:{number}: includes "{m.group(2)}": the engine is '
                                        f'under the game and includes none of it; let the game fill '
                                        f'an engine registry or slot instead')
    for rule in PURE_RULES:
        full = os.path.join(src, rule)
        if not os.path.isfile(full):
            if whole_tree:
                problems.append(f"src/{rule}: listed as a pure rule but missing; update PURE_RULES "
                                f"and ARCHITECTURE.md together")
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                code = line.split("//", 1)[0]
                m = GLOBAL_READ.search(code)
                if m:
                    problems.append(f"src/{rule}:{number}: a pure rule reads {m.group(0)}; take the "
                                    f"value as a parameter and let the component adapter pass it")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=None,
                    help="a source tree to check (default: src/ of this checkout); a tree given "
                         "here may lack the listed pure rules (a fixture holds only its case)")
    args = ap.parse_args()
    whole_tree = args.root is None
    if whole_tree:
        args.root = os.path.join(here, "..", "src")
    if not os.path.isdir(args.root):
        print(f"check_includes: no source tree at {args.root}; pass --root DIR", file=sys.stderr)
        return 2
    problems = check(args.root, whole_tree)
    for p in problems:
        print(p)
    if problems:
        print(f"check_includes: {len(problems)} include(s) break the rule between game folders "
              f"(ARCHITECTURE.md, \"Include rule\")", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
