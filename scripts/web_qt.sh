#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs inside the Debian 13 root (web.sh calls it): builds Qt for WebAssembly from that
# release's own qt6-base source with its emscripten, static and single-threaded, with only
# what the program uses, and with one change of ours to its accessibility layer
# (web/qt-accessible-names.patch). The result is kept in the root and built again only
# when the source's version, emscripten's, these options or the change change.
set -euo pipefail

prefix=/opt/qt6-wasm
options=(
    -platform wasm-emscripten -static -release -optimize-size
    -qt-host-path /usr
    -nomake examples -nomake tests
    -no-feature-thread -no-feature-network -no-feature-sql -no-feature-xml -no-feature-dbus
    -no-feature-printsupport -no-feature-concurrent -no-feature-testlib
    -no-feature-jpeg -no-feature-gif -no-feature-ico
    # Debian's host Qt (moc, rcc, uic) of the same version keeps its CMake files here.
    -- "-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/cmake"
)
patch_file=$(pwd)/web/qt-accessible-names.patch
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
emscripten=$(dpkg-query -W -f='${Version}' emscripten)
key=$({ printf '%s\n' "$version" "$emscripten" "${options[@]}"; cat "$patch_file"; } |
    sha256sum | cut -c1-16)
if [ "$(cat "$prefix/.tamrel-key" 2>/dev/null)" = "$key" ]; then
    echo "Qt for WebAssembly $version is built ($prefix)"
    exit 0
fi

# Qt finds emscripten through an emsdk's layout: a .emscripten file naming its root.
emsdk=/opt/emsdk
mkdir -p "$emsdk/upstream"
ln -sfn /usr/share/emscripten "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
export EMSDK=$emsdk

work=/var/tmp/tamrel-qt
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "Building Qt $version for WebAssembly (emscripten $emscripten)"
# apt-get source unpacks with Debian's own patches applied.
apt-get source -q -o APT::Sandbox::User=root qt6-base="$version" >source.log 2>&1 ||
    { cat source.log; exit 1; }
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
patch --quiet -d "$source_dir" -p1 <"$patch_file"
mkdir build
cd build
"$source_dir/configure" -prefix "$prefix" "${options[@]}" >configure.log 2>&1 ||
    { cat configure.log; exit 1; }
cmake --build . --parallel "${TAMREL_JOBS:-2}" >build.log 2>&1 || { tail -n 80 build.log; exit 1; }
cmake --install . >/dev/null
echo "$key" >"$prefix/.tamrel-key"
cd /
rm -rf "$work"
