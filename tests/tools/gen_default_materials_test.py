"""The default-material generator's own checks (tools/gen_default_materials.py): what it
refuses, and where a value of a row lands in the record."""
import pathlib
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import gen_default_materials as gen  # noqa: E402

HEADER = "code," + ",".join(gen.COLUMNS) + ",name"
# The databank: SA-106 B pipe, SA-516 70 plate, SA-105 forging, SA-179 tube, SA-193 B7, gasket 1320.
FORMS = {1102: "pipe", 1109: "plate", 1211: "forging", 1403: "tube", 1159: "bolting", 1320: "gasket"}
GOOD = "1,24,1102,1109,1109,1109,1211,1320,1403,1109,1109,1109,1211,1159,1109,1211,Carbon steel"


class Checks(unittest.TestCase):
    def words(self, *rows):
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / "N_MTLDEF.csv"
            path.write_text("# comment\n" + HEADER + "\n" + "\n".join(rows) + "\n")
            return gen.table_words(path, FORMS)

    def test_entries_land_by_code_and_column(self):
        words = self.words(GOOD, GOOD.replace("1,", "100,", 1))
        self.assertEqual(words[0:3], [24.0, 1102.0, 1109.0])
        self.assertEqual(words[7], 1403.0)          # entry 8, tubes
        self.assertEqual(words[14], 1211.0)         # entry 15
        self.assertEqual(words[99 * 25 + 12], 1159.0)  # code 100, entry 13
        self.assertEqual(words[15:25], [0.0] * 10)
        self.assertEqual(len(gen.record(words)), 10000)
        self.assertEqual(struct.unpack_from("<f", gen.record(words), 4)[0], 1102.0)

    def test_refused(self):
        bad = {
            "a number the databank lacks": GOOD.replace("1403", "1499"),
            "a plate where a tube belongs": GOOD.replace("1403", "1109"),
            "a gasket where a flange belongs": GOOD.replace(",1211,1320,", ",1320,1320,"),
            "a material that is no whole number": GOOD.replace("1403", "1403.5"),
            "a negative value": GOOD.replace("24,", "-1,", 1),
            "no number": GOOD.replace("1403", "SA-179"),
            "a limit without a pipe": GOOD.replace("24,1102,", "24,0,"),
            "a limit above 200 in": GOOD.replace("24,", "250,", 1),
            "code 101": GOOD.replace("1,", "101,", 1),
            "a short row": GOOD.rsplit(",", 2)[0],
        }
        for what, row in bad.items():
            with self.subTest(what), self.assertRaises(gen.DataError):
                self.words(row)
        with self.assertRaises(gen.DataError):
            self.words(GOOD, GOOD)  # a code twice

    def test_installed_tables(self):
        src = pathlib.Path(__file__).resolve().parents[2] / "install" / "src"
        forms = gen.databank_forms(src)
        for name in gen.FILES:
            with self.subTest(name):
                words = gen.table_words(src / "materials" / "defaults" / f"{name}.csv", forms)
                self.assertEqual(words[0], 24.0)  # code 1: pipe up to 24 in


if __name__ == "__main__":
    unittest.main()
