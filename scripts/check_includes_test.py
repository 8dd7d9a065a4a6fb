#!/usr/bin/env python3
"""Cases of the include rule on small trees: what check_includes.py refuses and what it allows."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")


def run(files):
    """Runs the checker on a tree holding `files` ({path under src: text}); (exit code, output)."""
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        r = subprocess.run([sys.executable, SCRIPT, "--root", src], capture_output=True, text=True)
        return r.returncode, r.stdout


BASE = {
    "castle/castle_system.h": '#include "castle/castle_layout.h"\n#include "core/feature.h"\n',
    "castle/castle_layout.h": '#include "engine/core/math.h"\n',
    "castle/bomb.h": '#include "core/feature.h"\n',
    "levels/levels_system.h": '#include "castle/castle_system.h"\n',
    "levels/level_loader.cpp": '#include "levels/levels_system.h"\n#include "core/tools.h"\n',
}


class IncludeRule(unittest.TestCase):
    def test_a_tree_that_keeps_the_rule_passes(self):
        code, out = run(BASE)
        self.assertEqual((code, out), (0, ""))

    def test_refused_includes_are_named_with_file_line_and_the_way_out(self):
        cases = [
            # logic reaching a header of another folder that is not its records header
            ("levels/level_loader.cpp", '#include "levels/levels_system.h"\n#include "castle/bomb.h"\n',
             'src/levels/level_loader.cpp:2: includes "castle/bomb.h"', "castle/castle_system.h"),
            # a records header reaching another folder's records part directly
            ("levels/levels_system.h", '#include "castle/castle_layout.h"\n',
             'src/levels/levels_system.h:1: includes "castle/castle_layout.h"', "records header"),
            # a header of the folder pulled in by its records header is held to the same rule
            ("levels/levels_system.h", '#include "levels/level_store.h"\n',
             'src/levels/level_store.h:1: includes "castle/bomb.h"', "records"),
            # core includes no feature
            ("core/store_logic.cpp", '#include "castle/castle_system.h"\n',
             'src/core/store_logic.cpp:1: includes "castle/castle_system.h"', "core slot"),
            # a backend header in game code
            ("castle/bomb.cpp", "#include <SDL2/SDL.h>\n", "src/castle/bomb.cpp:1: includes <SDL2/SDL.h>",
             "engine/"),
            ("screens/x.cpp", '#include "engine/app/app.h"\n', 'src/screens/x.cpp:1: includes "engine/app/app.h"',
             "registry"),
            # the engine reaching up into the game
            ("engine/core/world.cpp", '#include "core/tools.h"\n',
             'src/engine/core/world.cpp:1: includes "core/tools.h"', "registry"),
            # a pure rule reading a global record
            ("levels/level_index.cpp", "int F() { return LevelsSystem::Data().LevelNumber; }\n",
             "src/levels/level_index.cpp:1: a pure rule reads LevelsSystem::Data", "parameter"),
        ]
        for path, text, named, hint in cases:
            with self.subTest(path=path, text=text):
                files = dict(BASE)
                files[path] = text
                if path == "levels/levels_system.h" and "level_store" in text:
                    files["levels/level_store.h"] = '#include "castle/bomb.h"\n'
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertIn(named, out)
                self.assertIn(hint, out)

    def test_allowed_includes(self):
        cases = [
            ("army/units_logic.cpp", '#include "castle/castle_system.h"\n#include "core/hook_order.h"\n'
                                     '#include "core/store_keys.h"\n#include "engine/core/world.h"\n'),
            ("castle/castle_logic.cpp", '#include "castle/bomb.h"\n'),  # its own folder
            ("game/register_game.cpp", '#include "castle/bomb.h"\n#include "engine/app/app.h"\n'),
            ("core/game_logic.cpp", '#include "levels/levels_system.h"\n'),  # the stated exception
            ("levels/level_index.cpp", "// LevelsSystem::Data() is read by the adapter, not here\n"),
        ]
        for path, text in cases:
            with self.subTest(path=path):
                files = dict(BASE)
                files[path] = text
                self.assertEqual(run(files), (0, ""))


if __name__ == "__main__":
    unittest.main()
