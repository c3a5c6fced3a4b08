#!/usr/bin/env bash
# Builds the browser version into build/web/site: the libraries (from the
# cache, built once per set of versions), the native content pack, then the
# "web" preset. Extra arguments go to the web build (--target NAME, say);
# --libs-only stops after the libraries.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
source tools/web/setup.sh
lumivale_install_packages
lumivale_web_install_packages
export NODE_PATH=/usr/share/nodejs
LUMIVALE_WEB_LIBS="$(tools/web/build-libs.sh)"
export LUMIVALE_WEB_LIBS
if [ "${1:-}" = "--libs-only" ]; then exit 0; fi
# The pack is made by native tools (the picture and sound makers).
lumivale_configure_and_build default --target lumivale_assets >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$(lumivale_jobs)" "$@"
