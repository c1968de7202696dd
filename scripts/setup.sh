#!/usr/bin/env bash
# Installs what building and testing Tamrel need on Debian, only what is missing; safe to
# run any number of times. Sourced by start.sh and test.sh.
set -euo pipefail

tamrel_packages=(cmake ninja-build g++ qt6-base-dev fonts-liberation locales
    desktop-file-utils appstream dpkg-dev clang libclang-rt-14-dev)
tamrel_locales=(de_DE tr_TR)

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
        tamrel_as_root apt-get update
        tamrel_as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    # The tests check that a user's regional settings change no number.
    local name
    for name in "${tamrel_locales[@]}"; do
        locale -a | grep -qx "${name}.utf8" ||
            tamrel_as_root localedef -i "$name" -f UTF-8 "${name}.UTF-8"
    done
}

tamrel_build() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cmake -S "$root" -B "$root/build" -G Ninja
    cmake --build "$root/build" --parallel
    TAMREL_BUILD="$root/build"
}
