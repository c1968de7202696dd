#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the package into a fresh minimal Debian 12 root with only what its Depends
# pull in, starts it there on an Xvfb display and checks the main window: it maps, its
# menu bar is drawn in a proportional face, and Exit ends the process cleanly. Then it
# purges the package and shows that nothing is left behind. Needs the Debian archive.
# check_clean_install.sh [DEB] (default: build-deb/tamrel_*.deb from package.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_packages+=(mmdebstrap xvfb xauth xdotool imagemagick)
tamrel_setup
deb=$(realpath "${1:-$(echo "$tamrel_root"/build-deb/tamrel_*_amd64.deb)}")
out=$tamrel_root/build-deb
root=$(mktemp -d /tmp/tamrel-clean-root.XXXXXX)
cleanup() {
    kill "${TAMREL_XVFB_PID:-}" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== a minimal Debian 12 root"
mmdebstrap --variant=apt --quiet --skip=cleanup/apt/lists bookworm "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# Runs a command inside the root, with /proc, /dev and the X server's socket mounted in a
# mount namespace of its own, so that nothing stays mounted afterwards.
in_root() {
    # Private from the start where / is a mount point; inside a chroot it is not, and the
    # chroot's own namespace keeps the mounts instead.
    unshare --mount --propagation unchanged --fork -- sh -c '
        root=$1; shift
        mount --make-rprivate / 2>/dev/null || true
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        exec chroot "$root" "$@"' in_root "$root" "$@"
}

# Every file of the root, apart from what apt, dpkg and the dynamic linker keep of their
# own doings.
files() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./sys -o -path ./tmp \
        -o -path ./run -o -path ./var/log -o -path ./var/cache/apt -o -path ./var/lib/apt \
        -o -path ./var/cache/debconf -o -path ./var/lib/dpkg -o -path ./var/cache/ldconfig \) \
        -prune -o -print | sort)
}

files >"$out/clean-install-before.txt"
cp "$deb" "$root/tmp/"
echo "== installing $(basename "$deb") and its Depends"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "/tmp/$(basename "$deb")" >"$out/clean-install-apt.log" 2>&1 ||
    { tail -n 30 "$out/clean-install-apt.log"; fail "apt could not install the package"; }
grep -E '^(Setting up|Unpacking) ' "$out/clean-install-apt.log" | wc -l |
    xargs echo "packages installed:"

echo "== starting tamrel from the installed package"
tamrel_start_xvfb
in_root env DISPLAY="$DISPLAY" HOME=/root LANG=C.UTF-8 /usr/bin/tamrel \
    >"$out/clean-install-tamrel.log" 2>&1 &
tamrel=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tamrel Respiratory Calculator$' |
    head -n 1) || fail "the main window did not map"
sleep 1 # let it paint
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window "$main" "$out/clean-install.png"
echo "main window mapped, ${WIDTH}x${HEIGHT}; screenshot in build-deb/clean-install.png"

# The menu bar lies above the 264-pixel client area (3960 twips at 96 dpi). Its two
# captions, "File" and "Help", have four letters each: in a monospaced face they are equally
# wide, in a proportional one "File" is clearly narrower.
menu=$((HEIGHT - 264))
[ "$menu" -gt 10 ] || fail "no menu bar above the client area"
read -r file_width help_width < <(convert "$out/clean-install.png" -crop "${WIDTH}x${menu}+0+0" \
    -colorspace gray -threshold 50% -negate -scale "${WIDTH}x1!" -threshold 0 txt:- |
    awk -F'[,:]' 'NR > 1 { ink = ($0 ~ /white|#FFFFFF/) ; x = $1 + 0
        if (ink) { if (start < 0 || x - last > 5) { if (start >= 0) widths[n++] = last - start + 1; start = x } last = x } }
        BEGIN { start = -1 } END { if (start >= 0) widths[n++] = last - start + 1; print widths[0], widths[1] }')
echo "menu captions: File ${file_width} px, Help ${help_width} px wide"
[ -n "$help_width" ] || fail "no menu captions found"
[ $((file_width * 100)) -lt $((help_width * 85)) ] || fail "the menu bar is drawn in a monospaced face"

echo "== Exit"
xdotool mousemove --window "$main" $(((4440 + 1335 / 2) / 15)) $((menu + (3480 + 375 / 2) / 15)) click 1
status=0
timeout 20 tail --pid="$tamrel" -f /dev/null || fail "tamrel did not end on Exit"
wait "$tamrel" || status=$?
[ "$status" -eq 0 ] || fail "tamrel ended with status $status"
echo "tamrel ended with status 0"

echo "== purging the package"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q --autoremove tamrel \
    >>"$out/clean-install-apt.log" 2>&1 || fail "apt could not purge the package"
files >"$out/clean-install-after.txt"
if ! diff -u "$out/clean-install-before.txt" "$out/clean-install-after.txt"; then
    fail "files left behind"
fi
echo "nothing left behind: $(wc -l <"$out/clean-install-after.txt") files before and after"
