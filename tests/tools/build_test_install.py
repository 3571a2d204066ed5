#!/usr/bin/env python3
"""Builds the install folder the tests are given: the generated install folder
with the test-only data beside it (the page emitter's own test templates), so
that nothing only a test reads ships in the installation.

usage: build_test_install.py INSTALL_DIR TEST_SRC_DIR OUT_DIR
"""
import importlib.util
import pathlib
import shutil
import sys


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    install, test_src, out = (pathlib.Path(a) for a in sys.argv[1:])
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(install, out)
    tools = pathlib.Path(__file__).resolve().parents[2] / "tools"
    sys.path.insert(0, str(tools))
    spec = importlib.util.spec_from_file_location("gen_templates", tools / "gen_templates.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    module.generate(test_src, out)
    # The test data is part of this folder: its manifest lists it.
    spec = importlib.util.spec_from_file_location("build_install", tools / "build_install.py")
    builder = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(builder)
    builder.write_manifest(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
