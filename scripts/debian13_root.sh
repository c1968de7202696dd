#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A Debian 13 (trixie) root, made by mmdebstrap from Debian's own archive, for building and
# testing Tamrel on the next release and for the browser toolchain. The machine's own apt
# sources are left alone: the root has its own list, with the sources too. A root is kept
# in the user's cache, with its package lists (so that apt-get source works at once), and
# made again only when its package list or this file changes.
# Sourced after setup.sh; needs root (sudo) for mmdebstrap, chroot and mounts.

tamrel_debian13_mirror=http://deb.debian.org/debian
tamrel_packages+=(mmdebstrap)

# tamrel_debian13_root NAME PACKAGE...: makes the root NAME once, with PACKAGE... in it, and
# sets TAMREL_DEBIAN13 to its path.
tamrel_debian13_root() {
    local name=$1 cache key list tmp
    shift
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tamrel
    key=$({ printf '%s\n' "$@" | sort; cat "${BASH_SOURCE[0]}"; } | sha256sum | cut -c1-12)
    TAMREL_DEBIAN13=$cache/$name-$key
    [ -e "$TAMREL_DEBIAN13/.tamrel-complete" ] && return 0
    mkdir -p "$cache"
    # One maker at a time: a second run waits, then finds the root made.
    local lock
    exec {lock}>"$cache/$name.make.lock"
    flock "$lock"
    if [ -e "$TAMREL_DEBIAN13/.tamrel-complete" ]; then
        exec {lock}>&-
        return 0
    fi
    # An older root of the same name is of no further use.
    tamrel_as_root rm -rf "$cache/$name"-*
    list=$(IFS=,; echo "$*")
    tmp=$TAMREL_DEBIAN13.partial
    echo "Making the Debian 13 root $TAMREL_DEBIAN13"
    tamrel_as_root mmdebstrap --quiet --mode=root --variant=apt --include="$list" \
        --aptopt='APT::Install-Recommends "false"' --skip=cleanup/apt/lists \
        --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-include=/usr/share/doc/*/copyright' \
        trixie "$tmp" \
        "deb $tamrel_debian13_mirror trixie main" "deb-src $tamrel_debian13_mirror trixie main"
    tamrel_as_root touch "$tmp/.tamrel-complete"
    tamrel_as_root mv "$tmp" "$TAMREL_DEBIAN13"
    exec {lock}>&-
}

# tamrel_in_debian13 ROOT FOLDER COMMAND...: runs COMMAND through bash in ROOT, as root, with
# FOLDER of this machine mounted at /tamrel (read and write) and the working folder there.
# The mounts live in a private mount namespace, so they end with the command.
tamrel_in_debian13() {
    local root=$1 folder=$2
    shift 2
    tamrel_as_root unshare --mount --fork /bin/sh -ec '
        root=$1 folder=$2
        shift 2
        mount --make-rprivate /
        mkdir -p "$root/tamrel"
        mount --rbind /dev "$root/dev"
        mount -t proc proc "$root/proc"
        mount -t sysfs sys "$root/sys"
        mount -t tmpfs tmpfs "$root/tmp"
        mount --bind "$folder" "$root/tamrel"
        cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
        exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
            LANG=C.UTF-8 TERM="${TERM:-dumb}" /bin/bash -ec "cd /tamrel && $*"
    ' sh "$root" "$folder" "$*"
}
