#!/usr/bin/env bash
# Builds the libraries the web page links (zlib, libpng, SDL2, SDL2_image, SDL2_mixer,
# pugixml) from
# Debian's own source packages with Debian's emscripten, into a cache folder outside the
# build tree. A cache that holds a finished build of the same recipe and the same source
# versions is used as it is; anything else is built afresh.
#
# Usage: proj.web/build-deps.sh            prints the cache folder's prefix on its last line
# Environment: BABY_WEB_CACHE (default ~/.cache/baby-web), BABY_WEB_JOBS (default nproc).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

cache=${BABY_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/baby-web}
jobs=${BABY_WEB_JOBS:-$(nproc)}
packages=(zlib libpng1.6 libsdl2 libsdl2-image libsdl2-mixer pugixml)

# The emscripten tools' own JavaScript modules (acorn and friends) come as Debian packages.
export NODE_PATH=/usr/share/nodejs

# The key of a build: this recipe and the source version of every package.
versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ { print $2; exit }')
  if [ -z "$v" ]; then
    echo "build-deps: no source package \"$p\" (is a deb-src entry set up? see scripts/install-deps.sh)" >&2
    exit 1
  fi
  versions+="$p=$v "
done
key=$( (cat "$0"; echo "$versions"; emcc --version | head -1) | sha256sum | cut -c1-16)
# One build at a time: a second run (the play page and the browser test, say) waits for the
# first and then finds its finished cache, instead of deleting the folder it is building in.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
prefix=$cache/$key/prefix
# Debian's emscripten keeps a read-only ("frozen") system library cache; the builds work on a
# writable copy of it beside the prefix (proj.web/build.sh uses the same one).
export EM_CACHE=$cache/$key/emcache EM_FROZEN_CACHE=
if [ -f "$cache/$key/done" ]; then
  echo "$prefix"
  exit 0
fi

echo "build-deps: building ${versions}into $cache/$key" >&2
rm -rf "${cache:?}/$key"
mkdir -p "$cache/$key/src" "$prefix"
mkdir -p "$EM_CACHE"
cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"

src=$cache/$key/src
(
  cd "$src"
  apt-get source --download-only "${packages[@]}" >/dev/null 2>"$src/apt.log" || { cat "$src/apt.log" >&2; exit 1; }
  for tarball in *.orig.tar.*; do tar xf "$tarball"; done
)
dir_of() { find "$src" -maxdepth 1 -type d -name "$1" | head -1; }

flags="-O2"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_C_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF)
cmake_build() {  # name source-dir cmake-arguments...
  local name=$1 dir=$2
  shift 2
  echo "build-deps: $name" >&2
  emcmake cmake -S "$dir" -B "$src/build-$name" "${cmake_common[@]}" "$@" >"$src/$name.log" 2>&1 || { tail -40 "$src/$name.log" >&2; exit 1; }
  cmake --build "$src/build-$name" -j "$jobs" >>"$src/$name.log" 2>&1 || { tail -40 "$src/$name.log" >&2; exit 1; }
  cmake --install "$src/build-$name" >>"$src/$name.log" 2>&1 || { tail -40 "$src/$name.log" >&2; exit 1; }
}

# zlib: its CMake build needs a file Debian's tarball leaves out; its configure script works.
echo "build-deps: zlib" >&2
(
  cd "$(dir_of 'zlib-*')"
  CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" >"$src/zlib.log" 2>&1
  emmake make -j "$jobs" libz.a >>"$src/zlib.log" 2>&1
  emmake make install >>"$src/zlib.log" 2>&1
) || { tail -40 "$src/zlib.log" >&2; exit 1; }

cmake_build libpng "$(dir_of 'libpng-*')" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=
cmake_build sdl2 "$(dir_of 'SDL2-*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
cmake_build sdl2_image "$(dir_of 'SDL2_image-*')" -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_GIF=OFF \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_build sdl2_mixer "$(dir_of 'SDL2_mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_build pugixml "$(dir_of 'pugixml-*')" -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$flags"

for lib in $(awk '!/^#/ && NF { print $2 }' "$here/libraries.txt"); do
  if [ ! -f "$prefix/lib/$lib" ]; then
    echo "build-deps: $lib is missing after the build" >&2
    exit 1
  fi
done
# The sources and build trees are not needed again, nor the builds of older recipes.
rm -rf "$src"
touch "$cache/$key/done"
for old in "$cache"/*/done; do
  dir=$(dirname "$old")
  case $(basename "$dir") in
    "$key" | npm-*) ;;
    *) [[ $(basename "$dir") =~ ^[0-9a-f]{16}$ ]] && rm -rf "$dir" ;;
  esac
done
echo "$prefix"
