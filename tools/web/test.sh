#!/usr/bin/env bash
# The browser build's tests: the engine and game unit suites as wasm under
# Node (ctest, preset "web"), then the page itself in Debian's headless
# Chromium (tests/web, node's test runner driving playwright-core). Builds
# first (nothing when up to date). The last line sums both:
#   web: N passed, N failed, N skipped
set -uo pipefail
cd "$(dirname "$0")/../.."
tools/web/build.sh || exit 1
logs="build/web/test-logs"
mkdir -p "$logs"

echo "web: the unit suites as wasm under Node"
ctest --preset web -j "$(nproc 2>/dev/null || echo 2)" 2>&1 | tee "$logs/units.log"
units=${PIPESTATUS[0]}

echo "web: the page in headless Chromium"
# (Node's default reporter for a pipe: TAP, its totals as "# pass N".)
node --test --test-concurrency=1 tests/web/ 2>&1 | tee "$logs/browser.log"
browser=${PIPESTATUS[0]}

# ctest: "N% tests passed, F tests failed out of T" and "Skipped" lines;
# node: "# pass N", "# fail N", "# skipped N" (or "ℹ pass N"... on a terminal).
total=$(sed -nE 's/.*tests failed out of ([0-9]+).*/\1/p' "$logs/units.log" | tail -n 1)
ufail=$(sed -nE 's/.* ([0-9]+) tests failed out of.*/\1/p' "$logs/units.log" | tail -n 1)
uskip=$(grep -cE '\(Skipped\)$' "$logs/units.log")
count() { sed -nE "s/^(#|ℹ) $1 ([0-9]+)\$/\2/p" "$logs/browser.log" | tail -n 1; }
bpass=$(count pass)
bfail=$(count fail)
bskip=$(count skipped)
total=${total:-0} ufail=${ufail:-0} bpass=${bpass:-0} bfail=${bfail:-0} bskip=${bskip:-0}
# ctest counts skipped tests among the passed ones.
upass=$((total - ufail - uskip))
failed=$((ufail + bfail))
if [ "$units" -ne 0 ] && [ "$ufail" -eq 0 ]; then failed=$((failed + 1)); fi
if [ "$browser" -ne 0 ] && [ "$bfail" -eq 0 ]; then failed=$((failed + 1)); fi
echo "web: $((upass + bpass)) passed, $failed failed, $((uskip + bskip)) skipped"
[ "$units" -eq 0 ] && [ "$browser" -eq 0 ]
