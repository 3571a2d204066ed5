#!/usr/bin/env python3
"""Builds the install folder from the readable tables under install/src/.

Every module tools/gen_*.py offers generate(src_dir, out_dir) and writes its own
files below out_dir; this driver makes the folders and runs them in name order.
"""
import importlib.util
import pathlib
import shutil
import sys


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: build_install.py SRC_DIR OUT_DIR", file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    # The data folders are wholly generated: a file no source gives any more (a
    # template moved away, a table dropped) must not stay to be installed. The
    # user-data folder is the user's.
    for sub in ("DAT/PDA", "DAT/LAN"):
        if (out / sub).is_dir():
            shutil.rmtree(out / sub)
    for sub in ("DAT/PDA", "DAT/LAN", "RUD"):
        (out / sub).mkdir(parents=True, exist_ok=True)
    tools = pathlib.Path(__file__).resolve().parent
    sys.path.insert(0, str(tools))
    for gen in sorted(tools.glob("gen_*.py")):
        spec = importlib.util.spec_from_file_location(gen.stem, gen)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.generate(src, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
