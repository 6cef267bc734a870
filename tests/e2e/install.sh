#!/usr/bin/env bash
# Kelvo installed as a Linux program: this build installed with DESTDIR
# into a temporary /usr, and checked there.
#   - the tree: every program, the shipped data, the manual pages, the
#     desktop entry, the metainfo, the icons, copyright and changelog;
#   - every installed program answers --version (name and the build's
#     version) and --help (usage, exit 0) and refuses an unknown option
#     (usage on the error output, exit 2), and has a manual page that
#     groff renders without a warning and that names each of its options;
#   - desktop-file-validate and appstreamcli on the installed files;
#   - kelvo started in tmux, without a display, from an empty HOME: it
#     makes ~/.local/share/kelvo (mode 0700) with the shipped SOLK.BIB and
#     SOLK.OVR, a 56,000-byte SOLK.PAR and an English SOLK.CFG, and plays
#     there; a second start keeps a changed SOLK.PAR byte for byte; a French
#     locale gives French settings; a folder of the user's own holding only
#     SOLK.PAR is played in with the installed library and database read in
#     place and the locale's language, its own SOLK.CFG kept; a data folder
#     that cannot be made ends with its name on the error output and exit
#     status 1.
# Arguments: the bin folder, the source folder. Exit 77 = skipped.
set -euo pipefail
bin="$(cd "$1" && pwd)"
top="$(cd "$2" && pwd)"
build="$(dirname "$bin")"
# The checks read UTF-8; kelvo itself is started with the locale each case
# names.
export LC_ALL=C.UTF-8
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
[ -f "$build/cmake_install.cmake" ] || { echo "FAIL: no install rules in $build"; exit 1; }

socket="kelvo-install-$$"
# shellcheck source=support/tmux.sh
source "$(dirname "$0")/support/tmux.sh"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
prefix="$work/root/usr"

# Step 1. The installation.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr > "$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }

# Step 2. The tree.
expected=(
    bin/kelvo bin/kelvo-script bin/kelvo-solve bin/kelvo-bench bin/kelvo-newgames
    share/kelvo/SOLK.BIB share/kelvo/SOLK.OVR
    share/man/man6/kelvo.6.gz
    share/applications/kelvo.desktop share/metainfo/org.kelvo.Kelvo.metainfo.xml
    share/icons/hicolor/scalable/apps/kelvo.svg
    share/doc/kelvo/copyright share/doc/kelvo/changelog.gz
)
for size in 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/kelvo.png"); done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for file in SOLK.BIB SOLK.OVR; do
    cmp -s "$top/data/$file" "$prefix/share/kelvo/$file" || fail "share/kelvo/$file differs from data/$file"
done
# Nothing of the source or build tree is named in what was installed.
if grep -rlF -e "$top/" -e "$build/" "$prefix/share" > "$work/named.txt"; then
    fail "installed files name the source or build tree: $(cat "$work/named.txt")"
fi

# Step 3. Every installed program: --version, --help, an unknown option,
# its manual page.
for program in "$prefix"/bin/*; do
    name="$(basename "$program")"
    [ "$("$program" --version)" = "$name $version" ] || fail "$name --version: $("$program" --version)"
    status=0
    "$program" --help > "$work/help.txt" 2> "$work/help.err" || status=$?
    [ "$status" -eq 0 ] || fail "$name --help: exit status $status"
    head -n 1 "$work/help.txt" | grep -q "^usage: $name " || fail "$name --help: $(head -n 1 "$work/help.txt")"
    [ -s "$work/help.err" ] && fail "$name --help wrote on the error output: $(cat "$work/help.err")"
    status=0
    "$program" --no-such-option > "$work/out.txt" 2> "$work/err.txt" || status=$?
    [ "$status" -eq 2 ] || fail "$name --no-such-option: exit status $status"
    [ -s "$work/out.txt" ] && fail "$name --no-such-option wrote on the output"
    grep -q "^usage: $name " "$work/err.txt" || fail "$name --no-such-option: no usage: $(cat "$work/err.txt")"
    page="$prefix/share/man/man1/$name.1.gz"
    [ "$name" = kelvo ] && page="$prefix/share/man/man6/kelvo.6.gz"
    [ -f "$page" ] || fail "$name has no manual page"
    if command -v groff >/dev/null; then
        warnings="$(zcat "$page" | groff -ww -z -man 2>&1)"
        [ -z "$warnings" ] || fail "groff on the page of $name: $warnings"
        zcat "$page" | groff -man -Tascii -P -cbou 2> /dev/null > "$work/page.txt"
        for option in $(grep -oE -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
            grep -qF -- "$option" "$work/page.txt" || fail "the manual page of $name does not name $option"
        done
    fi
done
for page in "$prefix"/share/man/man*/*.gz; do
    name="$(basename "$page" | sed 's/\.[0-9]\.gz$//')"
    [ -x "$prefix/bin/$name" ] || fail "a manual page without its program: $page"
done
if command -v groff >/dev/null; then echo "groff: the pages render without a warning"; else
    echo "groff is not installed: the pages were not rendered"; fi

# Step 4. The desktop files, where their validators are installed.
if command -v desktop-file-validate >/dev/null; then
    out="$(desktop-file-validate "$prefix/share/applications/kelvo.desktop" 2>&1)" ||
        fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    echo "desktop-file-validate: clean"
else
    echo "desktop-file-validate is not installed: the desktop entry was not checked"
fi
if command -v appstreamcli >/dev/null; then
    out="$(appstreamcli validate --no-net "$prefix/share/metainfo/org.kelvo.Kelvo.metainfo.xml" 2>&1)" ||
        fail "appstreamcli validate: $out"
    echo "appstreamcli validate: clean"
else
    echo "appstreamcli is not installed: the metainfo was not checked"
fi

# Step 5. kelvo in tmux, without a display. A plain shell in an 80 x 25
# pane with no locale of its own.
env -u LANG -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANGUAGE \
    tmux -L "$socket" -f /dev/null -u new-session -d -s kelvo -x 80 -y 25 \
    "env -u LANG -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANGUAGE -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY PS1='prompt\$ ' bash --norc --noprofile"
tmux_ set-option -t kelvo status off >/dev/null
sleep 0.3

# play NAME FOLDER [ASSIGNMENT...]: kelvo started in FOLDER with the
# assignments, shown its board, ended with Ctrl-C; its error output in
# $work/NAME.err. The text on the screen is awaited by the caller.
start() {
    local name="$1" folder="$2"
    shift 2
    tmux_ send-keys -t kelvo "clear; cd '$folder' && env $* '$prefix/bin/kelvo' 2> '$work/$name.err'; echo \"exit-$name-\$((40 + 2))=\$?\"" Enter
}
play() {
    local name="$1" prompt="$2" folder="$3"
    shift 3
    start "$name" "$folder" "$@"
    wait_for "Nom du programme : KELVO"
    tmux_ send-keys -t kelvo Space
    wait_for "$prompt"
    tmux_ send-keys -t kelvo C-c
    wait_for_exit "$name-42" 10
    screen_ | grep -qx "exit-$name-42=0" || fail "$name: kelvo did not end with status 0"
    [ -s "$work/$name.err" ] && fail "$name: on the error output: $(cat "$work/$name.err")"
    return 0
}

# The first start: an empty HOME, played in from HOME itself.
home="$work/home"
mkdir "$home"
play first "Your move" "$home" "HOME='$home'"
data="$home/.local/share/kelvo"
[ -d "$data" ] || fail "no data folder $data"
[ "$(stat -c %a "$data")" = 700 ] || fail "the data folder has mode $(stat -c %a "$data")"
for file in SOLK.BIB SOLK.OVR; do
    cmp -s "$prefix/share/kelvo/$file" "$data/$file" || fail "$file was not copied"
done
[ "$(stat -c %s "$data/SOLK.PAR")" = 56000 ] || fail "SOLK.PAR has $(stat -c %s "$data/SOLK.PAR") bytes"
cmp -s "$data/SOLK.PAR" <(head -c 56000 /dev/zero) || fail "SOLK.PAR is not empty"
cfg="$(od -An -tx1 "$data/SOLK.CFG" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
[ "$cfg" = "30 41 30 30 0a 0a 0a 02 00 01 2e 2e 2e 2e" ] || fail "the first SOLK.CFG holds $cfg"
[ -z "$(ls "$home")" ] || fail "files made in HOME itself: $(ls "$home")"

# A second start keeps the user's games file (a changed one) byte for byte.
printf 'A game' | dd of="$data/SOLK.PAR" bs=1 seek=5600 conv=notrunc status=none
cp "$data/SOLK.PAR" "$work/games.before"
play second "Your move" "$home" "HOME='$home'"
cmp -s "$work/games.before" "$data/SOLK.PAR" || fail "the second start changed SOLK.PAR"

# A French locale: French settings on the first start.
frhome="$work/frhome"
mkdir "$frhome"
play french "Votre coup" "$frhome" "HOME='$frhome'" LANG=fr_FR.UTF-8
cfg="$(od -An -tx1 "$frhome/.local/share/kelvo/SOLK.CFG" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
[ "$cfg" = "30 41 30 30 0a 0a 0a 02 00 00 2e 2e 2e 2e" ] || fail "the French SOLK.CFG holds $cfg"

# A folder of the user's own holding only a games file is played in as it
# is, and nothing is made there or in HOME: the installed SOLK.BIB and
# SOLK.OVR are read where they lie and the settings are a first start's
# (English here). The database shows the tournament games' next moves, and
# the program answers along the library's first line: after F5 it draws
# D6 or F6 by the clock, then plays the line's moves to the four moves
# typed from it.
own="$work/own"
mkdir "$own"
head -c 56000 /dev/zero > "$own/SOLK.PAR"
ownhome="$work/ownhome"
mkdir "$ownhome"
start own "$own" "HOME='$ownhome'"
wait_for "Nom du programme : KELVO"
tmux_ send-keys -t kelvo Space
wait_for "Your move"
tmux_ send-keys -t kelvo M-d
wait_for "Statistics"
# All 919 games of the shipped database, turned to open with F5.
screen_ | grep -qE "│ +F5 +919 += +[0-9.]+% +[0-9.]+% +│" || fail "own: no statistics of the database"
tmux_ send-keys -t kelvo Escape
wait_for "Your move"
# Escape and a letter close together would read as Alt and the letter.
sleep 0.5
type_move() { tmux_ send-keys -t kelvo "${1:0:1}"; sleep 0.3; tmux_ send-keys -t kelvo "${1:1:1}"; }
type_move f5
for ((i = 0; i < 100; i++)); do
    screen_ | grep -qE "Last moves +: F5 (D6|F6)" && break
    sleep 0.1
done
# The first line of data/SOLK.BIB after each of the two answers.
if screen_ | grep -qE "Last moves +: F5 D6"; then
    typed=(c3 c4 f6 c6) answers=(D3 F4 G5 E3)
else
    typed=(e6 g6 f3 e3) answers=(F4 C5 G4 D6)
fi
for i in 0 1 2 3; do
    type_move "${typed[i]}"
    wait_for "${typed[i]^^} ${answers[i]}"
done
tmux_ send-keys -t kelvo C-c
wait_for_exit own-42 10
screen_ | grep -qx "exit-own-42=0" || fail "own: kelvo did not end with status 0"
[ -s "$work/own.err" ] && fail "own: on the error output: $(cat "$work/own.err")"
[ -z "$(ls -A "$ownhome")" ] || fail "a data folder was made although the folder holds SOLK.PAR"
[ "$(ls "$own")" = SOLK.PAR ] || fail "files made in the folder played in: $(ls "$own")"

# The folder's own settings stay its own: French ones give French.
printf '0A00\n\n\n\002\000\000....' > "$own/SOLK.CFG"
play ownfrench "Votre coup" "$own" "HOME='$ownhome'"

# A data folder that cannot be made: its name and why, status 1, and no
# screen.
printf 'x' > "$work/file"
start unmade "$home" "HOME='$home'" "XDG_DATA_HOME='$work/file'"
wait_for_exit unmade-42 20
screen_ | grep -qx "exit-unmade-42=1" || fail "unmade: kelvo did not end with status 1"
screen_ | grep -qF "KELVO" && fail "unmade: the screen started"
[ "$(cat "$work/unmade.err")" = "kelvo: $work/file/kelvo: cannot make the data folder: Not a directory" ] ||
    fail "unmade: the error output says: $(cat "$work/unmade.err")"
echo "install: ok (kelvo $version in $prefix)"
