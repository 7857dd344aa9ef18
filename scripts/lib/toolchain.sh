# What the toolchain scripts (windows-toolchain, web-toolchain) share: the
# cache folder named for versions and options, a finished prefix taken from
# ../shared/toolchains/ when one is there, Debian's source packages of Qt and
# libjpeg-turbo, and the licences of what gets linked in. Sourced, not run.
#
# The caller sources this, then sets KIND (the name's middle word),
# CACHE_NAME (its folder under the user's cache), JPEG_OPTIONS (an array:
# libjpeg-turbo's cross-compiling settings) and, when it builds Qt too,
# QT_OPTIONS and QT_ARGS (arrays: the options that choose Qt's features and
# the other arguments of its configure, before "--"), and calls
# toolchain_init "$@". A caller that links no Qt sets JPEG_ONLY=1 and uses
# fetch_jpeg_source and collect_jpeg_licences.

# Both toolchains build the versions Debian 12 ships, as the Linux program
# links them.
QT_VERSION=6.4.2
JPEG_VERSION=2.1.5

# Qt's bundled third-party parts that get linked in: configure's -qt-NAME
# option, then the folder under src/3rdparty/ with its licence.
QT_BUNDLED=(zlib:zlib pcre:pcre2 libpng:libpng freetype:freetype harfbuzz:harfbuzz-ng
  doubleconversion:double-conversion)
# The options that build them all from Qt's copies, in the list's order.
QT_BUNDLED_OPTIONS=()
for part in "${QT_BUNDLED[@]}"; do
  QT_BUNDLED_OPTIONS+=("-qt-${part%%:*}")
done
unset part

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=${JOBS:-$(nproc)}
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

say() { echo "$(basename "$0"): $*"; }

# The options of every libjpeg-turbo built here, besides the caller's:
# static, no SIMD (emscripten has none), no TurboJPEG API.
JPEG_BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_SIMD=OFF)

# Everything that shapes the prefix, one item a line, for the name's hash:
# the versions, the builds' options and the caller's arguments. A file of
# the checkout named in them (a CMake toolchain file) counts by its contents,
# not its path, so that where the checkout lies does not change the name.
toolchain_inputs() {
  local arg file
  printf '%s\n' "jpeg $JPEG_VERSION" "${JPEG_BUILD_OPTIONS[@]}" "${JPEG_OPTIONS[@]//$ROOT/.}"
  if [[ "${JPEG_ONLY:-}" != 1 ]]; then
    printf '%s\n' "qt $QT_VERSION" "${QT_OPTIONS[@]}" "${QT_ARGS[@]//$ROOT/.}"
  fi
  for arg in "${JPEG_OPTIONS[@]}" "${QT_ARGS[@]}"; do
    file=${arg#*=}
    if [[ "$file" == "$ROOT"/* && -f "$file" ]]; then
      echo "${file#"$ROOT"/}:"
      cat "$file"
    fi
  done
}

# Sets PREFIX; with --print-prefix prints it and exits.
toolchain_init() {
  local hash
  local cache_var="ZUNK_${CACHE_NAME^^}_CACHE"
  CACHE=${!cache_var:-${XDG_CACHE_HOME:-$HOME/.cache}/zunk-$CACHE_NAME}
  hash=$(toolchain_inputs | sha256sum | cut -c1-10)
  if [[ "${JPEG_ONLY:-}" == 1 ]]; then
    PREFIX="$CACHE/jpeg-$JPEG_VERSION-$KIND-$hash"
  else
    PREFIX="$CACHE/qt-$QT_VERSION-jpeg-$JPEG_VERSION-$KIND-$hash"
  fi
  WORK="$CACHE/build-$hash"
  if [[ "${1:-}" == "--print-prefix" ]]; then
    echo "$PREFIX"
    exit 0
  fi
}

# True when the prefix is complete, after unpacking the shared archive of the
# same name if the cache lacks it. A changed option changes the name, so an
# archive is never taken for other options.
toolchain_ready() {
  [[ -f "$PREFIX/.complete" ]] && return 0
  local name archive
  name=$(basename "$PREFIX")
  archive="${ZUNK_TOOLCHAINS:-$ROOT/../shared/toolchains}/$name.tar.xz"
  [[ -f "$archive" ]] || return 1
  say "unpacking $archive"
  rm -rf "$PREFIX" "$CACHE/.unpack-$name"
  mkdir -p "$CACHE/.unpack-$name"
  tar -xJf "$archive" -C "$CACHE/.unpack-$name"
  [[ -f "$CACHE/.unpack-$name/$name/.complete" ]] || {
    say "$archive holds no finished $name; building instead"
    rm -rf "$CACHE/.unpack-$name"
    return 1
  }
  mv "$CACHE/.unpack-$name/$name" "$PREFIX"
  rmdir "$CACHE/.unpack-$name"
}

# apt-get source needs a deb-src entry for the archive the machine installs from.
ensure_deb_src() {
  if apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    return
  fi
  local list=/etc/apt/sources.list.d/zunk-deb-src.sources
  say "adding source entries in $list (apt-get source needs them)"
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$list" ]] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/deb-src/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${list%.sources}.list.tmp" || true
  fi
  "${sudo[@]}" install -m 644 "$tmp" "$list"
  if [[ -s "${list%.sources}.list.tmp" ]]; then
    "${sudo[@]}" install -m 644 "${list%.sources}.list.tmp" "${list%.sources}.list"
  fi
  rm -f "$tmp" "${list%.sources}.list.tmp"
  "${sudo[@]}" apt-get update -qq
}

# Unpacks qt6-base and libjpeg-turbo into a fresh $WORK; sets QT_SRC, JPEG_SRC.
fetch_sources() {
  ensure_deb_src
  rm -rf "$WORK" "$PREFIX"
  mkdir -p "$WORK"
  cd "$WORK"
  say "fetching the sources of qt6-base and libjpeg-turbo"
  apt-get source -qq --download-only qt6-base libjpeg-turbo >/dev/null
  tar -xf qt6-base_"$QT_VERSION"*.orig.tar.xz
  tar -xf libjpeg-turbo_"$JPEG_VERSION".orig.tar.gz
  QT_SRC=$(find "$WORK" -maxdepth 1 -type d -name "qtbase-*" | head -n1)
  JPEG_SRC=$(find "$WORK" -maxdepth 1 -type d -name "libjpeg-turbo-*" | head -n1)
}

# Unpacks libjpeg-turbo alone into a fresh $WORK; sets JPEG_SRC.
fetch_jpeg_source() {
  ensure_deb_src
  rm -rf "$WORK" "$PREFIX"
  mkdir -p "$WORK"
  cd "$WORK"
  say "fetching the sources of libjpeg-turbo"
  apt-get source -qq --download-only libjpeg-turbo >/dev/null
  tar -xf libjpeg-turbo_"$JPEG_VERSION".orig.tar.gz
  JPEG_SRC=$(find "$WORK" -maxdepth 1 -type d -name "libjpeg-turbo-*" | head -n1)
}

# A static libjpeg-turbo into $PREFIX; the arguments are the
# cross-compiling settings.
build_jpeg() {
  say "building libjpeg-turbo $JPEG_VERSION"
  cmake -S "$JPEG_SRC" -B "$WORK/jpeg-build" -G Ninja "$@" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" "${JPEG_BUILD_OPTIONS[@]}" >"$WORK/jpeg-configure.log"
  cmake --build "$WORK/jpeg-build" --parallel "$JOBS" >"$WORK/jpeg-build.log"
  cmake --install "$WORK/jpeg-build" >/dev/null
}

# configure's arguments, then "--", then CMake's; the log stays in $WORK.
build_qt() {
  say "building Qt $QT_VERSION (about 40 minutes on two cores)"
  mkdir -p "$WORK/qt-build"
  (cd "$WORK/qt-build" && "$QT_SRC/configure" -prefix "$PREFIX" "$@" >"$WORK/qt-configure.log")
  cmake --build "$WORK/qt-build" --parallel "$JOBS" >"$WORK/qt-build.log" || {
    say "the Qt build failed; its log: $WORK/qt-build.log"
    tail -n 30 "$WORK/qt-build.log" >&2
    return 1
  }
  cmake --install "$WORK/qt-build" >/dev/null
}

# The licences of everything linked into the program, as they come.
collect_licences() {
  collect_jpeg_licences
  cp "$QT_SRC/LICENSES/LGPL-3.0-only.txt" "$PREFIX/licenses/Qt-LGPL-3.0-only.txt" 2>/dev/null ||
    cp "$QT_SRC/LICENSE.LGPL3" "$PREFIX/licenses/Qt-LGPL-3.0-only.txt"
  # The LGPL is a set of permissions added to the GPL, whose text goes with it.
  cp "$QT_SRC/LICENSES/GPL-3.0-only.txt" "$PREFIX/licenses/Qt-GPL-3.0-only.txt" 2>/dev/null ||
    cp /usr/share/common-licenses/GPL-3 "$PREFIX/licenses/Qt-GPL-3.0-only.txt"
  local bundled part dir f
  for bundled in "${QT_BUNDLED[@]}"; do
    part=${bundled#*:}
    dir="$QT_SRC/src/3rdparty/$part"
    # FreeType's parts have theirs as BDF-LICENSE.txt and the like.
    for f in "$dir"/*LICENSE* "$dir"/COPYING* "$dir"/LICENCE* "$dir"/docs/FTL.TXT "$dir"/qt_attribution.json; do
      [[ -f "$f" ]] && cp "$f" "$PREFIX/licenses/$part-$(basename "$f")"
    done
  done
  return 0
}

collect_jpeg_licences() {
  mkdir -p "$PREFIX/licenses"
  cp "$JPEG_SRC/LICENSE.md" "$PREFIX/licenses/libjpeg-turbo.md"
  cp "$JPEG_SRC/README.ijg" "$PREFIX/licenses/libjpeg-turbo-README.ijg"
}

# The licence files that Qt's attributions of its parts name and the prefix
# lacks, as PART-FILE, one a line.
licences_missing() {
  local json part file
  for json in "$PREFIX"/licenses/*-qt_attribution.json; do
    [[ -f "$json" ]] || continue
    part=$(basename "$json" -qt_attribution.json)
    for file in $(sed -n 's/.*"LicenseFile": *"\([^"]*\)".*/\1/p' "$json"); do
      [[ -f "$PREFIX/licenses/$part-$file" ]] || echo "$part-$file"
    done
  done
}

# A prefix collected before every named licence was copied (FreeType's
# BDF, PCF and zlib parts) gets the missing ones from Qt's source package.
complete_licences() {
  local missing tmp src entry bundled part
  missing=$(licences_missing)
  [[ -n "$missing" ]] || return 0
  say "adding the licences the prefix lacks:" $missing
  ensure_deb_src
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source -qq --download-only qt6-base >/dev/null &&
    tar -xf qt6-base_"$QT_VERSION"*.orig.tar.xz --wildcards '*/src/3rdparty/*') || { rm -rf "$tmp"; return 1; }
  src=$(find "$tmp" -maxdepth 1 -type d -name "qtbase-*" | head -n1)
  for entry in $missing; do
    for bundled in "${QT_BUNDLED[@]}"; do
      part=${bundled#*:}
      [[ "$entry" == "$part-"* ]] && cp "$src/src/3rdparty/$part/${entry#"$part"-}" "$PREFIX/licenses/$entry"
    done
  done
  rm -rf "$tmp"
  missing=$(licences_missing)
  [[ -z "$missing" ]] || { say "still no licence file:" $missing; return 1; }
}

# Marks the prefix finished and drops the build folder.
toolchain_done() {
  cd "$CACHE"
  rm -rf "$WORK"
  touch "$PREFIX/.complete"
  say "ready in $PREFIX"
}
