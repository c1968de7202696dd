#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Drives the built program through the Linux accessibility stack, as a screen reader does:
# its own Xvfb display, a session bus with the accessibility bus on it, the program with
# Qt's AT-SPI bridge always on, and a client of the bus (atspi_session.py) that walks the
# windows, calculates through EditableText and actions alone, and follows the Input Error
# window; once on the bare display and once under a window manager (openbox), which hands
# the focus on as a desktop does when a window hides. check_atspi.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/setup.sh"
tamrel_start_xvfb
echo "-- no window manager"
dbus-run-session -- /usr/bin/python3 "$here/atspi_session.py" "$build/src/tamrel"
echo "-- under openbox"
tamrel_start_openbox
dbus-run-session -- /usr/bin/python3 "$here/atspi_session.py" "$build/src/tamrel"
