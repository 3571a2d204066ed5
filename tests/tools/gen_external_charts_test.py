"""The external-pressure chart generator's own checks (tools/gen_external_charts.py): where a
row of the tables lands in B_EXPCHR and in which units, and what it refuses. Expected values are
the tables' rows converted by hand (1 MPa = 145.0377 psi, F = 1.8 C + 32)."""
import pathlib
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import gen_external_charts as gen  # noqa: E402

CHARTS = ROOT / "install" / "src" / "charts"


class Record:
    def __init__(self, data, number):
        self.raw = data[(number - 1) * 1088:number * 1088]

    def a(self, i):  # point i from 1
        return struct.unpack_from("<f", self.raw, 4 * (i - 1))[0]

    def b(self, i):
        return struct.unpack_from("<f", self.raw, 480 + 4 * (i - 1))[0]

    def temperatures(self):
        return struct.unpack_from("<10f", self.raw, 960)

    def moduli(self):
        return struct.unpack_from("<10f", self.raw, 1000)

    def curves(self):
        return struct.unpack_from("<i", self.raw, 1040)[0]

    def points(self):
        return struct.unpack_from("<10i", self.raw, 1044)

    def usable(self):
        return struct.unpack_from("<f", self.raw, 1084)[0]


class Layout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = gen.build(CHARTS)

    def record(self, n):
        return Record(self.data, n)

    def test_file_size_and_empty_records(self):
        self.assertEqual(len(self.data), 85 * 1088)
        held = {1, 2, 3, 11, 12, 13, 14}  # CS-1..3, HA-1..4
        for n in range(1, 86):
            if n not in held:
                self.assertEqual(self.record(n).raw, bytes(1088), f"record {n}")

    def test_cs1_curves_temperatures_moduli_usable_range(self):
        r = self.record(1)
        self.assertEqual(r.curves(), 5)
        self.assertEqual(r.points(), (12, 10, 13, 12, 10, 0, 0, 0, 0, 0))
        # 150, 260, 370, 425, 480 C
        for got, want in zip(r.temperatures(), (302.0, 500.0, 698.0, 797.0, 896.0, 0, 0, 0, 0, 0)):
            self.assertAlmostEqual(got, want, places=3)
        # 200 000 and 143 000 MPa in millions of psi
        self.assertAlmostEqual(r.moduli()[0], 29.00755, places=4)
        self.assertAlmostEqual(r.moduli()[4], 20.74039, places=4)
        # 0.715 MPa
        self.assertAlmostEqual(r.usable(), 103.702, places=2)
        # row CS-1,150,1: A 1.000e-05, B 1 MPa; row CS-1,260,1 is point 13 of the record
        self.assertAlmostEqual(r.a(1), 1.0e-5, delta=1e-11)
        self.assertAlmostEqual(r.b(1), 145.0377, places=2)
        self.assertAlmostEqual(r.a(13), 1.0e-5, delta=1e-11)
        self.assertAlmostEqual(r.b(13), 0.93 * 145.0377, places=2)

    def test_rows_land_converted(self):
        cases = [
            # record, point, A, B psi: CS-2,150,11 (2.5e-2, 121 MPa); CS-3,150,5 (0.1, 172 MPa);
            # HA-2,40,1 (1e-5, 0.965 MPa)
            (2, 11, 2.5e-2, 17549.56),
            (3, 5, 0.1, 24946.48),
            (12, 1, 1.0e-5, 139.961),
        ]
        for record, point, a, b in cases:
            r = self.record(record)
            self.assertAlmostEqual(r.a(point), a, delta=a * 1e-6)
            self.assertAlmostEqual(r.b(point), b, delta=0.02)

    def test_cs3_one_curve_and_ha4_temperatures(self):
        cs3 = self.record(3)
        self.assertEqual((cs3.curves(), cs3.points()[0]), (1, 5))
        self.assertAlmostEqual(cs3.temperatures()[0], 302.0, places=3)
        ha4 = self.record(14)
        self.assertEqual(ha4.curves(), 5)
        # 40, 150, 205, 315, 425 C
        for got, want in zip(ha4.temperatures()[:5], (104.0, 302.0, 401.0, 599.0, 797.0)):
            self.assertAlmostEqual(got, want, places=3)
        ha2 = self.record(12)
        self.assertAlmostEqual(ha2.moduli()[0], 27.99228, places=4)  # 193 000 MPa


class Refused(unittest.TestCase):
    def build(self, charts, curves, points):
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp)
            (src / "external_pressure_charts.csv").write_text("chart,usable_B_MPa\n" + charts)
            (src / "external_pressure_curves.csv").write_text("chart,temperature_C,modulus_MPa\n" + curves)
            (src / "external_pressure_points.csv").write_text("chart,temperature_C,point,A,B_MPa\n" + points)
            return gen.build(src)

    def test_good_table_builds(self):
        data = self.build("HA-4,1\n", "HA-4,40,193000\n", "HA-4,40,1,1e-5,1\nHA-4,40,2,1e-3,50\n")
        self.assertEqual(Record(data, 14).points()[0], 2)

    def test_refused(self):
        many = "".join(f"CS-1,{t},200000\n" for t in range(11))
        many_points = "".join(f"CS-1,{t},1,1e-5,1\n" for t in range(11))
        long_curve = "".join(f"CS-1,150,{i},{i}e-5,1\n" for i in range(1, 122))
        bad = {
            "descending A": ("CS-1,1\n", "CS-1,150,200000\n", "CS-1,150,1,1e-3,1\nCS-1,150,2,1e-5,2\n"),
            "B of 0": ("CS-1,1\n", "CS-1,150,200000\n", "CS-1,150,1,1e-5,0\n"),
            "a point number skipped": ("CS-1,1\n", "CS-1,150,200000\n", "CS-1,150,2,1e-5,1\n"),
            "eleven curves": ("CS-1,1\n", many, many_points),
            "121 points": ("CS-1,1\n", "CS-1,150,200000\n", long_curve),
            "a curve without points": ("CS-1,1\n", "CS-1,150,200000\n", ""),
            "a family the databank does not number": ("NFA-1,1\n", "NFA-1,150,70000\n", "NFA-1,150,1,1e-5,1\n"),
            "a curve beyond its group": ("CS-11,1\n", "CS-11,150,200000\n", "CS-11,150,1,1e-5,1\n"),
            "a point of an unlisted curve": ("CS-1,1\n", "CS-1,150,200000\n", "CS-1,260,1,1e-5,1\n"),
        }
        for what, (charts, curves, points) in bad.items():
            with self.subTest(what), self.assertRaises(gen.DataError):
                self.build(charts, curves, points)


if __name__ == "__main__":
    unittest.main()
