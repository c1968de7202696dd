#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs what building and testing Tamrel need on Debian, only what is missing; safe to
# run any number of times. Sourced by start.sh and test.sh.
set -euo pipefail

tamrel_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tamrel_packages=(cmake ninja-build g++ qt6-base-dev libfast-float-dev fonts-liberation locales librsvg2-bin
    poppler-utils)
tamrel_locales=()
# Debian 13 moved the Narrow faces out of fonts-liberation into a package of their own;
# Debian 12's fonts-liberation still holds them.
case $(. /etc/os-release && echo "${VERSION_CODENAME:-}") in
bullseye | bookworm) ;;
*) tamrel_packages+=(fonts-liberation-sans-narrow) ;;
esac

tamrel_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

tamrel_setup() {
    local missing=() package
    for package in "${tamrel_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing ${missing[*]}"
        tamrel_as_root apt-get update -q
        tamrel_as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
    local name
    for name in "${tamrel_locales[@]}"; do
        locale -a | grep -qx "${name}.utf8" ||
            tamrel_as_root localedef -i "$name" -f UTF-8 "${name}.UTF-8"
    done
}

# tamrel_build PRESET [cmake --build options...]: configures quietly (the log is shown
# only when configuring fails) and builds.
tamrel_build() {
    local preset=$1 log
    shift
    log=$(mktemp)
    if ! (cd "$tamrel_root" && cmake --preset "$preset") >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    (cd "$tamrel_root" && cmake --build --preset "$preset" "$@")
}

# tamrel_start_xvfb [WIDTHxHEIGHT]: starts Xvfb with a screen of that size (1024x768 by
# default) on a free display, which it picks itself, and exports DISPLAY; the server ends
# with the calling shell.
tamrel_start_xvfb() {
    local number size=${1:-1024x768}
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    TAMREL_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$number" ] && break
        sleep 0.1
    done
    [ -s "$number" ] || { echo "Xvfb did not start" >&2; return 1; }
    DISPLAY=:$(head -n 1 "$number")
    export DISPLAY
    rm -f "$number"
    trap 'kill "$TAMREL_XVFB_PID" 2>/dev/null || true' EXIT
}

# tamrel_start_openbox: starts openbox on the display of tamrel_start_xvfb and returns once
# it has taken the screen (it names itself on the root window); windows shown before then
# would get no frame at all. A loaded machine may take many seconds. One that quits first
# is started again, up to three times; if none gets there, what it said is shown. It ends,
# with the X server, when the calling shell does.
tamrel_start_openbox() {
    local log starts=0
    log=$(mktemp)
    TAMREL_WM_PID=
    trap 'kill $TAMREL_WM_PID "$TAMREL_XVFB_PID" 2>/dev/null || true' EXIT
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        if [ -z "$TAMREL_WM_PID" ] || ! kill -0 "$TAMREL_WM_PID" 2>/dev/null; then
            [ "$starts" -lt 3 ] || break
            starts=$((starts + 1))
            openbox --sm-disable >>"$log" 2>&1 &
            TAMREL_WM_PID=$!
        fi
        sleep 0.1
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        echo "openbox did not start (started $starts times on $DISPLAY)" >&2
        kill -0 "$TAMREL_XVFB_PID" 2>/dev/null || echo "the X server on $DISPLAY has ended" >&2
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
