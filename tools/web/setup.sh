#!/usr/bin/env bash
# Set-up for the browser build, sourced after tools/setup.sh: Debian's
# emscripten, Chromium (for the browser tests), what building the libraries
# from Debian's sources takes, and playwright-core from npm (it drives the
# Debian Chromium; it downloads no browser of its own).

LUMIVALE_WEB_PACKAGES=(emscripten chromium dpkg-dev make tcl xz-utils python3)

lumivale_web_install_packages() {
  LUMIVALE_PACKAGES+=("${LUMIVALE_WEB_PACKAGES[@]}")
  # Node.js and npm: Debian's, unless the machine has a Node.js with its own npm.
  command -v node >/dev/null 2>&1 || LUMIVALE_PACKAGES+=(nodejs)
  command -v npm >/dev/null 2>&1 || LUMIVALE_PACKAGES+=(npm)
  lumivale_install_packages
  local web
  web="$(lumivale_repo_root)/tools/web"
  if [ ! -f "$web/node_modules/playwright-core/package.json" ]; then
    echo "setup: installing playwright-core into tools/web/node_modules"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
}

lumivale_repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }
