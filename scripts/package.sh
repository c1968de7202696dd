#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package as Debian does (dpkg-buildpackage with debhelper) from a copy
# of the source tree, so that the tree itself stays clean, and checks it with lintian,
# which must report no error and no warning. The packages land in build-deb/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_packages+=(build-essential debhelper dpkg-dev lintian)
tamrel_setup
out=$tamrel_root/build-deb
version=$(dpkg-parsechangelog -l "$tamrel_root/debian/changelog" -S Version)
rm -rf "$out"
mkdir -p "$out/tamrel-$version"
tar -C "$tamrel_root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$out/tamrel-$version" -xf -
echo "Building the package tamrel $version"
if ! (cd "$out/tamrel-$version" &&
    DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1; then
    tail -n 60 "$out/build.log"
    exit 1
fi
changes=$(echo "$out"/tamrel_"${version}"_*.changes)
echo "lintian $(lintian --version | cut -d' ' -f2) on $(basename "$changes"):"
lintian --info --display-info --fail-on error,warning "$changes"
echo "lintian: no error, no warning"
ls "$out"/*.deb
