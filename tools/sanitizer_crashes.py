#!/usr/bin/env python3
"""Tells a sanitizer's own crash from a test's failure after a ctest run.

LeakSanitizer checks for leaks when a process ends by stopping every thread
from a tracer thread and reading their stacks and thread-local storage. On
this toolchain the tracer now and then reads a stale dynamic-TLS entry of a
library loaded at run time and dies ("Tracer caught signal 11", then
"LeakSanitizer has encountered a fatal error"): the test found nothing wrong,
the tool could not finish its look. A real leak reads "detected memory leaks"
instead and is never taken for such a crash.

Usage: sanitizer_crashes.py BUILD_DIR
Prints the failed tests of the last run, each with what it failed of.
Exit 0 when every failure was the tool's own crash (so a rerun of the
failed tests is a fair second look), 1 when any test failed for itself,
2 when the last run's logs cannot be read.
"""
import pathlib
import re
import sys

TOOL_CRASH = "LeakSanitizer has encountered a fatal error"


def outputs_by_test(log_text):
    """Each test's output in ctest's LastTest.log, by test name."""
    found = {}
    pattern = re.compile(
        r'^\d+/\d+ Test: (?P<name>.+?)\n.*?^Output:\n-+\n(?P<out>.*?)^<end of output>',
        re.M | re.S)
    for match in pattern.finditer(log_text):
        found[match.group("name").strip()] = match.group("out")
    return found


def main(argv):
    if len(argv) != 2:
        print("usage: sanitizer_crashes.py BUILD_DIR", file=sys.stderr)
        return 2
    temp = pathlib.Path(argv[1]) / "Testing" / "Temporary"
    try:
        failed = [line.split(":", 1)[1].strip()
                  for line in (temp / "LastTestsFailed.log").read_text().splitlines() if ":" in line]
        outputs = outputs_by_test((temp / "LastTest.log").read_text(errors="replace"))
    except OSError as error:
        print(f"sanitizer_crashes: cannot read the last run's logs: {error}", file=sys.stderr)
        return 2
    if not failed:
        return 1
    all_tool = True
    for name in failed:
        tool = TOOL_CRASH in outputs.get(name, "")
        all_tool &= tool
        print(f"  {name}: {'the leak checker crashed' if tool else 'failed'}")
    return 0 if all_tool else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
