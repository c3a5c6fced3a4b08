#!/usr/bin/env python3
"""Which failures of a sanitizer run ./test takes for the leak checker's own
crash (and runs again) and which stand, read from ctest's own logs."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import sanitizer_crashes  # noqa: E402

CRASH = ("Tracer caught signal 11: addr=0x1858 pc=0x7f50636e80f0 sp=0x7f505edffd10\n"
         "==17754==LeakSanitizer has encountered a fatal error.\n")
LEAK = "==24299==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 88 byte(s) in 1 object(s)\n"
ASSERT = "/work/tests/e2e/DesktopBinaryTest.cpp:43: Failure\nExpected equality of these values:\n"


def block(number, name, output, passed):
    return (f"{number}/9 Testing: {name}\n{number}/9 Test: {name}\n"
            f"Command: \"/b/tests/e2e_tests\" \"--gtest_filter={name}\"\nDirectory: /b/tests\n"
            f"\"{name}\" start time: Jan 03 16:12 UTC\nOutput:\n"
            "----------------------------------------------------------\n"
            f"[ RUN      ] {name}\n{output}<end of output>\nTest time =   0.48 sec\n"
            "----------------------------------------------------------\n"
            f"Test {'Passed' if passed else 'Failed'}.\n\"{name}\" end time: Jan 03 16:12 UTC\n"
            "----------------------------------------------------------\n\n")


def verdict(tests):
    """Exit code and printout for a run of (name, output, passed) tests."""
    with tempfile.TemporaryDirectory() as build:
        temp = os.path.join(build, "Testing", "Temporary")
        os.makedirs(temp)
        with open(os.path.join(temp, "LastTest.log"), "w") as f:
            f.write("Start testing: Jan 03 16:12 UTC\n" + "-" * 58 + "\n")
            for i, (name, output, passed) in enumerate(tests, 1):
                f.write(block(i, name, output, passed))
        with open(os.path.join(temp, "LastTestsFailed.log"), "w") as f:
            f.writelines(f"{i}:{name}\n" for i, (name, _, passed) in enumerate(tests, 1) if not passed)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = sanitizer_crashes.main(["sanitizer_crashes.py", build])
        return code, out.getvalue()


class SanitizerCrashes(unittest.TestCase):
    def test_a_run_whose_failures_are_all_the_checkers_crash_is_run_again(self):
        code, out = verdict([("A.Passes", "ok\n", True), ("B.Crash", ASSERT + CRASH, False),
                             ("C.Crash", CRASH, False)])
        self.assertEqual(code, 0, out)
        self.assertIn("B.Crash: the leak checker crashed", out)
        self.assertIn("C.Crash: the leak checker crashed", out)
        self.assertNotIn("A.Passes", out)

    def test_any_other_failure_stands(self):
        cases = {"a leak": LEAK, "an assertion": ASSERT, "no output": ""}
        for what, output in cases.items():
            with self.subTest(what):
                code, out = verdict([("B.Crash", CRASH, False), ("D.Fails", output, False)])
                self.assertEqual(code, 1, out)
                self.assertIn("D.Fails: failed", out)

    def test_the_crash_text_of_a_passing_test_changes_nothing(self):
        # A test that passed with the marker in its output (it ran a child
        # that crashed and expected a failure) is not a failure to explain.
        code, out = verdict([("A.Passes", CRASH, True), ("D.Fails", ASSERT, False)])
        self.assertEqual(code, 1, out)
        self.assertIn("D.Fails: failed", out)

    def test_logs_that_cannot_be_read_are_an_error_of_their_own(self):
        with tempfile.TemporaryDirectory() as build, contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(sanitizer_crashes.main(["sanitizer_crashes.py", build]), 2)


if __name__ == "__main__":
    unittest.main()
