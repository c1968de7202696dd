#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds Tamrel and runs every check headless: the licence headers, the include
# direction and the formatting; the fuzz targets of the number rules; the whole suite in
# a sanitizer build; the suite under a German and a Turkish locale; the Debian package,
# checked by lintian and by a clean install into a minimal Debian 12 root; the build, the
# suite under the three locales and the package with its lintian on Debian 13, in a root of
# its own; the suite once more as it is (which also checks the installed tree); the program
# through the accessibility bus and under Orca; and last the browser version, built for
# WebAssembly in a Debian 13 root and driven in headless Chromium.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/setup.sh"
tamrel_packages+=(desktop-file-utils appstream dpkg-dev clang libclang-rt-14-dev clang-format
    reuse adwaita-qt6 weston qt6-wayland at-spi2-core python3-pyatspi dbus qt6-gtk-platformtheme
    xvfb xauth orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox x11-utils
    chromium nodejs python3)
command -v npm >/dev/null || tamrel_packages+=(npm)
tamrel_locales+=(de_DE tr_TR)
tamrel_setup
jobs=$(nproc)
cd "$tamrel_root"

echo "== licences, include direction and formatting"
reuse lint
bash scripts/check_includes.sh
find src tests tools bench fuzz -name '*.h' -o -name '*.cpp' | sort |
    xargs clang-format --dry-run -Werror
echo "sources formatted"

echo "== fuzzing the number rules"
bash scripts/fuzz.sh

echo "== the suite with AddressSanitizer and UndefinedBehaviorSanitizer"
tamrel_build sanitize
# Not the Wayland run: the Wayland client library and Qt's plugin keep allocations to the
# end, which LeakSanitizer reports; nor the run on a bare X server, where libxkbcommon-x11
# reads past a keymap name (strndup), nor under openbox on one; the suite covers the program's own code without them.
ctest --preset sanitize --parallel "$jobs" \
    --exclude-regex "tst_install|tst_wayland|without_window_manager|under_openbox"

tamrel_build default
for locale in de_DE.UTF-8 tr_TR.UTF-8; do
    echo "== the suite under LC_ALL=$locale"
    LC_ALL=$locale ctest --preset default --parallel "$jobs" --exclude-regex tst_install
done

echo "== the Debian package"
bash scripts/package.sh
bash scripts/check_clean_install.sh

echo "== Debian 13: the build, the suite under three locales, the package and its lintian"
bash scripts/check_debian13.sh

echo "== the suite"
ctest --preset default --parallel "$jobs"

echo "== the fit and contrast tests under GTK's platform theme, light and dark"
bash tests/ui/check_gtk_theme.sh build

echo "== the program through the accessibility bus (AT-SPI), as a screen reader drives it"
bash tests/atspi/check_atspi.sh build

echo "== the program under the Orca screen reader: what it says"
bash tests/atspi/check_orca.sh build

echo "== the page: built for WebAssembly, driven in headless Chromium against the desktop's texts"
bash scripts/web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node --test --test-concurrency=1)
