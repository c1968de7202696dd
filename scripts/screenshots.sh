#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes one PNG per window, with a worked example in each calculator, as the program
# itself draws them, and the launcher icons side by side: screenshots.sh [OUTPUT_DIR]
# (default docs/screenshots).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_setup
output=$(realpath -m "${1:-$tamrel_root/docs/screenshots}")
tamrel_build default --target screenshots tamrel_icons
"$tamrel_root/build/tools/screenshots" "$output" "$tamrel_root/build/data/icons"
echo "screenshots in $output"
