"""tools/check_indices.py: which calls count as numbered slots, and the
baseline that only shrinks (a new slot fails, a dropped one asks for the
baseline to be lowered, --lower never raises a line)."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import check_indices  # noqa: E402


class Counting(unittest.TestCase):
    def test_forms(self):
        cases = [
            # (source text, counts)
            ("MASTARR(38, 2)", {"MASTARR": 1}),
            ("MASTARR(comp::Tubes, col::Material)", {}),
            ("MASTARR(c, 3) + MASTARR(124 + side, 5)", {"MASTARR": 2}),
            ("MASTARR(f(1), ZMAT)", {}),  # the literal is not an index of the record
            ("RUNSET(70) - RUNSET(run::TubeDesignPressure)", {"RUNSET": 1}),
            ("item(1495) && itemGiven(1495) && item(n)", {"item": 2}),
            ("INPARR(14) + INPFLG(1115)", {"INPARR": 2}),
            ("W(19, 2) + w(5) + C(27) + T(94, 4) + cond(3) + M(38, ZMAT)", {"local": 6}),
            ("r.W(3) + p->C(4) + NOTW(5) + B_RUNSET(6)", {}),  # members and longer names
            ("inline float& item(int n) { return INPARR(n); }", {}),
            ("// RUNSET(70): the shell-side pressure", {"RUNSET": 1}),  # comments count too
        ]
        for text, counts in cases:
            with self.subTest(text=text):
                self.assertEqual(check_indices.count_text(text), counts)


class Baseline(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        (self.root / "tools").mkdir()
        self.write("src/calc/a.cpp", "x = RUNSET(70) + RUNSET(71) + MASTARR(1, 3);\n")
        self.write("src/data/whole.cpp", "y = RUNSET(70);\n")  # the records' own folder: not counted
        self.baseline("src/calc/a.cpp RUNSET 2\nsrc/calc/a.cpp MASTARR 1\n")

    def write(self, rel, text):
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def baseline(self, text):
        (self.root / "tools" / "indices.txt").write_text(text)

    def run_check(self, *extra):
        done = subprocess.run([sys.executable, str(TOOLS / "check_indices.py"), str(self.root), *extra],
                              capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_held(self):
        self.assertEqual(self.run_check(), (0, ""))

    def test_new_index_fails(self):
        for rel, text in [("src/calc/a.cpp", "x = RUNSET(70) + RUNSET(71) + RUNSET(72) + MASTARR(1, 3);\n"),
                          ("src/calc/b.cpp", "z = item(1);\n")]:
            with self.subTest(rel=rel):
                self.write(rel, text)
                rc, out = self.run_check()
                self.assertEqual(rc, 1)
                self.assertIn(f"{rel}: 1 new numeric", out)
                self.setUp()

    def test_drop_asks_lowering_and_lower_never_raises(self):
        self.write("src/calc/a.cpp", "x = RUNSET(run::ShellDesignPressure) + RUNSET(71) + MASTARR(1, 3) + item(9);\n")
        rc, out = self.run_check()
        self.assertEqual(rc, 1)
        self.assertIn("RUNSET fell from 2 to 1", out)
        self.assertEqual(self.run_check("--lower")[0], 0)
        text = (self.root / "tools" / "indices.txt").read_text()
        self.assertIn("src/calc/a.cpp RUNSET 1\n", text)
        self.assertNotIn("item", text)  # the new slot is not taken into the baseline
        rc, out = self.run_check()
        self.assertEqual(rc, 1)
        self.assertIn("1 new numeric item", out)


if __name__ == "__main__":
    unittest.main()
