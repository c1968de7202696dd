#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A test program on a real X server of its own (Xvfb): with no window manager, where
# nothing but the program's own keys moves the focus between its windows; or under openbox,
# whose frames and title bars the program's windows must keep on the screen.
# check_on_x_server.sh [--openbox] [--screen WIDTHxHEIGHT] TEST_PROGRAM [TEST_ARGUMENTS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
openbox=false
screen=1024x768
while [ $# -gt 0 ]; do
    case $1 in
    --openbox) openbox=true ;;
    --screen) screen=$2 && shift ;;
    *) break ;;
    esac
    shift
done
tamrel_start_xvfb "$screen"
if $openbox; then
    tamrel_start_openbox
    export TAMREL_EXPECT_TITLE_BAR=1
fi
QT_QPA_PLATFORM=xcb "$@"
