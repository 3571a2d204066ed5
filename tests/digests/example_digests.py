#!/usr/bin/env python3
"""Digests of what the example jobs write, byte for byte.

Runs every examples/E*.RVT with a build's command-line host, plain and with
--verbose, each in a fresh job folder, temporary folder and settings folder,
and takes the SHA-256 of each file it leaves: the result record file, the
report, every scratch file and the host's lines. What differs from run to run
or machine to machine is masked first: the run's date and time, the elapsed
time, and the folders of the run.

  example_digests.py check BUILD_DIR   compare with tests/digests/examples.sha256
  example_digests.py update BUILD_DIR  write that file anew (`make digests`)
  --keep FOLDER                        keep the runs' files there, to look at
  --jobs GLOB --stored FILE            other jobs (e.g. 'tests/jobs/*.RVT')
                                       against a digest file of one's own, to
                                       show a change alters none of their files

The stored file is in the form `sha256sum -c` reads.
"""
import argparse
import concurrent.futures
import datetime
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
STORED = ROOT / "tests" / "digests" / "examples.sha256"
REGENERATE = "make digests   (or: python3 tests/digests/example_digests.py update BUILD_DIR)"
MODES = ("plain", "verbose")
RUN_SECONDS = 600  # E1 and E6 take a while under the sanitizers


def run_dates(before, after):
    """The report's date texts a run started between before and after can show."""
    days = {before.date(), after.date()}
    return [d.strftime("%m/%d/%y").encode() for d in sorted(days)]


def mask(data, dates, folders):
    """The bytes with what a run cannot repeat replaced by fixed words."""
    for folder in folders:
        data = data.replace(folder.encode(), b"DIR")
    data = re.sub(rb"Date: [0-9/]* Time: [0-9:]*", b"Date: MASKED", data)
    data = re.sub(rb"^(elapsed: *).*$", rb"\1MASKED", data, flags=re.M)
    for date in dates:
        # The page heading holds the date, then the time of day.
        data = re.sub(re.escape(date) + rb"(\d\d:\d\d:\d\d)?",
                      lambda m: b"MM/DD/YY" + (b"hh:mm:ss" if m.group(1) else b""), data)
    return data


def run_example(build, job, mode, workdir):
    """{name: digest} of every file one run of the job leaves."""
    name = job.stem
    top = workdir / f"{name}.{mode}"
    jobdir, tmpdir, config = top / "job", top / "tmp", top / "config"
    for d in (jobdir, tmpdir, config):
        d.mkdir(parents=True)
    shutil.copyfile(job, jobdir / job.name)
    env = dict(os.environ, TMPDIR=str(tmpdir), PYRLE_CONFIG_DIR=str(config))
    command = [str(build / "pyrle"), "run", f"./{job.name}", "--install", str(build / "install") + "/"]
    if mode == "verbose":
        command.append("--verbose")
    before = datetime.datetime.now()
    done = subprocess.run(command, cwd=jobdir, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=RUN_SECONDS, check=False)
    after = datetime.datetime.now()
    dates = run_dates(before, after)
    # Longest first, so that no folder is masked only in part.
    folders = sorted({str(top), str(build.resolve()), str(build)}, key=len, reverse=True)
    host = done.stdout + f"exit status {done.returncode}\n".encode()
    (top / "host lines").write_bytes(mask(host, dates, folders))
    files = {f"{name}.{mode}/host lines": host}
    for folder in (jobdir, tmpdir):
        for path in sorted(folder.iterdir()):
            if path.name != job.name and path.is_file():
                files[f"{name}.{mode}/{path.name}"] = path.read_bytes()
    return {key: hashlib.sha256(mask(data, dates, folders)).hexdigest() for key, data in files.items()}


def digests(build, work, pattern="examples/E*.RVT"):
    jobs = sorted(ROOT.glob(pattern))
    if not jobs:
        sys.exit(f"no jobs match {ROOT / pattern}")
    result = {}
    # The runs are processes of their own; a few at a time keep a loaded machine
    # usable.
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        runs = [pool.submit(run_example, build, job, mode, work) for job in jobs for mode in MODES]
        for run in runs:
            result.update(run.result())
    return result


def read_stored(stored_file):
    stored = {}
    for line in stored_file.read_text().splitlines():
        if line.strip():
            digest, name = line.split("  ", 1)
            stored[name] = digest
    return stored


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("action", choices=("check", "update"))
    parser.add_argument("build", type=pathlib.Path, help="a build folder holding pyrle and install/")
    parser.add_argument("--keep", type=pathlib.Path, help="a new folder to keep the runs' files in")
    parser.add_argument("--jobs", default="examples/E*.RVT", help="the jobs to run, a pattern under the tree")
    parser.add_argument("--stored", type=pathlib.Path, default=STORED, help="the digest file")
    args = parser.parse_args()
    stored_file = args.stored.resolve()
    build = args.build.resolve()
    if not (build / "pyrle").is_file():
        sys.exit(f"no pyrle in {build}: build it first")
    if args.keep:
        args.keep.mkdir(parents=True)
        now = digests(build, args.keep.resolve(), args.jobs)
    else:
        with tempfile.TemporaryDirectory(prefix="pyrle_digests_") as tmp:
            now = digests(build, pathlib.Path(tmp), args.jobs)
    if args.action == "update":
        stored_file.parent.mkdir(parents=True, exist_ok=True)
        stored_file.write_text("".join(f"{now[name]}  {name}\n" for name in sorted(now)))
        print(f"{len(now)} digests written to {stored_file}")
        return 0
    stored = read_stored(stored_file)
    faults = []
    for name in sorted(set(stored) | set(now)):
        if name not in now:
            faults.append(f"  {name}: not written any more")
        elif name not in stored:
            faults.append(f"  {name}: written, but has no stored digest")
        elif stored[name] != now[name]:
            faults.append(f"  {name}: differs")
    if faults:
        print(f"The jobs' outputs are not those stored in {stored_file}:")
        print("\n".join(faults))
        print("To look at the files: python3 tests/digests/example_digests.py check BUILD_DIR --keep FOLDER")
        print("A change meant to alter them stores the new digests with:")
        print("  " + REGENERATE)
        return 1
    print(f"{len(now)} outputs of the jobs as stored")
    return 0


if __name__ == "__main__":
    sys.exit(main())
