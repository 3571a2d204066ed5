"""The rows of a readable data table: comma-separated fields, "#" starting a
comment (source rows), blank lines skipped."""

import pathlib
from typing import Iterator, List, Optional, Tuple


def table_rows(table: pathlib.Path, maxsplit: int = -1) -> Iterator[Tuple[str, List[str]]]:
    """Yields (where, fields) for each data row; where names the file and line."""
    for number, raw in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        yield f"{table}:{number}", [f.strip() for f in line.split(",", maxsplit)]
