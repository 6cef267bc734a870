# Shared by the end-to-end checks that drive the real kelvo in tmux: a
# private tmux server on its own socket, a scratch folder, and waiting for
# text on the pane. Source it after setting `socket`; it sets `work` and
# removes both on exit.
work="$(mktemp -d)"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    tmux_ capture-pane -p -t kelvo >&2 || true
    exit 1
}
screen_() { tmux_ capture-pane -p -t kelvo; }
# Waits up to $2 seconds (default 20) for the screen to contain $1.
wait_for() {
    local text="$1" limit="${2:-20}" i
    for ((i = 0; i < limit * 10; i++)); do
        if screen_ | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    fail "waited for \"$text\""
}
# Waits up to $2 seconds (default 20) for a line "exit-$1=STATUS" that a
# command typed as `...; echo "exit-$1=$?"` prints at its end. The typed
# command line holds "exit-$1=" too, so only a whole line with the status
# counts.
wait_for_exit() {
    local name="$1" limit="${2:-20}" i
    for ((i = 0; i < limit * 10; i++)); do
        if screen_ | grep -qxE -- "exit-$name=[0-9]+"; then return 0; fi
        sleep 0.1
    done
    fail "waited for the end of $name"
}
