"""The digest check's masks (tests/digests/example_digests.py): what a run cannot
repeat is masked, and nothing else."""
import datetime
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "digests"))
import example_digests as digests  # noqa: E402


class Masks(unittest.TestCase):
    def test_masks(self):
        dates = [b"12/31/26", b"01/01/27"]  # a run across midnight
        folders = ["/tmp/pyrle_digests_x/E1.plain/tmp", "/tmp/pyrle_digests_x/E1.plain"]
        cases = [
            # The page heading: name, date and time in fields of eight.
            (b"E1      12/31/2623:59:58A", b"E1      MM/DD/YYhh:mm:ssA"),
            (b"E1      01/01/2700:00:01A", b"E1      MM/DD/YYhh:mm:ssA"),
            # Another day's date is a value of the job, not the run's.
            (b"E1      12/30/2623:59:58A", b"E1      12/30/2623:59:58A"),
            (b" Date: 12/31/26 Time: 23:59:58", b" Date: MASKED"),
            (b"elapsed:            1.23 s\nstatus: complete", b"elapsed:            MASKED\nstatus: complete"),
            (b"scratch files:      /tmp/pyrle_digests_x/E1.plain/tmp/E1    53.TMP",
             b"scratch files:      DIR/E1    53.TMP"),
            (b"time 23:59:58 of a value", b"time 23:59:58 of a value"),
        ]
        for raw, masked in cases:
            with self.subTest(raw=raw):
                self.assertEqual(digests.mask(raw, dates, folders), masked)

    def test_run_dates(self):
        before = datetime.datetime(2026, 12, 31, 23, 59, 58)
        after = datetime.datetime(2027, 1, 1, 0, 0, 1)
        self.assertEqual(digests.run_dates(before, after), [b"12/31/26", b"01/01/27"])
        self.assertEqual(digests.run_dates(before, before), [b"12/31/26"])


if __name__ == "__main__":
    unittest.main()
