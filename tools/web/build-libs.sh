#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype, libpng, zlib, SQLite) with emcc, from Debian's source
# packages, into a cache folder named after what went into it:
#
#   $LUMIVALE_WEB_CACHE/libs/<key>/{include,lib,VERSIONS}
#
# The key is a hash of the emcc version, the source package versions and this
# script itself, so a new Debian upload or a changed recipe builds a new set
# and an unchanged one is reused. The cache lives outside the work tree
# (default ~/.cache/lumivale-web) so every clone on the machine shares it.
#
# Sources come through apt-get source with an apt state of its own under the
# cache folder (deb-src lines made from the system's deb lines): the system's
# apt configuration and lists are left as they are.
#
# Prints the library prefix as its last line of standard output.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${LUMIVALE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumivale-web}"
jobs="${LUMIVALE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

say() { echo "web-libs: $*" >&2; }

# Source package -> what the library is called in messages.
SOURCES=(zlib libpng1.6 sqlite3 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)

apt_dir="$cache/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::Etc::Preferences=/dev/null" -o "Dir::Etc::PreferencesParts=/dev/null"
  -o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "APT::Sandbox::User=root"
)

# The private source lists: the system's Debian entries with Types: deb-src.
# Refreshed when older than a day; an old list is used when the refresh fails.
refresh_source_lists() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  local wrote=0 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    wrote=1
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list.d/system.list"
    wrote=1
  fi
  [ "$wrote" -eq 1 ] || { say "no Debian entries in /etc/apt to take source lines from"; exit 1; }
  local stamp="$apt_dir/state/updated"
  if [ -z "$(find "$stamp" -mmin -1440 2>/dev/null)" ]; then
    if apt-get "${apt_opts[@]}" -qq update >&2; then
      touch "$stamp"
    elif [ ! -f "$stamp" ]; then
      say "cannot read the Debian source lists (apt-get update failed)"
      exit 1
    else
      say "source lists not refreshed; using the ones from $(date -r "$stamp")"
    fi
  fi
}

source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null |
    awk '/^Package: /{p=$2} /^Version: /{ if (p==pkg) print $2 }' pkg="$1" |
    sort -V | tail -n 1
}

emcc_version() { emcc --version 2>/dev/null | head -n 1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/'; }

command -v emcc >/dev/null || { say "emcc not found (tools/web/setup.sh installs emscripten)"; exit 1; }
refresh_source_lists

versions=""
for s in "${SOURCES[@]}"; do
  v=$(source_version "$s")
  [ -n "$v" ] || { say "Debian has no source package '$s' in the lists under $apt_dir"; exit 1; }
  versions+="$s=$v"$'\n'
done
ev=$(emcc_version)
key="emcc$ev-$(printf '%s%s' "$versions" "$(cat "$0")" | sha256sum | cut -c1-12)"
prefix="$cache/libs/$key"

if [ -f "$prefix/VERSIONS" ]; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

say "building into $prefix (emcc $ev, $jobs jobs):"
printf '%s' "$versions" | sed 's/^/  /' >&2
started=$(date +%s)
work="$cache/work/$key"
rm -rf "$work"
mkdir -p "$work/src" "$work/stage/include" "$work/stage/lib"
stage="$work/stage"

(
  cd "$work/src"
  # shellcheck disable=SC2046
  apt-get "${apt_opts[@]}" -qq source $(printf '%s' "$versions" | tr '\n' ' ') >"$work/apt-source.log" 2>&1 ||
    { cat "$work/apt-source.log" >&2; exit 1; }
)
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

CFLAGS_COMMON="-O2"

# Compiles C files in parallel and archives them: small libraries whose own
# build systems would only add a configure step.
compile_archive() {
  local name="$1" dir="$2"
  shift 2
  local obj="$work/obj/$name"
  mkdir -p "$obj"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'emcc $0 -c "$1/{}" -o "$2/$(echo {} | tr / _).o"' "$CFLAGS_COMMON $EXTRA" "$dir" "$obj"
  emar rcs "$stage/lib/lib$name.a" "$obj"/*.o
}

# --- zlib
z=$(srcdir zlib)
EXTRA="-DHAVE_UNISTD_H -DHAVE_STDARG_H" compile_archive z "$z" \
  adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
  infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
cp "$z/zlib.h" "$z/zconf.h" "$stage/include/"
say "zlib done"

# --- libpng
p=$(srcdir libpng1.6)
cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
EXTRA="-I$stage/include -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0" compile_archive png "$p" \
  png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
  pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
cp "$p/png.h" "$p/pngconf.h" "$p/pnglibconf.h" "$stage/include/"
ln -sf libpng.a "$stage/lib/libpng16.a"
say "libpng done"

# --- SQLite: Debian ships the full tree; its amalgamation is made with the
# host's compiler and tclsh, then compiled with emcc. One thread, no
# extensions to load, no large-file calls (the browser's file system has
# none of these).
q=$(srcdir sqlite3)
(
  mkdir -p "$work/sqlite-host"
  cd "$work/sqlite-host"
  "$q/configure" --disable-tcl >"$work/sqlite-configure.log" 2>&1 || { cat "$work/sqlite-configure.log" >&2; exit 1; }
  make -j "$jobs" sqlite3.c >"$work/sqlite-make.log" 2>&1 || { tail -30 "$work/sqlite-make.log" >&2; exit 1; }
)
EXTRA="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DISABLE_LFS -DSQLITE_DEFAULT_MEMSTATUS=0" \
  compile_archive sqlite3 "$work/sqlite-host" sqlite3.c
cp "$work/sqlite-host/sqlite3.h" "$q/src/sqlite3ext.h" "$stage/include/" 2>/dev/null ||
  cp "$work/sqlite-host/sqlite3.h" "$stage/include/"
say "sqlite done"

# CMake projects: emcmake's own emulator setting carries a flag today's Node
# refuses, so plain node runs whatever the configure step must run.
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  local b="$work/build/$name"
  mkdir -p "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_COMMON -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name-configure.log" 2>&1 ||
    { tail -40 "$work/$name-configure.log" >&2; exit 1; }
  cmake --build "$b" -j "$jobs" >"$work/$name-build.log" 2>&1 || { tail -40 "$work/$name-build.log" >&2; exit 1; }
  cmake --install "$b" >"$work/$name-install.log" 2>&1 || { tail -20 "$work/$name-install.log" >&2; exit 1; }
  say "$name done"
}

# --- freetype: TrueType and OpenType outlines. On the zlib above: without
# one it compiles a copy of its own whose names clash with it at the link.
cmake_lib freetype "$(srcdir freetype)" \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$stage/include" -DZLIB_LIBRARY="$stage/lib/libz.a" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# --- SDL2: the browser's video, audio and events, without threads.
cmake_lib sdl2 "$(srcdir libsdl2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON

sdl_common=(-DSDL2_DIR="$stage/lib/cmake/SDL2" -DSDL2_INCLUDE_DIR="$stage/include/SDL2")

# --- SDL2_image: PNG and JPEG through its bundled decoder (PNG on the fast
# path goes to libpng directly), plus the few other formats content may use.
cmake_lib sdl2_image "$(srcdir libsdl2-image)" "${sdl_common[@]}" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF

# --- SDL2_ttf on our freetype.
cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" "${sdl_common[@]}" \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DFreetype_DIR="$stage/lib/cmake/freetype"

# --- SDL2_mixer: MP3 through its bundled decoder, WAVE and OGG built in;
# nothing to load at run time.
cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" "${sdl_common[@]}" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

{
  echo "emcc $ev"
  printf '%s' "$versions"
} >"$stage/VERSIONS"
mkdir -p "$cache/libs"
rm -rf "$prefix"
mv "$stage" "$prefix"
rm -rf "$work"
say "built in $(($(date +%s) - started)) s"
echo "$prefix"
