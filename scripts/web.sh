#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The browser version of Tamrel, a folder of static files (build-web/page):
#   web.sh          builds it
#   web.sh serve    builds it if need be and serves it on 127.0.0.1 (PORT, default 8032)
# The toolchain comes from a Debian 13 root kept in the user's cache: that release's
# emscripten, and Qt for WebAssembly built once from its own qt6-base source.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/setup.sh"
source "$here/debian13_root.sh"
tamrel_packages+=(python3)

# What the root holds: the compiler, Debian's host Qt of the same version (moc, rcc and uic
# for the cross build), and what building Qt's source needs.
tamrel_web_root_packages=(emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build
    dpkg-dev xz-utils perl python3 libfast-float-dev)
tamrel_web_page=$tamrel_root/build-web/page

# tamrel_web_build [FOLDER [CMAKE_OPTION...]]: builds the page into FOLDER/page (FOLDER is
# build-web by default, under the clone), with the CMake options given (the benchmark's
# variants).
tamrel_web_build() {
    local name=${1:-build-web}
    shift || true
    tamrel_debian13_root web "${tamrel_web_root_packages[@]}"
    local build=$tamrel_root/$name jobs=${TAMREL_JOBS:-$(nproc)} folder
    mkdir -p "$build/fonts"
    # The faces of the desktop this is built on, so that the page's labels fit as its do.
    for folder in /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation-sans-narrow; do
        if [ -d "$folder" ]; then cp -u "$folder"/Liberation*.ttf "$build/fonts/"; fi
    done
    tamrel_in_debian13 "$TAMREL_DEBIAN13" "$tamrel_root" "
        TAMREL_JOBS=$jobs bash scripts/web_qt.sh
        export EMSDK=/opt/emsdk
        mkdir -p $name/fast-float
        ln -sfn /usr/include/fast_float $name/fast-float/fast_float
        /opt/qt6-wasm/bin/qt-cmake -S . -B $name -G Ninja -Wno-dev \
            -DCMAKE_BUILD_TYPE=MinSizeRel $* \
            -DTAMREL_FAST_FLOAT_INCLUDE=/tamrel/$name/fast-float \
            -DTAMREL_FONT_DIRS=/tamrel/$name/fonts >$name/configure.log ||
            { cat $name/configure.log; exit 1; }
        cmake --build $name --parallel $jobs"
}

# tamrel_web_serve PORT: serves the page on 127.0.0.1 until interrupted.
tamrel_web_serve() {
    local port=$1
    echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$tamrel_web_page" "$port"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    tamrel_setup
    case ${1:-build} in
    build)
        tamrel_web_build
        echo "The page is in $tamrel_web_page"
        ;;
    serve)
        tamrel_web_build
        tamrel_web_serve "${PORT:-8032}"
        ;;
    *)
        echo "usage: web.sh [serve]" >&2
        exit 2
        ;;
    esac
fi
