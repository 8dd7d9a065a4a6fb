#!/usr/bin/env bash
# The libraries of the browser build, from Debian source packages, built with Debian's emscripten
# into a cache folder; prints that folder (the prefix cmake/web.cmake is given) on stdout.
#
#   scripts/web_deps.sh
#
# Everything comes from the machine's own Debian mirrors: `apt-get source` with a scratch
# deb-src list made from /etc/apt/sources.list.d/debian.sources (the machine's lists are not
# touched), pinned to the versions below. Emscripten's "ports" are never used: they download.
# The folder is named after a hash of the pins and the recipes, so a change to either builds a
# new one, and a finished one is reused (CI keeps it in $HOME between runs).
set -euo pipefail
cd "$(dirname "$0")/.."

# Source package = version. A version the mirror no longer serves (a security update replaced
# it) stops the script with the version the mirror has: update the pin here.
PINS=(
  "bullet=3.24+dfsg-2"
  "libsdl2=2.26.5+dfsg-1"
  "sqlite3=3.40.1-2+deb12u2"
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsndfile=1.2.0-1+deb12u1"
)
# Bumped whenever a recipe below changes what it builds.
RECIPE=2
JOBS=${KF_JOBS:-$(nproc)}  # parallel compile jobs, as scripts/test.sh

key=$( (printf '%s\n' "${PINS[@]}"; echo "recipe $RECIPE") | sha256sum | cut -c1-12)
root="${XDG_CACHE_HOME:-$HOME/.cache}/keepfire-web"
dir="$root/deps-$key"

log() { echo "web_deps: $*" >&2; }

# The toolchain and the browser, from Debian, when missing (as root, or through sudo): needed
# by the build and its test even when the libraries come from a kept cache.
need=()
for p in emscripten chromium python3-websocket tcl dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  log "installing ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >&2
fi
# Debian's node does not search Debian's JavaScript folder, where emcc's acorn lives.
export NODE_PATH=/usr/share/nodejs
if [ -f "$dir/done" ]; then echo "$dir"; exit 0; fi

work="$root/work-$key.$$"
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/src"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
mkdir -p "$prefix/include" "$prefix/lib"

# ---- sources: apt-get source with a scratch deb-src list ----
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$work/src.sources"
APT=(apt-get -q -o "Dir::Etc::sourcelist=$work/src.sources" -o Dir::Etc::sourceparts=/dev/null
     -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
log "fetching source packages (${#PINS[@]}) from the Debian mirrors"
"${APT[@]}" update -qq >&2
for pin in "${PINS[@]}"; do
  name=${pin%%=*}
  have=$(apt-cache -o "Dir::Etc::sourcelist=$work/src.sources" -o Dir::Etc::sourceparts=/dev/null \
         -o "Dir::State::Lists=$work/lists" showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' | head -1)
  if [ "$have" != "${pin#*=}" ]; then
    log "the mirror has $name $have, not the pinned ${pin#*=}: update PINS in scripts/web_deps.sh"
    exit 1
  fi
done
(cd "$work/src" && "${APT[@]}" source --download-only "${PINS[@]}" >/dev/null)
(cd "$work/src" && for d in *.dsc; do dpkg-source -q -x --no-check "$d" >/dev/null; done)
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# ---- helpers ----
CFLAGS_WEB=(-O2 -fno-fast-math)
# Compiles every listed source (one job per core, at most JOBS) and archives them as lib$1.a.
compile_lib() {
  local lib=$1 cc=$2; shift 2
  local flags=() srcs=() seen=0
  for a in "$@"; do
    if [ "$a" = "--" ]; then seen=1; continue; fi
    if [ $seen -eq 0 ]; then flags+=("$a"); else srcs+=("$a"); fi
  done
  local obj="$work/obj/$lib"
  mkdir -p "$obj"
  printf '%s\n' "${srcs[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'f="$1"; shift; o="'"$obj"'/$(echo "$f" | md5sum | cut -c1-8)_$(basename "$f").o"; exec "$@" -c "$f" -o "$o"' \
    _ {} "$cc" "${CFLAGS_WEB[@]}" "${flags[@]}"
  emar rcs "$prefix/lib/lib$lib.a" "$obj"/*.o
}
cmake_web() {  # source folder, build folder, cmake options...
  local s=$1 b=$2; shift 2
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$b.log" 2>&1 || { cat "$b.log" >&2; exit 1; }
}

start=$SECONDS

# ---- zlib and libpng (the PNG writer) ----
log "zlib"
z=$(srcdir zlib)
compile_lib z emcc -DHAVE_UNISTD_H -- $(ls "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c)
cp "$z"/zlib.h "$z"/zconf.h "$prefix/include/"
log "libpng"
p=$(srcdir libpng1.6)
cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
compile_lib png emcc -I"$prefix/include" -- $(ls "$p"/png*.c | grep -v pngtest.c)
cp "$p"/png.h "$p"/pngconf.h "$p"/pnglibconf.h "$prefix/include/"

# ---- SQLite: the amalgamation, single-threaded (no threads in the page) ----
log "sqlite3"
q=$(srcdir sqlite3)
mkdir -p "$work/sqlite-build"
(cd "$work/sqlite-build" && "$q/configure" --disable-tcl >/dev/null 2>&1 && make -s sqlite3.c >/dev/null 2>&1)
compile_lib sqlite3 emcc -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -- "$work/sqlite-build/sqlite3.c"
cp "$work/sqlite-build/sqlite3.h" "$prefix/include/"

# ---- Bullet: the three libraries the game links (no extras, demos or tests) ----
log "bullet"
b=$(srcdir bullet)
compile_lib LinearMath em++ -I"$b/src" -- $(find "$b/src/LinearMath" -name '*.cpp')
compile_lib BulletCollision em++ -I"$b/src" -- $(find "$b/src/BulletCollision" -name '*.cpp')
compile_lib BulletDynamics em++ -I"$b/src" -- $(find "$b/src/BulletDynamics" -name '*.cpp')
mkdir -p "$prefix/include/bullet"
(cd "$b/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet" \;)

# ---- SDL2: its Emscripten video, audio and input back ends ----
log "SDL2"
s=$(srcdir libsdl2)
cmake_web "$s" "$work/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake --build "$work/sdl2-build" -j"$JOBS" >/dev/null
cmake --install "$work/sdl2-build" >/dev/null

# ---- FreeType (no HarfBuzz, Brotli, bzip2 or PNG glyphs; the zlib above, not its own copy) and SDL2_ttf ----
log "freetype"
f=$(srcdir freetype)
cmake_web "$f" "$work/ft-build" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DBUILD_SHARED_LIBS=OFF
cmake --build "$work/ft-build" -j"$JOBS" >/dev/null
cmake --install "$work/ft-build" >/dev/null
log "SDL2_ttf"
t=$(srcdir libsdl2-ttf)
compile_lib SDL2_ttf emcc -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -- "$t/SDL_ttf.c"
cp "$t/SDL_ttf.h" "$prefix/include/SDL2/"

# ---- SDL2_image: PNG (and the formats that need no other library) through its stb decoder ----
log "SDL2_image"
i=$(srcdir libsdl2-image)
compile_lib SDL2_image emcc -I"$prefix/include/SDL2" -I"$i" -DUSE_STBIMAGE -DLOAD_PNG -DLOAD_BMP -DLOAD_GIF \
  -DLOAD_PNM -DLOAD_QOI -DLOAD_TGA -DLOAD_XPM -DLOAD_JPG \
  -- $(ls "$i"/IMG*.c | grep -v -e IMG_WIC -e IMG_ImageIO)
cp "$i/SDL_image.h" "$prefix/include/SDL2/"

# ---- libsndfile: WAV and the other built-in formats (no Ogg/FLAC/Opus/MPEG libraries) ----
log "libsndfile"
n=$(srcdir libsndfile)
cmake_web "$n" "$work/sndfile-build" -DBUILD_SHARED_LIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_TESTING=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF \
  -DENABLE_PACKAGE_CONFIG=OFF -DBUILD_REGTEST=OFF
cmake --build "$work/sndfile-build" -j"$JOBS" >/dev/null
cmake --install "$work/sndfile-build" >/dev/null

# Header-only libraries come from the machine's Debian packages (the same as the desktop build's).
mkdir -p "$prefix/hdr"
for h in nlohmann boost spdlog fmt CLI; do ln -s "/usr/include/$h" "$prefix/hdr/$h"; done

printf '%s\n' "${PINS[@]}" >"$prefix/PINS"
log "built in $((SECONDS - start)) s"
rm -rf "$dir"
mkdir -p "$root"
mv "$prefix" "$dir"
touch "$dir/done"
echo "$dir"
