#!/usr/bin/env bash
# Engines that speak just enough of the NBoard protocol to be asked for
# moves, and then fail:
#   fake_engine.sh illegal       answers === A1 (never legal in an opening)
#   fake_engine.sh unreadable    answers === Z9
#   fake_engine.sh silent        never answers
#   fake_engine.sh dies ENGINE   passes its input to the real ENGINE until
#                                the third go, then crashes (SIGSEGV)
#   fake_engine.sh forks ENGINE FILE  starts a program that lives on
#                                (its id in FILE), then is the real ENGINE
mode="$1"
if [ "$mode" = forks ]; then
    sleep 600 < /dev/null > /dev/null 2>&1 &
    echo $! >> "$3"
    exec "$2" --depth 1
fi
if [ "$mode" = dies ]; then
    {
        moves=0
        while read -r line; do
            printf '%s\n' "$line"
            if [ "$line" = go ]; then
                moves=$((moves + 1))
                [ "$moves" -ge 3 ] && break
            fi
        done
    } | "$2" --depth 1
    kill -SEGV $$
fi
while read -r line; do
    case "$line" in
        "ping "*) echo "pong ${line#ping }" ;;
        go)
            case "$mode" in
                illegal) echo "=== A1" ;;
                unreadable) echo "=== Z9" ;;
            esac ;;
        quit) exit 0 ;;
    esac
done
