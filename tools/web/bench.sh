#!/usr/bin/env bash
# The browser benchmark (bench/web.mjs): builds the native binaries it
# compares with and the browser build, then runs it. Prints name=value lines
# ending with web_launch_ratio and web_fps_ratio.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/build.sh >/dev/null
source tools/setup.sh
lumivale_configure_and_build default --target lumivale bench_game_frame >/dev/null
exec node bench/web.mjs
