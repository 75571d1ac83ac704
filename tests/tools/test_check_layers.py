"""The layer check on small source trees."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "check_layers.py")

TABLE = """\
layers core services syntax
dir Util core
dir Back services
dir Front syntax
module services Util/Flags
module core Front/Tiny*
"""


def run(files, table=TABLE):
    with tempfile.TemporaryDirectory() as top:
        os.makedirs(os.path.join(top, "cmake"))
        with open(os.path.join(top, "cmake", "KernelLayers.txt"), "w") as f:
            f.write(table)
        for name, text in files.items():
            path = os.path.join(top, "Compiler", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, CHECK, "--source", top], capture_output=True, text=True)
        return p.returncode, p.stderr


class CheckLayersTest(unittest.TestCase):
    def test_includes_of_the_same_or_lower_layers_pass(self):
        code, err = run({
            "Util/List.h": "#pragma once\n",
            "Back/Error.h": '#include "Util/List.h"\n#include <vector>\n#include "cadical.hpp"\n',
            "Front/Absyn.cpp": '#include "Back/Error.h"\n#include "Front/Absyn.h"\n',
            "Front/Absyn.h": "",
        }, TABLE.split("module")[0])
        self.assertEqual((code, err), (0, ""))

    def test_an_upward_include_is_named_with_file_and_line(self):
        code, err = run({
            "Util/List.h": "",
            "Util/File.cpp": '// reads files\n#include "Util/List.h"\n#  include "Back/Error.h"\n',
            "Back/Error.h": "",
        }, TABLE.split("module")[0])
        self.assertEqual(code, 1)
        self.assertIn('Compiler/Util/File.cpp:3: the core module Util/File includes "Back/Error.h" '
                      "of the higher layer services", err)

    def test_module_lines_override_the_directory(self):
        # Util/Flags sits in services and may include Back; Front/TinyThing is core and may not.
        code, err = run({
            "Util/Flags.cpp": '#include "Back/Error.h"\n',
            "Back/Error.h": '#include "Front/TinyThing.h"\n',
            "Front/TinyThing.h": '#include "Back/Error.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertNotIn("Util/Flags", err)
        self.assertNotIn("Back/Error.h:", err)
        self.assertIn("Compiler/Front/TinyThing.h:1: the core module Front/TinyThing", err)

    def test_stale_entries_and_unplaced_directories_are_reported(self):
        code, err = run({"Util/List.h": "", "Script/X.cpp": ""}, TABLE.split("module")[0] + "module syntax Util/Gone\n")
        self.assertEqual(code, 1)
        self.assertIn("Util/Gone (syntax) names no module", err)
        self.assertIn("Compiler/Script/X.cpp: the directory has no layer", err)


if __name__ == "__main__":
    unittest.main()
