#!/usr/bin/env bash
# Installs the Debian package on a Debian 12 system that has none of the
# build dependencies -- a minimal one made by debootstrap in FOLDER/root
# (once; it needs root and Debian's mirror) -- and plays it there as a user
# would: `apt-get install ./kelvo_*.deb`, `kelvo --version` and kelvo under
# tmux from the user's HOME, which makes the data folder; `apt-get remove`
# leaves that folder alone.
#
#   check-package.sh FOLDER DEB
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: check-package.sh FOLDER DEB" >&2; exit 1; }
folder="$(mkdir -p "$1" && cd "$1" && pwd)"
deb="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
root="$folder/root"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: debootstrap and chroot need root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "check-package.sh: debootstrap is not installed" >&2; exit 1; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "Making a minimal Debian 12 in $root (log in $folder/debootstrap.log)"
    debootstrap --variant=minbase bookworm "$root" "$mirror" > "$folder/debootstrap.log" 2>&1 ||
        { tail -n 20 "$folder/debootstrap.log" >&2; exit 1; }
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mounted=()
cleanup() {
    local m
    for m in "${mounted[@]}"; do umount "$m" || true; done
}
trap cleanup EXIT
mountpoint -q "$root/proc" || { mount -t proc proc "$root/proc" && mounted+=("$root/proc"); }
mountpoint -q "$root/dev/pts" ||
    { mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666 && mounted+=("$root/dev/pts"); }
cp "$deb" "$root/tmp/"
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

# Step 1. Nothing of the build: no compiler, no -dev package.
if inside dpkg-query -W -f='${Package}\n' | grep -E -- '-dev$|^g\+\+|^gcc-[0-9]+$'; then
    echo "check-package.sh: the system has build packages" >&2
    exit 1
fi
# Step 2. The package with what it depends on, and tmux to play in.
inside apt-get update -q > "$folder/apt.log" 2>&1
inside apt-get remove -y -q kelvo >> "$folder/apt.log" 2>&1 || true
inside apt-get install -y -q "/tmp/$(basename "$deb")" tmux >> "$folder/apt.log" 2>&1 ||
    { tail -n 20 "$folder/apt.log" >&2; exit 1; }
inside sh -c 'id player > /dev/null 2>&1 || useradd -m -s /bin/bash player; rm -rf ~player/.local'

# Step 3. As the user, from HOME, with the login's PATH.
inside su - player -c '
    set -e
    kelvo --version
    tmux new-session -d -s kelvo -x 80 -y 25
    tmux send-keys -t kelvo "kelvo; echo exit-\$((40 + 2))=\$?" Enter
    for i in $(seq 100); do tmux capture-pane -p -t kelvo | grep -q "Nom du programme" && break; sleep 0.1; done
    tmux send-keys -t kelvo Space
    for i in $(seq 100); do tmux capture-pane -p -t kelvo | grep -q "Your move" && break; sleep 0.1; done
    tmux capture-pane -p -t kelvo | sed -n 1,24p
    tmux send-keys -t kelvo C-c
    for i in $(seq 100); do tmux capture-pane -p -t kelvo | grep -q "exit-42=" && break; sleep 0.1; done
    tmux capture-pane -p -t kelvo | grep -qx "exit-42=0" || { echo "kelvo did not end with status 0"; exit 1; }
    tmux kill-server
    ls -l ~/.local/share/kelvo
    [ "$(stat -c %s ~/.local/share/kelvo/SOLK.PAR)" = 56000 ]'
# Step 4. Removing the package leaves the user's folder.
inside apt-get remove -y -q kelvo >> "$folder/apt.log" 2>&1
inside su - player -c '[ -s ~/.local/share/kelvo/SOLK.PAR ]' ||
    { echo "check-package.sh: apt-get remove took the user's files" >&2; exit 1; }
echo "check-package.sh: $(basename "$deb") installs, plays and is removed on Debian 12 without the build dependencies"
