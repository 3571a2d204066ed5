"""The standard saddle file N_HORSUP.

Reads install/src/supports/N_HORSUP.csv (rows of `row, value 1, ..., value 10`; '#' starts a
comment) and writes <out>/DAT/PDA/N_HORSUP.PDA: one direct-access record of 320 bytes, the 80
values as little-endian 4-byte floats, row after row.

A table the engine would misread is refused (DataError): not exactly rows 1 to 8 in order, a
row without its ten values, a value that is not a finite number, smallest diameters (value 1)
that fall from one row to the next, a number of ribs (value 5) that is not a whole number of
at least 1, a negative length.
"""
import math
import pathlib
import struct

from table_rows import table_rows

ROWS = 8
VALUES = 10
RECORD_BYTES = 320


class DataError(ValueError):
    pass


def read_rows(table: pathlib.Path) -> list:
    rows = []
    for where, fields in table_rows(table):
        if len(fields) != VALUES + 1:
            raise DataError(f"{where}: a row number and {VALUES} values expected, {len(fields)} fields found")
        try:
            row = int(fields[0])
            values = [float(f) for f in fields[1:]]
        except ValueError as e:
            raise DataError(f"{where}: {e}") from None
        if row != len(rows) + 1:
            raise DataError(f"{where}: row {row} where row {len(rows) + 1} belongs")
        if not all(math.isfinite(v) for v in values):
            raise DataError(f"{where}: a value is not a finite number")
        if rows and values[0] < rows[-1][0]:
            raise DataError(f"{where}: smallest diameter {values[0]} below the row before")
        ribs = values[4]
        if ribs < 1 or ribs != int(ribs):
            raise DataError(f"{where}: number of ribs {ribs} is not a whole number of at least 1")
        if any(v < 0 for i, v in enumerate(values) if i != 4):
            raise DataError(f"{where}: a negative length")
        rows.append(values)
    if len(rows) != ROWS:
        raise DataError(f"{table}: {ROWS} rows expected, {len(rows)} found")
    return rows


def record(rows: list) -> bytes:
    data = struct.pack(f"<{ROWS * VALUES}f", *(v for row in rows for v in row))
    assert len(data) == RECORD_BYTES
    return data


def generate(src_dir: pathlib.Path, out_dir: pathlib.Path) -> None:
    rows = read_rows(src_dir / "supports" / "N_HORSUP.csv")
    (out_dir / "DAT" / "PDA" / "N_HORSUP.PDA").write_bytes(record(rows))
