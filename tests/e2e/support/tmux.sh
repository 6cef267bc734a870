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
