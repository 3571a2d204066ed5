"""Standard data files N_STDOPR, N_STDLAB and N_STDMTL and the language markers.

Each standard file is one direct-access record of 4-byte little-endian floats,
written from install/src/standard/<NAME>.csv: rows of `word,value,meaning`, '#'
starts a comment. Words without a row are 0.
"""
import pathlib
import struct

from table_rows import table_rows

STANDARD_FILES = {"N_STDOPR": 1000, "N_STDLAB": 200, "N_STDMTL": 2000}

# Installed report languages: the marker file of each one whose vocabularies exist.
LANGUAGE_MARKERS = {"ENG": "G_ENGLIS"}


def read_words(table: pathlib.Path, count: int) -> list:
    words = [0.0] * count
    for where, fields in table_rows(table, maxsplit=2):
        word, value = int(fields[0]), float(fields[1])
        if not 1 <= word <= count:
            raise ValueError(f"{where}: word {word} outside 1..{count}")
        words[word - 1] = value
    return words


def generate(src_dir: pathlib.Path, out_dir: pathlib.Path) -> None:
    pda = out_dir / "DAT" / "PDA"
    for name, count in STANDARD_FILES.items():
        words = read_words(src_dir / "standard" / f"{name}.csv", count)
        (pda / f"{name}.PDA").write_bytes(struct.pack(f"<{count}f", *words))
    for code, marker in LANGUAGE_MARKERS.items():
        (pda / f"{marker}.PDA").write_text(f"{code}\r\n", encoding="ascii")
