#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs Tamrel on a real Wayland compositor, weston's headless backend, with no X server:
# the built program maps its main window (as the Wayland protocol shows it) and stays up,
# and the program's start and end, driven by clicks, map a calculator window and exit with
# status 0. check_wayland.sh BUILD_DIR
set -euo pipefail
build=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
unset DISPLAY
socket=tamrel-wayland-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log"; echo "weston did not start"; exit 1; }
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland

# The built program: its main window gets a title and acknowledges its first configure.
# The protocol log names an object as xdg_surface@14 up to libwayland 1.22, and as
# xdg_surface#14 from 1.23 on.
configured='xdg_surface[@#][0-9]*\.ack_configure'
WAYLAND_DEBUG=1 "$build/src/tamrel" >"$runtime/tamrel.log" 2>&1 &
tamrel_pid=$!
for _ in $(seq 50); do
    grep -q "$configured" "$runtime/tamrel.log" && break
    kill -0 "$tamrel_pid" 2>/dev/null || break
    sleep 0.1
done
sleep 1
if ! kill -0 "$tamrel_pid" 2>/dev/null; then
    wait "$tamrel_pid" || echo "tamrel ended early with status $?"
    tail -n 20 "$runtime/tamrel.log"
    exit 1
fi
kill "$tamrel_pid"
grep -q 'set_title("Tamrel Respiratory Calculator")' "$runtime/tamrel.log" ||
    { echo "the main window got no title"; exit 1; }
grep -q "$configured" "$runtime/tamrel.log" ||
    { echo "the main window was never configured"; exit 1; }
echo "tamrel mapped its main window on weston"

# The program's start and end, driven by clicks.
"$build/tests/tst_wayland"
