#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The text-fit, contrast and field-fit tests under GTK's platform theme, as a GNOME desktop
# gives it to Qt programs, light and dark. The theme needs a display: its own Xvfb.
# check_gtk_theme.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
tamrel_start_xvfb
for theme in Adwaita Adwaita:dark; do
    for test in tst_text_fit tst_contrast tst_field_fit; do
        log=$(mktemp)
        if QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$theme \
            "$build/tests/$test" >"$log" 2>&1; then
            echo "$test under GTK_THEME=$theme: passed"
        else
            grep -E '^(FAIL|   )' "$log" || tail -n 20 "$log"
            echo "$test under GTK_THEME=$theme: FAILED"
            exit 1
        fi
        rm -f "$log"
    done
done
