"""The class flange rating file B_ANSIRT.

Reads install/src/flanges/B_ANSIRT.csv (rows of `group, temperature_F, seven class ratings in
psig, origin`; '#' starts a comment; an empty rating is "no rating") and writes
<out>/DAT/PDA/B_ANSIRT.PDA: direct access, records of 672 bytes, record number = the group's
number as the materials table gives it (1.n -> n, 2.n -> 18 + n, 3.n -> 30 + n, as
gen_materials.flange_group). A record starts with 168 little-endian two-byte signed integers,
seven runs of 24 (classes 150, 300, 400, 600, 900, 1500, 2500), each the ratings at the 24
temperatures; the rest of the record is 0. Every group 1.1 to 3.19 gets a record; a group
without rows is all 0 ("no rating" everywhere).

A table the engine would misread is refused (DataError): an unknown group, a group's rows not
exactly the 24 temperatures in order, a rating that is not a whole number of 1 to 32767, a
row without its origin.
"""
import pathlib
import struct

from table_rows import table_rows

TEMPERATURES = (100, 200, 300, 400, 500, 600, 650, 700, 750, 800, 850, 900, 950, 1000, 1050,
                1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500)
CLASSES = 7
RECORD_BYTES = 672
# Major group: (records before its first group, number of groups).
GROUPS = {"1": (0, 18), "2": (18, 12), "3": (30, 19)}
RECORDS = 49


class DataError(ValueError):
    pass


def record_number(text: str, where: str) -> int:
    major, _, minor = text.partition(".")
    if major not in GROUPS or not minor.isdigit() or not 1 <= int(minor) <= GROUPS[major][1]:
        raise DataError(f"{where}: B16.5 group '{text}'")
    return GROUPS[major][0] + int(minor)


def rating(text: str, where: str) -> int:
    if not text:
        return 0
    if not text.isdigit() or not 1 <= int(text) <= 32767:
        raise DataError(f"{where}: rating '{text}' is not a whole number of 1 to 32767 psig")
    return int(text)


def read_table(table: pathlib.Path) -> dict:
    """Record number -> 24 rows of seven ratings."""
    groups = {}
    names = {}
    for where, fields in table_rows(table):
        if fields[0] == "group":  # the heading row
            continue
        if len(fields) != CLASSES + 3 or not fields[-1]:
            raise DataError(f"{where}: a group, a temperature, {CLASSES} ratings and the origin expected")
        rec = record_number(fields[0], where)
        rows = groups.setdefault(rec, [])
        names[rec] = fields[0]
        if len(rows) == len(TEMPERATURES) or fields[1] != str(TEMPERATURES[len(rows)]):
            expected = TEMPERATURES[len(rows)] if len(rows) < len(TEMPERATURES) else "no row"
            raise DataError(f"{where}: temperature {fields[1]} F where {expected} belongs")
        rows.append([rating(f, where) for f in fields[2:2 + CLASSES]])
    for rec, rows in groups.items():
        if len(rows) != len(TEMPERATURES):
            raise DataError(f"{table}: group {names[rec]} has {len(rows)} of {len(TEMPERATURES)} temperatures")
    return groups


def record(rows) -> bytes:
    values = [0] * (CLASSES * len(TEMPERATURES))
    if rows:
        values = [rows[t][c] for c in range(CLASSES) for t in range(len(TEMPERATURES))]
    data = struct.pack(f"<{len(values)}h", *values)
    return data + bytes(RECORD_BYTES - len(data))


def generate(src_dir: pathlib.Path, out_dir: pathlib.Path) -> None:
    groups = read_table(src_dir / "flanges" / "B_ANSIRT.csv")
    data = b"".join(record(groups.get(n)) for n in range(1, RECORDS + 1))
    (out_dir / "DAT" / "PDA" / "B_ANSIRT.PDA").write_bytes(data)
