"""tools/check_fields.py on a small made-up tree: a field read that nothing
writes is a fault; a write by assignment, through an element, through a
pointer or by assigning the whole record is a writer; a reset is none; a
declaration that says why ("none:") passes."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_fields.py"

RECORD_H = """#pragma once
namespace pyrle {
template <class T, int N> struct Array1 {
    T v[N];
    T& operator()(int i) { return v[i - 1]; }
    const T& operator()(int i) const { return v[i - 1]; }
};
struct Inner {
    float depth;
};
struct Kept {
    float radius;
};
struct Rec {
    float written;
    float unwritten;
    float cleared;
    float meant;  // none: 0 is no bound
    Array1<float, 4> table;
    Array1<float, 4> readTable;
    Inner inner;
    Kept copied;
    float viaPointer;
};
extern Rec REC;
}  // namespace pyrle
"""

ARRAY_H = "#pragma once\n"

SOURCE = """#include "data/rec.h"
namespace pyrle {
Rec REC;
void ResetRec() { REC.cleared = 0.0f; }
void writer(Kept other, Inner inner) {
    REC.written = 1.0f;
    REC.table(2) = 3.0f;
    REC.copied = other;
    float* p = &REC.viaPointer;
    *p = 2.0f;
}
float reader() {
    const Rec& r = REC;
    return REC.written + REC.unwritten + REC.cleared + REC.meant + REC.table(1) + r.readTable(1) + REC.readTable(2) +
           REC.inner.depth + REC.copied.radius + REC.viaPointer;
}
}  // namespace pyrle
"""


@unittest.skipIf(shutil.which("clang-query") is None, "clang-query is not installed")
class CheckFields(unittest.TestCase):
    def run_on(self, source):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            (root / "src/data").mkdir(parents=True)
            (root / "include").mkdir()
            (root / "src/data/rec.h").write_text(RECORD_H)
            (root / "src/data/array.h").write_text(ARRAY_H)
            (root / "src/a.cpp").write_text(source)
            done = subprocess.run([sys.executable, str(SCRIPT), str(root), "--jobs", "1"],
                                  capture_output=True, text=True)
            return done.returncode, done.stderr

    def test_each_field_read_without_a_writer_is_named(self):
        status, errors = self.run_on(SOURCE)
        self.assertEqual(status, 1, errors)
        named = sorted(line.split("::")[1].split()[0] for line in errors.splitlines() if "::" in line)
        # unwritten: nothing; cleared: only a reset; readTable: read through a
        # const view and element values only; inner.depth: nothing writes it or
        # its record.
        self.assertEqual(named, ["cleared", "depth", "readTable", "unwritten"], errors)
        self.assertIn("src/data/rec.h:17:", errors)  # the declaration of unwritten

    def test_a_tree_whose_reads_all_have_writers_passes(self):
        source = SOURCE.replace("REC.written = 1.0f;",
                                "REC.written = REC.unwritten = REC.cleared = 1.0f; REC.readTable(1) = 0;"
                                " REC.inner = inner;")
        status, errors = self.run_on(source)
        self.assertEqual(status, 0, errors)


if __name__ == "__main__":
    unittest.main()
