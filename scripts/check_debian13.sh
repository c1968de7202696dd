#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds Tamrel on Debian 13 (trixie, Qt 6.8) in a root of its own made from Debian's
# archive, and runs there the default suite, under C.UTF-8, de_DE.UTF-8 and tr_TR.UTF-8
# from the one build; then builds the Debian package there and checks it with Debian 13's
# lintian, which must report no error and no warning. The build works in a copy of the
# tree inside the root (/root/tamrel), so that this tree and its build folders are left
# alone; the copy's build stays in the cached root, so that a second run builds only
# what changed.
set -euo pipefail

if [ "${1:-}" != inside ]; then
    here=$(dirname "${BASH_SOURCE[0]}")
    source "$here/setup.sh"
    # What the build needs, as setup.sh lists it, with Debian 13's own package of the
    # Narrow faces; and what the default suite and the package need besides: the face the
    # package depends on for the rest, the widget style of the Adwaita runs, weston and
    # Qt's Wayland plugin for the Wayland run, Xvfb, openbox and xprop for the runs on an
    # X server, the desktop-entry and AppStream validators of the install check, and what
    # builds and checks the package.
    packages=("${tamrel_packages[@]}" fonts-liberation-sans-narrow fonts-dejavu-core
        adwaita-qt6 weston qt6-wayland xvfb xauth openbox x11-utils desktop-file-utils
        appstream build-essential debhelper dpkg-dev lintian)
    source "$here/debian13_root.sh"
    tamrel_setup
    # One run at a time makes and uses the root and the copy in it; another one on this
    # machine (from another clone) waits here rather than remove a root being made.
    lock=${XDG_CACHE_HOME:-$HOME/.cache}/tamrel/build.lock
    mkdir -p "$(dirname "$lock")"
    exec 9>"$lock"
    flock 9
    tamrel_debian13_root build $(printf '%s\n' "${packages[@]}" | sort -u)
    tamrel_in_debian13 "$TAMREL_DEBIAN13" "$tamrel_root" bash scripts/check_debian13.sh inside
    exit
fi

# Inside the root, with this machine's tree at /tamrel: a fresh copy of its sources, over
# the copy's build folders of the last run.
copy=/root/tamrel
mkdir -p "$copy"
find "$copy" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf {} +
tar -C /tamrel --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
source "$copy/scripts/setup.sh"
tamrel_locales+=(de_DE tr_TR)
tamrel_setup # nothing to install; makes the locales the first time
cd "$copy"
. /etc/os-release
echo "== on $PRETTY_NAME, Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)"
jobs=$(nproc)
tamrel_build default
echo "== the suite on Debian 13"
ctest --preset default --parallel "$jobs"
for locale in de_DE.UTF-8 tr_TR.UTF-8; do
    # The install check reads no number; one run of it is enough.
    echo "== the suite on Debian 13 under LC_ALL=$locale"
    LC_ALL=$locale ctest --preset default --parallel "$jobs" --exclude-regex tst_install
done
echo "== the Debian package on Debian 13"
bash scripts/package.sh
