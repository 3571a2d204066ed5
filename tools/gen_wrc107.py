"""The WRC Bulletin 107 curve file DAT/PDA/WRC107.TXT from install/src/wrc107/.

The file is copied unchanged: the engine reads the text itself and says which lines it cannot
install, so a user's licensed file needs no tool run of its own.
"""
import pathlib
import shutil


def generate(src_dir, out_dir):
    source = pathlib.Path(src_dir) / "wrc107" / "WRC107.TXT"
    target = pathlib.Path(out_dir) / "DAT" / "PDA" / "WRC107.TXT"
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)
