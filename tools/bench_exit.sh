#!/usr/bin/env bash
# Exit benchmark: starts the real program on its own Xvfb with a settings store of a given size, ends it once
# it is idle and reports the time from the end's cause to the end of the process. The cause is one SIGTERM
# (term), 10,000 SIGTERM, SIGINT and SIGHUP in turn (flood), or the X server ending (display). Each run starts
# from the same store, in which account 1 lacks some keys, so that every exit has a changed record to save.
# Usage: tools/bench_exit.sh [megabytes] [runs] [program] [term|flood|display]
#        (builds Release first unless a program is given)
set -euo pipefail
cd "$(dirname "$0")/.."
megabytes=${1:-10}
runs=${2:-5}
program=${3:-}
how=${4:-term}
if [ -z "$program" ]; then
    source tools/setup.sh
    configure_and_build build/release Release
    program=build/release/src/app/zarnel
fi
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
mkdir -p "$XDG_CONFIG_HOME/zrn"
awk -v bytes=$((megabytes * 1024 * 1024)) 'BEGIN {
    print "[player1]\nbank=1000\ngames=3\nwager=300\ntotal=100\ncurrentplayer=Ann"
    print "[padding]"
    value = sprintf("%100s", ""); gsub(/ /, "v", value)
    for (key = 0; size < bytes; ++key) { line = "key" key "=" value; print line; size += length(line) + 1 }
}' >"$XDG_CONFIG_HOME/store.conf"

# Starts an Xvfb on a free display; sets DISPLAY and xvfb (its pid).
start_xvfb() {
    local number="$XDG_CONFIG_HOME/display"
    : >"$number"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$number" >/dev/null 2>&1 &
    xvfb=$!
    until grep -q . "$number"; do sleep 0.05; done
    DISPLAY=:$(head -n1 "$number")
    export DISPLAY
}

signals=(TERM INT HUP)
for i in $(seq "$runs"); do
    cp "$XDG_CONFIG_HOME/store.conf" "$XDG_CONFIG_HOME/zrn/zrn.conf"
    start_xvfb
    "$program" >/dev/null 2>&1 &
    pid=$!
    sleep 4
    start=$(date +%s%3N)
    case $how in
    term) kill -TERM $pid ;;
    flood)
        for ((s = 0; s < 10000; ++s)); do
            kill -s "${signals[s % 3]}" $pid 2>/dev/null || break # it has ended
        done
        ;;
    display) kill -TERM $xvfb ;;
    esac
    wait $pid || true
    echo $(($(date +%s%3N) - start))
    kill $xvfb 2>/dev/null || true
    wait $xvfb 2>/dev/null || true
done | sort -n | awk -v how="$how" '{ms[NR] = $1} END {
    printf "exit after %s: min %d ms, median %d ms, max %d ms over %d runs\n",
        how, ms[1], ms[int((NR + 1) / 2)], ms[NR], NR }'
