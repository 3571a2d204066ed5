"""The class flange dimension file B_ANSIDM.

Reads install/src/flanges/B_ANSIDM.csv (rows of `series, class, NPS, word 1, ..., word 23`;
'#' starts a comment) and writes <out>/DAT/PDA/B_ANSIDM.PDA: direct access, records of 92
bytes. Records 1-20 index series A, 21-40 series B: 23 little-endian 4-byte integers each,
row 2c-1 holding sizes 1-23 and row 2c sizes 24-46 of class c; the entry is the number of the
dimension record, 0 for no flange. Records 41 on: one flange's 23 little-endian 4-byte floats.
Series B below NPS 26 is series A: its index points at the same records.

A table the engine would misread is refused (DataError): an unknown series, class or size, a
flange given twice, a row without its 23 words, a value that is not a finite number or is
negative, a flange outside diameter not above 0, a number of bolts that is not a whole number.
"""
import math
import pathlib
import struct

from table_rows import table_rows

WORDS = 23
RECORD_BYTES = 92
INDEX_RECORDS = 20
SIZES = [0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6, 8] + list(range(10, 61, 2))
CLASSES = [75, 150, 300, 400, 600, 900, 1500, 2500]


class DataError(ValueError):
    pass


def read_rows(table: pathlib.Path) -> dict:
    rows = {}
    for where, fields in table_rows(table):
        if len(fields) != WORDS + 3:
            raise DataError(f"{where}: series, class, size and {WORDS} words expected, {len(fields)} fields found")
        series = fields[0]
        if series not in ("A", "B"):
            raise DataError(f"{where}: series {series!r} is not A or B")
        try:
            cls = int(fields[1])
            size = float(fields[2])
            words = [float(f) for f in fields[3:]]
        except ValueError as e:
            raise DataError(f"{where}: {e}") from None
        if cls not in CLASSES:
            raise DataError(f"{where}: class {cls} is not one of {CLASSES}")
        if size not in SIZES:
            raise DataError(f"{where}: size {size} is not a nominal size")
        if not all(math.isfinite(v) and v >= 0 for v in words):
            raise DataError(f"{where}: a word is negative or not a finite number")
        if words[0] <= 0:
            raise DataError(f"{where}: flange outside diameter not above 0")
        if words[3] != int(words[3]):
            raise DataError(f"{where}: number of bolts {words[3]} is not a whole number")
        key = (series, cls, size)
        if key in rows:
            raise DataError(f"{where}: series {series} class {cls} NPS {size} given twice")
        rows[key] = words
    return rows


def build(rows: dict) -> bytes:
    records = []
    numbers = {}
    for key in sorted(rows):
        numbers[key] = INDEX_RECORDS * 2 + len(records) + 1
        records.append(struct.pack(f"<{WORDS}f", *rows[key]))
    index = []
    for series in ("A", "B"):
        for cls in CLASSES:
            entries = []
            for size in SIZES:
                n = numbers.get((series, cls, size), 0)
                if series == "B" and n == 0 and size <= 24:
                    n = numbers.get(("A", cls, size), 0)
                entries.append(n)
            entries += [0] * (2 * WORDS - len(entries))
            index.append(struct.pack(f"<{WORDS}i", *entries[:WORDS]))
            index.append(struct.pack(f"<{WORDS}i", *entries[WORDS:]))
        index += [bytes(RECORD_BYTES)] * (INDEX_RECORDS - 2 * len(CLASSES))
    data = b"".join(index + records)
    assert len(data) % RECORD_BYTES == 0
    return data


def generate(src_dir: pathlib.Path, out_dir: pathlib.Path) -> None:
    rows = read_rows(src_dir / "flanges" / "B_ANSIDM.csv")
    (out_dir / "DAT" / "PDA" / "B_ANSIDM.PDA").write_bytes(build(rows))
