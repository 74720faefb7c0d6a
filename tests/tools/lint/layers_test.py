#!/usr/bin/env python3
"""The layers lint against small trees: each include form that reaches a file it may not, and a new singleton, fail;
the same files pointing the right way pass. Each tree comes with its own standing circles, none unless a test names
some, so that no test hangs on the tree's own list."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

LINT = Path(__file__).resolve().parents[3] / "tools" / "lint" / "layers"


def lint(files, standing=()):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        pairs = [f"{own}:{other}" for own, other in standing]
        command = [sys.executable, LINT, "--root", root, "--standing", *pairs]
        done = subprocess.run(command, capture_output=True, text=True)
        return done.returncode, done.stdout


BASE = {
    "game/ui/vocabulary.h": "#pragma once\n",
    "game/ui/rewards/rewards_panel.h": "#pragma once\n",
    "platform/ui/alignment.h": "#pragma once\n",
    "platform/core/vocabulary.h": "#pragma once\n",
    "engine/core/vocabulary.h": "#pragma once\n",
    "game/economy/payments/records.h": "#pragma once\n",
    "game/screens/cloud/win_cloud.h": "#pragma once\n",
}


class LayersLint(unittest.TestCase):
    def test_each_include_form_is_resolved_to_the_file_it_reaches(self):
        cases = [
            ("engine/ui/panel.cpp", "#include <game/ui/vocabulary.h>", "the engine may not include a higher layer"),
            ("engine/ui/panel.cpp", '#include "../../game/ui/vocabulary.h"', "the engine may not include a higher"),
            ("game/ui/panel.cpp", '#include "rewards/rewards_panel.h"', "game/ui may not include game/ui/rewards"),
            ("platform/core/thing.cpp", '#include "platform/core/../ui/alignment.h"', "platform/core may not include"),
            ("game/economy/bank.cpp", '#include "payments/records.h"', "game/economy may not include game/economy/pay"),
            ("game/screens/options/types.cpp", '#include "game/screens/cloud/win_cloud.h"', "may not include game/scr"),
        ]
        for name, include, reason in cases:
            with self.subTest(include=include):
                code, out = lint({**BASE, name: include + "\n"})
                self.assertEqual(code, 1, out)
                self.assertIn(reason, out)
                self.assertIn(f"{name}:1:", out)

    def test_includes_that_point_down_pass(self):
        code, out = lint(
            {
                **BASE,
                "engine/ui/panel.cpp": '#include <platform/core/vocabulary.h>\n#include "../core/vocabulary.h"\n',
                "game/ui/rewards/panel.cpp": '#include "../vocabulary.h"\n#include <vector>\n#include "missing.h"\n',
            }
        )
        self.assertEqual((code, out), (0, ""))

    def test_a_singleton_the_design_does_not_name_fails(self):
        header = (
            "#pragma once\nclass {name} final\n{{\npublic:\n    struct Part\n    {{\n        int x;\n    }};\n"
            "    static {name}* Instance();\n}};\n"
        )
        code, out = lint({**BASE, "game/ui/toaster.h": header.format(name="Toaster")})
        self.assertEqual(code, 1, out)
        self.assertIn("game/ui/toaster.h:9: Toaster is a singleton", out)
        code, out = lint({**BASE, "engine/core/locale_manager.h": header.format(name="LocaleManager")})
        self.assertEqual((code, out), (0, ""), "a singleton that the design names")

    def test_a_singleton_fails_wherever_it_stands_on_its_line(self):
        cases = [
            ("game/ui/alpha.h", "class Alpha\n{\npublic:\n    [[nodiscard]] static Alpha* Instance();\n};", 4, "Alpha"),
            ("game/ui/d.h", "template <class T> class D { public: static T* Instance(); };\n", 1, "D"),
            ("game/ui/eps.cpp", "namespace\n{\nclass Eps\n{\n    static Eps* Instance();\n};\n}", 5, "Eps"),
        ]
        for name, text, line, owner in cases:
            with self.subTest(name=name):
                code, out = lint({**BASE, name: "#pragma once\n" + text})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{name}:{line + 1}: {owner} is a singleton", out)

    def test_a_singleton_by_another_name_fails(self):
        cases = [
            (
                "a static of the function",
                {
                    "game/ui/hub.h": "#pragma once\nclass Hub\n{\npublic:\n    static Hub& Get()\n    {\n"
                    "        static Hub hub;\n        return hub;\n    }\n};\n",
                },
                "game/ui/hub.h:5: Hub::Get",
            ),
            (
                "a static member set once",
                {
                    "game/ui/spot.h": "#pragma once\nstruct Spot\n{\n    static Spot* Current() { return current; }\n"
                    "    static inline Spot* current = nullptr;\n};\n",
                },
                "game/ui/spot.h:4: Spot::Current",
            ),
            (
                "a shared handle to a static member",
                {
                    "game/ui/pack.h": "#pragma once\n#include <memory>\nstruct Pack\n{\n"
                    "    static std::shared_ptr<Pack> Main() { return main; }\n"
                    "    static inline std::shared_ptr<Pack> main;\n};\n",
                },
                "game/ui/pack.h:5: Pack::Main",
            ),
            (
                "a variable of the source file, behind a declaration in the header",
                {
                    "game/ui/desk.h": "#pragma once\nclass Desk\n{\npublic:\n    static const Desk* Current();\n};\n",
                    "game/ui/desk.cpp": '#include "desk.h"\nnamespace\n{\nDesk* current = nullptr;\n}\n\n'
                    "const Desk* Desk::Current()\n{\n    return current;\n}\n",
                },
                "game/ui/desk.cpp:7: Desk::Current",
            ),
            (
                "what a function of the source file keeps in a static",
                {
                    "game/ui/desk.h": "#pragma once\nclass Desk\n{\npublic:\n    static Desk& Current();\n};\n",
                    "game/ui/desk.cpp": '#include "desk.h"\nnamespace\n{\nDesk& Kept()\n{\n    static Desk desk;\n'
                    "    return desk;\n}\n}\n\nDesk& Desk::Current()\n{\n    return Kept();\n}\n",
                },
                "game/ui/desk.cpp:11: Desk::Current",
            ),
        ]
        for case, files, place in cases:
            with self.subTest(case=case):
                code, out = lint({**BASE, **files})
                self.assertEqual(code, 1, out)
                self.assertIn(place + " hands out a process-wide object", out)

    def test_constants_functions_of_a_file_and_named_classes_pass(self):
        code, out = lint(
            {
                **BASE,
                "game/ui/prices.h": "#pragma once\n#include <vector>\nstruct Prices\n{\n"
                "    static const std::vector<int>& Default()\n    {\n"
                "        static const std::vector<int> prices{1, 2};\n        return prices;\n    }\n};\n",
                "game/ui/books.cpp": "namespace\n{\nstruct Book\n{\n};\nBook& Books()\n{\n"
                "    static Book book;\n    return book;\n}\n}\n",
                "platform/objects/world.h": "#pragma once\nclass World\n{\npublic:\n    static World& Get()\n"
                "    {\n        static World world;\n        return world;\n    }\n};\n",
            }
        )
        self.assertEqual((code, out), (0, ""))

    def test_a_circle_between_folders_of_one_row_fails_with_the_files_that_make_it(self):
        cases = [
            (
                "two folders under one parent",
                {
                    "game/ui/hud/bar.h": '#pragma once\n#include "game/ui/dialogs/box.h"\n',
                    "game/ui/dialogs/box.cpp": '#include "../hud/bar.h"\n',
                    "game/ui/dialogs/box.h": "#pragma once\n",
                },
                "game/ui/dialogs -> game/ui/hud -> game/ui/dialogs include each other "
                "(game/ui/dialogs/box.cpp:1, game/ui/hud/bar.h:2)",
            ),
            (
                "a folder and its subfolder, through a third",
                {
                    "engine/ui/panel.h": '#pragma once\n#include "engine/ui/kit/knob.h"\n',
                    "engine/ui/kit/knob.h": '#pragma once\n#include "engine/ui/kit/parts/part.h"\n',
                    "engine/ui/kit/parts/part.h": '#pragma once\n#include "engine/ui/panel.h"\n',
                },
                "engine/ui -> engine/ui/kit -> engine/ui/kit/parts -> engine/ui include each other",
            ),
        ]
        for case, files, circle in cases:
            with self.subTest(case=case):
                code, out = lint({**BASE, **files})
                self.assertEqual(code, 1, out)
                self.assertIn(circle, out)
        code, out = lint({**BASE, "game/ui/hud/bar.h": '#pragma once\n#include "game/ui/dialogs/box.h"\n',
                          "game/ui/dialogs/box.h": "#pragma once\n"})
        self.assertEqual((code, out), (0, ""), "an include that closes no circle")

    def test_a_standing_circle_passes_until_its_include_is_gone(self):
        circle = {
            "game/ui/hud/bar.h": '#pragma once\n#include "game/ui/dialogs/box.h"\n',
            "game/ui/dialogs/box.h": '#pragma once\n#include "../hud/bar.h"\n',
        }
        standing = [("game/ui/dialogs", "game/ui/hud")]
        self.assertEqual(lint({**BASE, **circle}, standing), (0, ""))
        code, out = lint({**BASE, **circle, "game/ui/dialogs/box.h": "#pragma once\n"}, standing)
        self.assertEqual(code, 1, out)
        self.assertIn("tools/lint/layers:1: game/ui/dialogs no longer includes game/ui/hud; take the pair off", out)
        self.assertNotIn("include each other", out)


if __name__ == "__main__":
    unittest.main()
