#!/usr/bin/env bash
# Shared set-up for ./run and ./test: make sure the Debian packages the build
# needs are present, then configure the chosen CMake preset.
set -euo pipefail

LUMIVALE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev librapidxml-dev zlib1g-dev
  libsdl2-dev libsdl2-image-dev libpng-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 liblcms2-dev
  sox lame fonts-noto-color-emoji python3
)

lumivale_missing_packages() {
  local missing=()
  local p
  for p in "${LUMIVALE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

lumivale_install_packages() {
  local missing
  missing=$(lumivale_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "setup: these Debian packages are missing: $missing"
    echo "setup: install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

lumivale_jobs() {
  nproc 2>/dev/null || echo 2
}

lumivale_configure_and_build() {
  local preset="$1"
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(lumivale_jobs)" "$@"
}
