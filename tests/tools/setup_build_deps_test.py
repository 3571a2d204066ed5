"""tools/setup-build-deps on a machine that lacks a package: as a user who is not
root it names the packages and the one command to run, installs nothing and fails,
so that make stops. CI always runs it as root with everything present, so this
path is exercised only here. Run as root, the script is run as nobody."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "setup-build-deps"
NOBODY = 65534

# Commands the script looks for; each gets a stub that does nothing. The
# tools the script itself uses are linked to the real ones.
STUBS = ("g++", "cmake", "make", "python3", "pkg-config", "clang", "clang-query")
TOOLS = ("bash", "id", "dirname", "basename", "cut")


class NotRoot(unittest.TestCase):
    def setUp(self):
        if os.geteuid() == 0 and not shutil.which("setpriv"):
            self.skipTest("root without setpriv: cannot run the script as another user")
        self.dir = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        self.dir.chmod(0o755)
        self.bin = self.dir / "bin"
        self.bin.mkdir(mode=0o755)
        for name in STUBS:
            self.stub(name, "exit 0")
        for name in TOOLS:
            (self.bin / name).symlink_to(os.path.realpath(shutil.which(name)))
        # The copy is readable by nobody wherever the checkout stands.
        self.script = self.dir / "setup-build-deps"
        shutil.copy(SCRIPT, self.script)
        self.script.chmod(0o755)
        # A stub apt-get leaves a mark where the user the script runs as may write.
        marks = self.dir / "marks"
        marks.mkdir()
        marks.chmod(0o777)
        self.installed = marks / "apt-get-was-called"

    def stub(self, name, body):
        path = self.bin / name
        path.write_text(f"#!/bin/sh\n{body}\n")
        path.chmod(0o755)

    def run_script(self, purpose):
        command = ["env", f"PATH={self.bin}", str(self.script), purpose]
        if os.geteuid() == 0:
            command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + command
        return subprocess.run(command, capture_output=True, text=True, timeout=60)

    def test_missing_package_names_the_command_and_installs_nothing(self):
        # No pdftotext on the path: the tests' poppler-utils is missing.
        self.stub("apt-get", f": > {self.installed}")
        done = self.run_script("test")
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn("poppler-utils", done.stderr)
        self.assertIn(f"    {self.script} test\n", done.stderr)
        self.assertFalse(self.installed.exists(), "apt-get was called by a user who is not root")

    def test_release_build_does_not_ask_for_the_test_packages(self):
        self.stub("apt-get", f": > {self.installed}")
        done = self.run_script("run")
        self.assertNotIn("poppler-utils", done.stderr)
        self.assertNotIn("libgtest-dev", done.stderr)
        self.assertFalse(self.installed.exists())

    def test_without_apt_get_the_packages_are_named_and_the_run_fails(self):
        (self.bin / "g++").unlink()
        done = self.run_script("run")
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn("g++", done.stderr)
        self.assertIn("counterparts", done.stderr)

    def test_unknown_purpose_is_refused(self):
        done = self.run_script("everything")
        self.assertEqual(done.returncode, 2)
        self.assertIn("usage", done.stderr)


if __name__ == "__main__":
    unittest.main()
