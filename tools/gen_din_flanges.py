"""The DIN flange files B_DINDM (flanges with hub dimensions) and B_DINSO (without).

Reads install/src/flanges/B_DINDM.csv and B_DINSO.csv (rows of `PN, position, word 1, ...,
source`; '#' starts a comment) and writes <out>/DAT/PDA/B_DINDM.PDA and B_DINSO.PDA: direct
access, one block of records per PN in PN order, each record one flange size: its words as
little-endian 4-byte floats, in millimetres, the rest of the record zeros.
  B_DINDM: PN 6, 10, 16, 25, 40, 64, 100, 160; 23 records per PN of 92 bytes, 16 words read.
  B_DINSO: PN 6, 10; 18 records per PN of 72 bytes, 11 words read.
Record number = 23 (18) x block index + position. A position without a row is a record of zeros,
which matches no diameter.

A table the engine would misread is refused (DataError): an unknown PN, a position outside its
block, a flange given twice, a row without its words or its source, a value that is not a finite
number or is negative, a pipe outside diameter (word 2) not above 0, a number of bolts that is
not a whole number.
"""
import math
import pathlib
import struct

from table_rows import table_rows


class DataError(ValueError):
    pass


# name: (PNs in block order, records per PN, words per record, record bytes, word of the number of bolts)
FILES = {
    "B_DINDM": ((6, 10, 16, 25, 40, 64, 100, 160), 23, 16, 92, 13),
    "B_DINSO": ((6, 10), 18, 11, 72, 8),
}


def read_rows(table: pathlib.Path, name: str) -> dict:
    pns, per_pn, words, _, bolts_word = FILES[name]
    rows = {}
    # The source is the last field and may hold commas.
    for where, fields in table_rows(table, maxsplit=words + 2):
        if len(fields) != words + 3:
            raise DataError(f"{where}: PN, position, {words} words and a source expected, {len(fields)} fields found")
        source = fields[-1]
        if not source:
            raise DataError(f"{where}: no source")
        try:
            pn = int(fields[0])
            position = int(fields[1])
            values = [float(f) for f in fields[2:-1]]
        except ValueError as e:
            raise DataError(f"{where}: {e}") from None
        if pn not in pns:
            raise DataError(f"{where}: PN {pn} is not one of {list(pns)}")
        if not 1 <= position <= per_pn:
            raise DataError(f"{where}: position {position} is not 1 to {per_pn}")
        if not all(math.isfinite(v) and v >= 0 for v in values):
            raise DataError(f"{where}: a word is negative or not a finite number")
        if values[1] <= 0:
            raise DataError(f"{where}: pipe outside diameter (word 2) not above 0")
        if values[bolts_word - 1] != int(values[bolts_word - 1]):
            raise DataError(f"{where}: number of bolts {values[bolts_word - 1]} is not a whole number")
        key = (pn, position)
        if key in rows:
            raise DataError(f"{where}: PN {pn} position {position} given twice")
        rows[key] = values
    return rows


def build(rows: dict, name: str) -> bytes:
    pns, per_pn, words, record_bytes, _ = FILES[name]
    empty = [0.0] * words
    padding = bytes(record_bytes - 4 * words)
    records = [
        struct.pack(f"<{words}f", *rows.get((pn, position), empty)) + padding
        for pn in pns
        for position in range(1, per_pn + 1)
    ]
    data = b"".join(records)
    assert len(data) == len(pns) * per_pn * record_bytes
    return data


def generate(src_dir: pathlib.Path, out_dir: pathlib.Path) -> None:
    for name in FILES:
        rows = read_rows(pathlib.Path(src_dir) / "flanges" / f"{name}.csv", name)
        (pathlib.Path(out_dir) / "DAT" / "PDA" / f"{name}.PDA").write_bytes(build(rows, name))
