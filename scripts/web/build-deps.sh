#!/usr/bin/env bash
# Builds the libraries the game links in the browser (SDL2, SDL2_ttf with
# FreeType, SDL2_image, SDL2_mixer, SQLite) with emcc, from Debian's source
# packages, into a cache outside the clone keyed by their versions, so a
# second run finds them and skips the work.
# Prints the install prefix on its last line.
# TESSALY_JOBS caps the parallel build jobs; TESSALY_WEB_CACHE moves the cache.
set -euo pipefail

jobs="${TESSALY_JOBS:-$(nproc)}"
cache_root="${TESSALY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaly-web}"
# The source packages and their versions, as Debian 12 ships them.
packages=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype sqlite3)

# A private apt setup that knows the source archive of the mirror this machine
# already uses, so nothing of the system's apt configuration changes.
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/lists/partial"
mirror=$(grep -hoE '^(URIs:|deb) +https?://[^ ]+' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null \
  | grep -v security | head -n1 | awk '{print $2}' || true)
mirror="${mirror:-http://deb.debian.org/debian}"
echo "deb-src $mirror bookworm main" > "$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Cache=/nonexistent -o APT::Sandbox::User="$(id -un)")

# The versions decide the cache key; the index is fetched once per day at most.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
  apt-get "${apt_options[@]}" update -qq >&2
fi
versions=()
for package in "${packages[@]}"; do
  version=$(apt-cache "${apt_options[@]}" showsrc "$package" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  [ -n "$version" ] || { echo "build-deps: no source package $package" >&2; exit 1; }
  versions+=("$package=$version")
done
emcc_version=$(emcc -dumpversion)
key=$(printf '%s\n' "emcc=$emcc_version" "${versions[@]}" "$(sha256sum "$0" | cut -c1-16)" | sha256sum | cut -c1-16)
prefix="$cache_root/deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
cd "$work/src"
apt-get "${apt_options[@]}" source --download-only -qq "${versions[@]}" >&2
for tarball in *.orig.tar.*; do tar xf "$tarball"; done
cd "$work"
source_of() { find "$work/src" -maxdepth 1 -type d -iname "$1*" | head -n1; }

mkdir -p "$prefix/include/SDL2" "$prefix/lib"
cflags=(-O2 -sUSE_SDL=0 -DNDEBUG)

# Compiles the C files given after "--" into lib$1.a with a small ninja file.
# Lists of files rather than each library's own configure step: those probe
# the compiler hundreds of times, and every probe is a slow emcc link.
compile_library() {  # name flags... -- sources...
  local name=$1 flags=()
  shift
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  echo "build-deps: lib$name ($# files)" >&2
  local dir="$work/build-$name" index=0 objects=()
  mkdir -p "$dir"
  {
    printf 'rule cc\n  command = emcc %s -c $in -o $out\n' "$(printf '%q ' "${cflags[@]}" "${flags[@]}" | sed 's/\$/$$/g')"
    printf 'rule ar\n  command = emar rcs $out $in\n'
    for source in "$@"; do
      index=$((index + 1))
      printf 'build %s.o: cc %s\n' "$index" "$source"
      objects+=("$index.o")
    done
    printf 'build %s: ar %s\n' "$prefix/lib/lib$name.a" "${objects[*]}"
  } > "$dir/build.ninja"
  ninja -C "$dir" -j "$jobs" >"$dir.log" 2>&1 || { tail -n 40 "$dir.log" >&2; exit 1; }
}

# SDL2 with its ready-made emscripten configuration: the browser's video,
# audio, input and files; no threads, haptics or HID devices in a page.
sdl=$(source_of SDL2-)
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
sdl_dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
  filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual loadso/dlopen
  locale locale/emscripten misc misc/emscripten power power/emscripten render render/software
  render/opengles2 sensor sensor/dummy stdlib thread thread/generic timer timer/unix
  video video/emscripten video/yuv2rgb)
sdl_sources=()
for dir in "${sdl_dirs[@]}"; do sdl_sources+=("$sdl/src/$dir"/*.c); done
compile_library SDL2 -I"$sdl/include" -idirafter "$sdl/src/video/khronos" -- "${sdl_sources[@]}"

# FreeType with only the modules plain TrueType fonts need.
freetype=$(source_of freetype-)
mkdir -p "$work/freetype-config"
cat > "$work/freetype-config/tessaly-ftmodule.h" <<'MODULES'
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
MODULES
compile_library freetype -DFT2_BUILD_LIBRARY '-DFT_CONFIG_MODULES_H=<tessaly-ftmodule.h>' \
  -I"$work/freetype-config" -I"$freetype/include" -- \
  "$freetype"/src/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftbitmap,ftglyph,ftmm,ftstroke}.c \
  "$freetype"/src/{autofit/autofit,truetype/truetype,psnames/psnames,sfnt/sfnt,smooth/smooth,gzip/ftgzip}.c
cp -r "$freetype/include/." "$prefix/include/freetype2/"

sdl_flags=(-I"$prefix/include/SDL2")
ttf=$(source_of SDL2_ttf-)
compile_library SDL2_ttf "${sdl_flags[@]}" -I"$freetype/include" -- "$ttf/SDL_ttf.c"
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

# PNG and JPEG (the player's photos) through the bundled stb decoder, PNG
# written by the bundled miniz writer (no libpng, libjpeg or zlib); the other
# formats' files compile to "not this format" answers.
image=$(source_of SDL2_image-)
image_sources=()
for source in "$image"/IMG*.c; do [ "$source" = "$image/IMG_WIC.c" ] || image_sources+=("$source"); done
compile_library SDL2_image "${sdl_flags[@]}" -DUSE_STBIMAGE -DLOAD_PNG -DLOAD_JPG -DSDL_IMAGE_SAVE_PNG=1 -- "${image_sources[@]}"
cp "$image/SDL_image.h" "$prefix/include/SDL2/"

# WAV and OGG (the bundled stb decoder) only.
mixer=$(source_of SDL2_mixer-)
compile_library SDL2_mixer "${sdl_flags[@]}" -I"$mixer/include" -I"$mixer/src" -I"$mixer/src/codecs" \
  -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -- \
  "$mixer"/src/*.c "$mixer"/src/codecs/{load_aiff,load_voc,music_wav,music_ogg_stb,mp3utils}.c
cp "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"

# SQLite: its single-file source is generated natively, then compiled once.
echo "build-deps: libsqlite3" >&2
sqlite=$(source_of sqlite3-)
mkdir -p "$work/sqlite-native"
( cd "$work/sqlite-native" && "$sqlite/configure" --disable-tcl >"$work/sqlite.log" 2>&1 \
  && make sqlite3.c >>"$work/sqlite.log" 2>&1 ) || { tail -n 40 "$work/sqlite.log" >&2; exit 1; }
compile_library sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 \
  -- "$work/sqlite-native/sqlite3.c"
cp "$work/sqlite-native/sqlite3.h" "$prefix/include/"

printf '%s\n' "emcc=$emcc_version" "${versions[@]}" > "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
