#!/usr/bin/env bash
# Installs the Debian packages of the groups named on the command line, but
# only those that are missing. Uses sudo when not run as root.
#
#   install-deps.sh run        building and playing: compiler, CMake,
#                              ncurses, SDL2, libpng, the console font, and
#                              cairo for kelvo-review's pictures
#   install-deps.sh run test   and the test tools: GoogleTest, clang with
#                              its fuzzing runtime, tmux, Xvfb, xdotool, and
#                              the validators of the installed files, and
#                              the cluster group
#   install-deps.sh run package  and what makes and checks the Debian
#                              package: dpkg's tools, lintian, debootstrap
#   install-deps.sh cluster    Slurm (controller, node daemon, commands) and
#                              munge, for the local one-node cluster of
#                              `make cluster-check`; the test group pulls it in
#
# The names are those of Debian 12 and of the later Debian and Ubuntu
# releases alike; what differs between them (the clang runtime's version)
# is looked up on the machine. A further group is one more case in
# packages_of, and its own step after the installation if it needs one.
set -euo pipefail

usage() {
    echo "usage: install-deps.sh GROUP...   (groups: run, test, package, cluster)" >&2
    exit 1
}

packages_of() {
    case "$1" in
    run)
        echo g++ cmake make pkg-config gzip \
            libncurses-dev libsdl2-dev libpng-dev console-setup-linux libcairo2-dev
        ;;
    test)
        echo libgtest-dev clang tmux xvfb xauth xdotool x11-apps x11-utils \
            desktop-file-utils appstream groff-base libxml2-utils \
            "$(packages_of cluster)"
        ;;
    package)
        echo dpkg-dev lintian debootstrap
        ;;
    cluster)
        echo slurm-wlm munge
        ;;
    *)
        return 1
        ;;
    esac
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# Installs those of the packages that are missing, saying which.
install_missing() {
    local missing=() p
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # A fresh machine may not have the package lists yet.
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
        $sudo apt-get update
        $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# Whether clang++ links a fuzz target (libFuzzer's runtime is there).
fuzzer_links() {
    local dir
    dir="$(mktemp -d)"
    printf '%s\n' 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        > "$dir/target.cpp"
    local status=0
    clang++ -fsanitize=fuzzer "$dir/target.cpp" -o "$dir/target" >/dev/null 2>&1 || status=1
    rm -rf "$dir"
    return $status
}

# libFuzzer comes in a package of its own named after clang's major version
# (libclang-rt-N-dev; libclang-common-N-dev on older releases), which the
# clang package only recommends.
install_fuzzer_runtime() {
    fuzzer_links && return 0
    local major candidate
    major="$(clang -dumpversion | cut -d. -f1)"
    for candidate in "libclang-rt-$major-dev" "libclang-common-$major-dev"; do
        if apt-cache show "$candidate" >/dev/null 2>&1; then
            install_missing "$candidate"
            fuzzer_links && return 0
        fi
    done
    echo "install-deps.sh: clang $major cannot link fuzz targets (no libclang_rt.fuzzer found)" >&2
    exit 1
}

[ $# -gt 0 ] || usage
groups=("$@")
packages=()
for group in "${groups[@]}"; do
    names="$(packages_of "$group")" || {
        echo "install-deps.sh: unknown group '$group'" >&2
        usage
    }
    read -r -a list <<< "$names"
    packages+=("${list[@]}")
done
install_missing "${packages[@]}"
for group in "${groups[@]}"; do
    case "$group" in
    test) install_fuzzer_runtime ;;
    esac
done
