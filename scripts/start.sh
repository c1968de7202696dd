#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the calculator (the program alone, no tests) and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_setup
echo "Building tamrel..."
if ! log=$(tamrel_build default --target tamrel 2>&1); then
    echo "$log"
    exit 1
fi
exec "$tamrel_root/build/src/tamrel"
