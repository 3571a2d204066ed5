"""tests/cmake/check_unity_batches.py on small made-up batches: what one file
would leak into a later one of its batch fails and names both places; the
same things in files of different batches, or repeated harmlessly, pass."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
SCRIPT = pathlib.Path(__file__).resolve().parents[1] / "cmake" / "check_unity_batches.py"

HEAD = '#include <string>\n\nnamespace pyrle {\nnamespace {\n\n'
TAIL = '\n}  // namespace\n}  // namespace pyrle\n'


class CheckUnityBatches(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, name, body, whole=False):
        path = self.root / name
        path.write_text(body if whole else HEAD + body + TAIL)
        return path

    def check(self, *batches):
        listing = self.root / "batches.txt"
        listing.write_text("\n".join("".join(f"{f}\n" for f in batch) for batch in batches))
        stamp = self.root / "stamp"
        stamp.unlink(missing_ok=True)
        run = subprocess.run([sys.executable, str(SCRIPT), str(stamp), str(listing)],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode == 0, stamp.exists())
        return run.returncode, run.stderr

    def test_clashes_in_one_batch_fail_and_name_both_files(self):
        cases = [
            # An overload of another file's helper: the call may silently take it.
            ("overload", "double rel(float a) { return a; }\n",
             "double rel(double a, const char* what) {\n    return a;\n}\n", "rel is also defined at"),
            ("type and alias", "struct Emitted {\n    int page;\n};\n",
             "using Emitted = std::string;\n", "Emitted is also defined at"),
            ("variables", "constexpr double Pi = 3.14159;\n", "const double Pi{3.1416};\n",
             "Pi is also defined at"),
            ("using-declarations", "using std::string;\n", "using other::string;\n", "string is also defined at"),
            ("macro left defined", "#define PLAIN(f) r.f = 1\n", "int x = 0;\n",
             "macro PLAIN stays defined"),
            ("using-directive", "using namespace std;\n", "int y = 0;\n", "this using-directive reaches"),
        ]
        for label, first, second, said in cases:
            with self.subTest(label):
                a = self.write("a.cpp", first)
                b = self.write("b.cpp", second)
                status, err = self.check([a, b])
                self.assertNotEqual(status, 0)
                self.assertIn(said, err)
                self.assertIn(f"{a}:", err)
                if "defined at" in said:
                    self.assertIn(f"{b}:", err)
                # Batches of their own share nothing.
                self.assertEqual(self.check([a], [b])[0], 0)

    def test_a_macro_for_the_headers_needs_the_file_alone(self):
        first = self.write("a.cpp", "int a = 0;\n")
        release = self.write("b.cpp", "#define NDEBUG\n#include <cassert>\n#undef NDEBUG\n", whole=True)
        status, err = self.check([first, release])
        self.assertNotEqual(status, 0)
        self.assertIn(f"{release}:1: macro NDEBUG is set for the headers", err)
        # First of its batch it reaches no earlier file; undefined, no later one.
        self.assertEqual(self.check([release, first])[0], 0)

    def test_what_may_be_repeated_passes(self):
        a = self.write("a.cpp", "namespace fs = std::filesystem;\nusing Fields = std::vector<std::string>;\n"
                                "using test::readFile;\n#define LOCAL 1\n#undef LOCAL\n"
                                "void helper(int n) {\n    const char* s = \"x(\"; (void)s; (void)n;\n}\n"
                                "TEST(Suite, One) {\n    struct Case { int n; };\n}\n")
        b = self.write("b.cpp", "namespace fs = std::filesystem;\nusing Fields = std::vector<std::string>;\n"
                                "using test::readFile;\n"
                                "TEST(Suite, Two) {\n    struct Case { double d; };\n    helper(2);\n}\n")
        # A using-directive in a namespace of the file's own reaches no other file.
        own = self.write("c.cpp", "#include <string>\nnamespace pyrle {\nnamespace c_tests {\n"
                                  "using namespace std;\n}  // namespace c_tests\n}  // namespace pyrle\n",
                         whole=True)
        self.assertEqual(self.check([a, own, b]), (0, ""))


if __name__ == "__main__":
    unittest.main()
