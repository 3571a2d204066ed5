"""tools/check_layers.py on small made-up trees: an include that climbs fails
unless listed, a listed climb that no longer climbs fails, a folder without a
layer fails, and two files of a one-way folder that call each other fail."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"

LAYERS = """# top first
top
low

[known climbs]
{known}

[one-way calls]
src/top/pages

[sub-layers]
low: upper shared
"""


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        (self.root / "tools").mkdir()
        self.write("src/low/base.h", "#pragma once\n")
        self.write("src/top/user.cpp", '#include "low/base.h"\n#include "pyrle/engine.h"\n')

    def write(self, rel, text):
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def run_check(self, known="", objects=None):
        (self.root / "tools" / "layers.txt").write_text(LAYERS.format(known=known))
        args = [sys.executable, str(SCRIPT), str(self.root)] + ([str(objects)] if objects else [])
        done = subprocess.run(args, capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_includes(self):
        climb = '#include "top/user.h"\n'
        cases = [
            # (files written, known climbs, fails, words of the fault)
            ({}, "", False, ""),
            ({"src/low/base.cpp": climb}, "", True, "src/low/base.cpp includes top/user.h"),
            ({"src/low/base.cpp": climb}, "src/low/base.cpp -> top/user.h", False, ""),
            ({}, "src/low/base.cpp -> top/user.h", True, "no longer climbs"),
            ({"src/other/x.cpp": ""}, "", True, "src/other/ has no layer"),
            # Within a layer of sub-layers: down is fine, up fails, a folder needs a place.
            ({"src/low/upper/a.cpp": '#include "low/shared/b.h"\n'}, "", False, ""),
            ({"src/low/shared/b.cpp": '#include "low/upper/a.h"\n#include "low/shared/b.h"\n'}, "", True,
             "src/low/shared/b.cpp includes low/upper/a.h: low/upper is above low/shared"),
            ({"src/low/shared/b.cpp": '#include "low/upper/a.h"\n'}, "src/low/shared/b.cpp -> low/upper/a.h", False,
             ""),
            ({"src/low/loose/c.cpp": ""}, "", True, "src/low/loose/ has no place in the sub-layers of low"),
        ]
        for files, known, fails, words in cases:
            with self.subTest(files=files, known=known):
                for rel, text in files.items():
                    self.write(rel, text)
                rc, out = self.run_check(known)
                self.assertEqual(rc != 0, fails, out)
                self.assertIn(words, out)
                for rel in files:
                    (self.root / rel).unlink()
                    if not any((self.root / rel).parent.iterdir()):
                        (self.root / rel).parent.rmdir()

    def test_call_circle(self):
        compiler = shutil.which("c++") or shutil.which("g++")
        if not compiler or not shutil.which("nm"):
            self.skipTest("no compiler or nm")
        objects = self.root / "obj" / "src" / "top" / "pages"
        objects.mkdir(parents=True)
        sources = {
            "driver.cpp": "int page(); int shared() { return 1; } int drive() { return page(); }",
            "page.cpp": "int shared(); int page() { return shared(); }",
        }
        for name, text in sources.items():
            self.write("src/top/pages/" + name, text + "\n")
            subprocess.run([compiler, "-c", str(self.root / "src/top/pages" / name), "-o",
                            str(objects / (name + ".o"))], check=True)
        rc, out = self.run_check(objects=self.root / "obj")
        self.assertNotEqual(rc, 0)
        self.assertIn("src/top/pages/driver.cpp, src/top/pages/page.cpp", out)
        # The shared routine in a file of its own: the calls go one way.
        self.write("src/top/pages/driver.cpp", "int page(); int drive() { return page(); }\n")
        self.write("src/top/pages/shared.cpp", "int shared() { return 1; }\n")
        for name in ("driver.cpp", "shared.cpp"):
            subprocess.run([compiler, "-c", str(self.root / "src/top/pages" / name), "-o",
                            str(objects / (name + ".o"))], check=True)
        rc, out = self.run_check(objects=self.root / "obj")
        self.assertEqual(rc, 0, out)


if __name__ == "__main__":
    unittest.main()
