#!/usr/bin/env bash
# Exit benchmark: starts the real program under Xvfb with a settings store of a given size, ends it with
# SIGTERM once it is idle and reports the time from the signal to the end of the process. Each run starts from
# the same store, in which account 1 lacks some keys, so that every exit has a changed record to save.
# Usage: tools/bench_exit.sh [megabytes] [runs] [program]   (builds Release first unless a program is given)
set -euo pipefail
cd "$(dirname "$0")/.."
megabytes=${1:-10}
runs=${2:-5}
program=${3:-}
if [ -z "$program" ]; then
    source tools/setup.sh
    configure_and_build build/release Release
    program=build/release/src/app/zarnel
fi
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME PROGRAM=$program
XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
mkdir -p "$XDG_CONFIG_HOME/zrn"
awk -v bytes=$((megabytes * 1024 * 1024)) 'BEGIN {
    print "[player1]\nbank=1000\ngames=3\nwager=300\ntotal=100\ncurrentplayer=Ann"
    print "[padding]"
    value = sprintf("%100s", ""); gsub(/ /, "v", value)
    for (key = 0; size < bytes; ++key) { line = "key" key "=" value; print line; size += length(line) + 1 }
}' >"$XDG_CONFIG_HOME/store.conf"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    for i in $(seq '"$runs"'); do
        cp "$XDG_CONFIG_HOME/store.conf" "$XDG_CONFIG_HOME/zrn/zrn.conf"
        "$PROGRAM" >/dev/null 2>&1 &
        pid=$!
        sleep 4
        start=$(date +%s%3N)
        kill -TERM $pid
        wait $pid || true
        echo $(($(date +%s%3N) - start))
    done' | sort -n | awk '{ms[NR] = $1} END {
        printf "exit after SIGTERM: min %d ms, median %d ms, max %d ms over %d runs\n",
            ms[1], ms[int((NR + 1) / 2)], ms[NR], NR }'
