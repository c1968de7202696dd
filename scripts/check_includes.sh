#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks that the folders of src/ include one another in one direction only:
# ui <- calc <- the windows (gas, airway, abg, info) <- app. A folder may include its own
# headers and those of any folder to its left, never one to its right.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)
declare -A level=([ui]=0 [calc]=1 [gas]=2 [airway]=2 [abg]=2 [info]=2 [app]=3)
status=0
while IFS=: read -r file line include; do
    folder=${file#"$src"/}
    folder=${folder%%/*}
    target=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$include")
    if [ -z "${level[$folder]:-}" ] || [ -z "${level[$target]:-}" ]; then
        echo "${file#"$src"/}:$line: folder outside the known layers: $include"
        status=1
    elif [ "${level[$target]}" -gt "${level[$folder]}" ]; then
        echo "${file#"$src"/}:$line: $folder must not include $target: $include"
        status=1
    fi
done < <(grep -rnE '^#include "[^/"]+/' "$src" --include='*.h' --include='*.cpp')
# The target tells Qt code from Qt-free code: tamrel_rules has no Qt header, and every source
# of tamrel_ui names a Qt class (itself or through its header).
sources_of() {
    sed -n "/add_library($1 /,/^)/p" "$src/CMakeLists.txt" | tr ' ' '\n' | grep -E '\.(cpp|h)$'
}
while read -r file; do
    if grep -qE '^#include <Q' "$src/$file"; then
        echo "$file: in tamrel_rules, which uses no Qt, but includes a Qt header"
        status=1
    fi
done < <(sources_of tamrel_rules)
while read -r file; do
    if ! grep -qE '\bQ[A-Z][A-Za-z]+|#include "ui/' "$src/$file" "$src/${file%.*}.h" 2>/dev/null; then
        echo "$file: in tamrel_ui, which uses Qt, but uses none: it belongs in tamrel_rules"
        status=1
    fi
done < <(sources_of tamrel_ui)
[ $status -eq 0 ] && echo "includes run one way: ui <- calc <- gas, airway, abg, info <- app; Qt only in tamrel_ui"
exit $status
