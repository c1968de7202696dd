#!/usr/bin/env bash
# Builds Tamrel and runs every test headless: the fuzz targets of the number rules, the
# whole suite in a sanitizer build, the suite under a German and a Turkish locale, and
# the suite once more as it is (which also checks the installed tree and the .deb).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/setup.sh"
tamrel_setup
tamrel_build
root=$(cd "$here/.." && pwd)
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== fuzzing the number rules"
bash "$here/fuzz.sh"

echo "== the suite with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize -S "$root" >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$jobs" --exclude-regex tst_install

cd "$TAMREL_BUILD"
for locale in de_DE.UTF-8 tr_TR.UTF-8; do
    echo "== the suite under LC_ALL=$locale"
    LC_ALL=$locale ctest --output-on-failure --parallel "$jobs" --exclude-regex tst_install
done

echo "== the suite"
ctest --output-on-failure --parallel "$jobs"
