"""The default-material files N_MTLDEF, N_MTLCDP, N_MTLDIN, N_MTLJIS and N_MTLEN.

Reads install/src/materials/defaults/<name>.csv (one row per generic material code; '#' starts
a comment) and writes <out>/DAT/PDA/<name>.PDA: one direct-access record of 10000 bytes, 2500
little-endian 4-byte floats. Entry (m - 1) x 25 + k belongs to generic code m (1..100) and
entry k (1..25) of it; the columns of a row are entries 1 to 15 in order (16 to 25 stay 0).

Entries and what reads them (part kinds of the default-material step):
   1 limit_in          kind 1 (cylinders): diameter limit in inches
   2 pipe              kind 1: material up to the limit
   3 plate             kind 1: material above it; kind 3 reads this entry as its limit
   4 cover             kind 3 up to its limit; kind 4 (covers); cladding of covers
   5 head_plate        kind 3 above its limit; kind 5 (tubesheets)
   6 flange            kind 6 (flanges of types below 40)
   7 gasket            kind 7 (gasket rows, codes below 51)
   8 tube              kind 8 (tubes)
   9 bundle            kind 9 (bundle parts)
  10 support           kind 10 (supports)
  11 row51             kind 11
  12 forging           kind 12 (forged nozzles), kind 6 for flange types from 40
  13 bolting           kind 13 (bolting), anchor bolts of supports 48 and 49
  14 joint             kind 14 (expansion joints)
  15 forged_tubesheet  kind 5 for tubesheets that are forged or extended as flanges

A table the engine would misread is refused (DataError): a code outside 1..100 or twice, a
value that is not a finite number, a negative value, a limit above 200 in, and every material
number that is not a material of the installed ASME databank (install/src/materials/
materials.csv and gaskets.csv), or not of the product form its entry serves.
"""
import csv
import math
import pathlib
import struct

FILES = ("N_MTLDEF", "N_MTLCDP", "N_MTLDIN", "N_MTLJIS", "N_MTLEN")
WORDS = 2500
PER_CODE = 25
COLUMNS = ("limit_in", "pipe", "plate", "cover", "head_plate", "flange", "gasket", "tube",
           "bundle", "support", "row51", "forging", "bolting", "joint", "forged_tubesheet")
# Product forms each entry may name ("gasket" for the gasket table).
FORMS = {
    "pipe": {"pipe", "alloy_pipe"},
    "plate": {"plate"},
    "cover": {"plate", "forging"},
    "head_plate": {"plate"},
    "flange": {"forging"},
    "gasket": {"gasket"},
    "tube": {"tube", "welded_tube"},
    "bundle": {"plate", "bar"},
    "support": {"plate"},
    "row51": {"plate"},
    "forging": {"forging"},
    "bolting": {"bolting"},
    "joint": {"plate"},
    "forged_tubesheet": {"forging"},
}
LIMIT_MAX_IN = 200.0


class DataError(ValueError):
    pass


def rows_of(path):
    lines = [line for line in path.read_text(encoding="utf-8").splitlines()
             if line.strip() and not line.lstrip().startswith("#")]
    if not lines:
        raise DataError(f"{path}: no header")
    reader = csv.reader(lines)
    header = [h.strip() for h in next(reader)]
    return header, [[c.strip() for c in cells] for cells in reader]


def databank_forms(src_dir):
    """Material number -> product form of the installed ASME databank."""
    src = pathlib.Path(src_dir) / "materials"
    forms = {}
    header, rows = rows_of(src / "materials.csv")
    n, f = header.index("number"), header.index("form")
    for cells in rows:
        forms[int(cells[n])] = cells[f]
    header, rows = rows_of(src / "gaskets.csv")
    n = header.index("number")
    for cells in rows:
        forms[int(cells[n])] = "gasket"
    return forms


def number(text, where):
    try:
        value = float(text) if text else 0.0
    except ValueError:
        raise DataError(f"{where}: '{text}' is no number") from None
    if not math.isfinite(value) or value < 0:
        raise DataError(f"{where}: '{text}' is no finite number of at least 0")
    return value


def table_words(path, forms):
    header, rows = rows_of(path)
    expected = ["code", *COLUMNS, "name"]
    if header != expected:
        raise DataError(f"{path}: header {header}, expected {expected}")
    words = [0.0] * WORDS
    seen = set()
    for cells in rows:
        if len(cells) != len(header):
            raise DataError(f"{path}: row {cells[:1]} has {len(cells)} cells, header {len(header)}")
        where = f"{path.name} code {cells[0]}"
        try:
            code = int(cells[0])
        except ValueError:
            raise DataError(f"{where}: code is no whole number") from None
        if not 1 <= code <= 100 or code in seen:
            raise DataError(f"{where}: code outside 1..100 or given twice")
        seen.add(code)
        for k, column in enumerate(COLUMNS, 1):
            value = number(cells[k], f"{where} {column}")
            if column == "limit_in":
                if value > LIMIT_MAX_IN:
                    raise DataError(f"{where}: limit {value} in above {LIMIT_MAX_IN}")
            elif value:
                material = int(value)
                if material != value or material not in forms:
                    raise DataError(f"{where} {column}: {cells[k]} is no material of the databank")
                if forms[material] not in FORMS[column]:
                    raise DataError(f"{where} {column}: {material} is {forms[material]}, "
                                    f"not {' or '.join(sorted(FORMS[column]))}")
            words[(code - 1) * PER_CODE + k - 1] = value
        base = (code - 1) * PER_CODE
        if words[base] > 0 and words[base + 1] == 0:
            raise DataError(f"{where}: a diameter limit without a pipe material")
    return words


def record(words):
    data = struct.pack(f"<{WORDS}f", *words)
    assert len(data) == 4 * WORDS
    return data


def generate(src_dir, out_dir):
    src = pathlib.Path(src_dir)
    pda = pathlib.Path(out_dir) / "DAT" / "PDA"
    pda.mkdir(parents=True, exist_ok=True)
    forms = databank_forms(src)
    for name in FILES:
        words = table_words(src / "materials" / "defaults" / f"{name}.csv", forms)
        (pda / f"{name}.PDA").write_bytes(record(words))
