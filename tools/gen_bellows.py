"""The bellows coefficient file DAT/PDA/BELLOWS.TXT from install/src/bellows/.

The file is checked and copied unchanged: the engine reads the text itself and says which rows
it cannot install, so a user's licensed file needs no tool run of its own. The check refuses a
shipped file whose rows the engine would not install (unknown key, C2 or z off the grid, wrong
count of numbers, a row given twice).
"""
import pathlib
import shutil

C2_GRID = (0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 2.0, 2.5, 3.0, 3.5, 4.0)
COUNTS = {"CP1": 6, "CP2": 6, "CF": 6, "CD": 6, "B": 3}


class DataError(ValueError):
    pass


def check(text):
    seen = set()
    for number, line in enumerate(text.splitlines(), start=1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        fields = [f.strip() for f in line.split(",")]
        key = fields[0]
        if key not in COUNTS or len(fields) != 2 + COUNTS[key]:
            raise DataError(f"BELLOWS.TXT line {number}: not a row of the file's format")
        try:
            at = float(fields[1])
            [float(f) for f in fields[2:]]
        except ValueError as error:
            raise DataError(f"BELLOWS.TXT line {number}: {error}") from None
        if key == "B" and not (at == int(at) and 1 <= at <= 20):
            raise DataError(f"BELLOWS.TXT line {number}: z must be a whole value 1 to 20")
        if key != "B" and at not in C2_GRID:
            raise DataError(f"BELLOWS.TXT line {number}: C2 {at} is not on the grid")
        if (key, at) in seen:
            raise DataError(f"BELLOWS.TXT line {number}: row given twice")
        seen.add((key, at))


def generate(src_dir, out_dir):
    source = pathlib.Path(src_dir) / "bellows" / "BELLOWS.TXT"
    check(source.read_text(encoding="utf-8"))
    target = pathlib.Path(out_dir) / "DAT" / "PDA" / "BELLOWS.TXT"
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)
