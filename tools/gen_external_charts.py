"""The external-pressure chart file DAT/PDA/B_EXPCHR.PDA from install/src/charts/.

85 direct-access records of 1088 bytes, one chart each, little-endian 4-byte values:
  bytes    0-479   120 reals: A of every point, curve after curve
         480-959   120 reals: B of every point (psi), in the same order
         960-999    10 reals: temperature of each curve (F), ascending
        1000-1039   10 reals: modulus of each curve (millions of psi)
        1040-1043   integer: number of curves (0: no chart)
        1044-1083   10 integers: points of each curve
        1084-1087   real: B (psi) at which the usable part of each curve begins
Chart number g x 100 + k (the material databank's word 18) is record k of group 1, 10 + k of
group 2, 20 + k of group 3, 70 + k, 75 + k and 80 + k of groups 4 to 6. Records of charts the
tables do not hold have no curves.
"""
import csv
import pathlib
import struct

from gen_materials import CHART_FAMILIES as FAMILIES

RECORDS = 85
RECORD_BYTES = 1088
MAX_CURVES = 10
MAX_POINTS = 120
PSI_PER_MPA = 1.0 / 0.006894757293168
# Group: (curves, first record - 1).
GROUPS = {1: (10, 0), 2: (10, 10), 3: (50, 20), 4: (5, 70), 5: (5, 75), 6: (5, 80)}


class DataError(ValueError):
    pass


def _rows(path):
    lines = [line for line in path.read_text(encoding="utf-8").splitlines()
             if line.strip() and not line.startswith("#")]
    return list(csv.DictReader(lines))


def record_of(chart):
    family, _, curve = chart.partition("-")
    if family not in FAMILIES or not curve.isdigit():
        raise DataError(f"chart '{chart}': not a CS-n or HA-n chart")
    count, base = GROUPS[FAMILIES[family]]
    k = int(curve)
    if not 1 <= k <= count:
        raise DataError(f"chart '{chart}': no record for curve {k}")
    return base + k


def c_to_f(celsius):
    return celsius * 1.8 + 32.0


def load(src):
    """Charts by record: usable B (MPa) and the curves (temperature C, modulus MPa, points)."""
    charts = {}
    for row in _rows(src / "external_pressure_charts.csv"):
        name = row["chart"]
        if name in charts:
            raise DataError(f"chart {name} listed twice")
        charts[name] = {"usable": float(row["usable_B_MPa"]), "curves": {}}
    for row in _rows(src / "external_pressure_curves.csv"):
        name = row["chart"]
        if name not in charts:
            raise DataError(f"curve of unlisted chart {name}")
        t = float(row["temperature_C"])
        charts[name]["curves"][t] = {"modulus": float(row["modulus_MPa"]), "points": []}
    for row in _rows(src / "external_pressure_points.csv"):
        name = row["chart"]
        t = float(row["temperature_C"])
        curve = charts.get(name, {}).get("curves", {}).get(t)
        if curve is None:
            raise DataError(f"point of unlisted curve {name} {t} C")
        curve["points"].append((int(row["point"]), float(row["A"]), float(row["B_MPa"])))
    return charts


def pack(chart, name):
    """One record of 1088 bytes for a chart."""
    temps = sorted(chart["curves"])
    if not 1 <= len(temps) <= MAX_CURVES:
        raise DataError(f"{name}: {len(temps)} curves")
    a_all, b_all, counts, moduli = [], [], [], []
    for t in temps:
        curve = chart["curves"][t]
        points = sorted(curve["points"])
        if not points:
            raise DataError(f"{name} {t} C: no points")
        if [p[0] for p in points] != list(range(1, len(points) + 1)):
            raise DataError(f"{name} {t} C: points not numbered 1 to {len(points)}")
        a = [p[1] for p in points]
        b = [p[2] for p in points]
        if any(x <= 0.0 for x in a + b) or any(y <= x for x, y in zip(a, a[1:])):
            raise DataError(f"{name} {t} C: A must ascend and A and B be above 0")
        a_all += a
        b_all += [v * PSI_PER_MPA for v in b]
        counts.append(len(points))
        moduli.append(curve["modulus"] * PSI_PER_MPA / 1.0e6)
    if len(a_all) > MAX_POINTS:
        raise DataError(f"{name}: {len(a_all)} points")
    pad = MAX_POINTS - len(a_all)
    body = struct.pack("<120f", *(a_all + [0.0] * pad))
    body += struct.pack("<120f", *(b_all + [0.0] * pad))
    fill = MAX_CURVES - len(temps)
    body += struct.pack("<10f", *([c_to_f(t) for t in temps] + [0.0] * fill))
    body += struct.pack("<10f", *(moduli + [0.0] * fill))
    body += struct.pack("<i", len(temps))
    body += struct.pack("<10i", *(counts + [0] * fill))
    body += struct.pack("<f", chart["usable"] * PSI_PER_MPA)
    assert len(body) == RECORD_BYTES
    return body


def build(src):
    records = [bytes(RECORD_BYTES)] * RECORDS
    for name, chart in load(src).items():
        records[record_of(name) - 1] = pack(chart, name)
    return b"".join(records)


def generate(src_dir, out_dir):
    src = pathlib.Path(src_dir) / "charts"
    out = pathlib.Path(out_dir) / "DAT" / "PDA"
    out.mkdir(parents=True, exist_ok=True)
    (out / "B_EXPCHR.PDA").write_bytes(build(src))
