#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's own source packages, each at the version
# Debian ships for the desktop build, with Debian's patches, into a cache folder (static libraries
# for emscripten under $cache/prefix). A library already built at that version (and by this
# script as it is) is kept.
#   scripts/web-libs.sh CACHE_FOLDER
set -euo pipefail
cache="$1"
src="$cache/src"
work="$cache/work"
prefix="$cache/prefix"
mkdir -p "$src" "$work" "$prefix"
jobs="$(nproc 2>/dev/null || echo 2)"
# A change to how the libraries are built here builds them again.
recipe="$(sha256sum "$0" | cut -c1-12)"

# The Debian source package behind an installed package, and its version.
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"; }

# Unpacks NAME=VERSION's Debian source (patches applied) once; prints its folder.
unpack() {
  local name="$1" version="$2"
  local upstream="${version#*:}"
  upstream="${upstream%-*}"
  local folder="$src/$name-$upstream"
  if [ ! -f "$folder/.unpacked-$version" ]; then
    rm -rf "$folder"
    (cd "$src" && apt-get source -qq --download-only "$name=$version" >/dev/null)
    (cd "$src" && dpkg-source -x "${name}_${version#*:}.dsc" "$folder" >/dev/null)
    touch "$folder/.unpacked-$version"
  fi
  echo "$folder"
}

# emcmake cmake, finding the other libraries of the prefix, static, optimised for size.
cmake_build() {
  local folder="$1" build="$2"; shift 2
  rm -rf "$build"
  emcmake cmake -S "$folder" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-Oz" -DCMAKE_CXX_FLAGS="-Oz" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
}

# Builds one library unless this version is built already: LIBRARY DEV_PACKAGE BUILDER
library() {
  local label="$1" dev="$2" builder="$3"
  read -r name version < <(source_of "$dev")
  local stamp="$prefix/.built-$name-$version-$recipe"
  [ -f "$stamp" ] && return 0
  local started=$SECONDS
  echo "web: building $name $version for the browser"
  local folder
  folder="$(unpack "$name" "$version")"
  "$builder" "$folder" "$work/$name"
  touch "$stamp"
  echo "web: $label took $((SECONDS - started)) s"
}

build_sdl2() {
  cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
build_freetype() {
  cmake_build "$1" "$2" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_ttf() {
  cmake_build "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}
# The game's pictures are SVG (the built-in rasteriser); PNG through the built-in decoder.
build_image() {
  cmake_build "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
}
# The game's sounds are WAV and Ogg Vorbis (the built-in stb decoder).
build_mixer() {
  cmake_build "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}
build_pugixml() {
  cmake_build "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF
}
# SQLite's amalgamation is made from the source tree with the host's tools, then compiled once.
# One page, one thread: no threads, and no WAL (its shared-memory file has no place in the
# browser's file system), so the progress file stays one file, as an export is.
build_sqlite() {
  local folder="$1" build="$2"
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$folder/configure" --disable-tcl >"$build.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$build.log" 2>&1) ||
    { tail -30 "$build.log" >&2; return 1; }
  emcc -Oz -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_OMIT_DEPRECATED
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$prefix/include/"
}

library SDL2 libsdl2-dev build_sdl2
library FreeType libfreetype-dev build_freetype
library SDL2_ttf libsdl2-ttf-dev build_ttf
library SDL2_image libsdl2-image-dev build_image
library SDL2_mixer libsdl2-mixer-dev build_mixer
library pugixml libpugixml-dev build_pugixml
library SQLite libsqlite3-dev build_sqlite
