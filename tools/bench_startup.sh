#!/usr/bin/env bash
# Start-up benchmark: starts the real program under Xvfb several times and reports the time from launch to
# the first painted window and the process's resident memory at that moment.
# Usage: tools/bench_startup.sh [runs]   (builds Release first)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
configure_and_build build/release Release
runs=${1:-10}
export ZRN_BENCH_FIRST_PAINT=1 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    for i in $(seq '"$runs"'); do
        start=$(date +%s%3N)
        out=$(build/release/src/app/zarnel 2>/dev/null)
        painted=$(echo "$out" | awk "/first-paint/ {print \$2}")
        rss=$(echo "$out" | awk "/first-paint/ {print \$4}")
        echo "$((painted - start)) $((rss / 1024))"
    done' | sort -n | awk '{ms[NR] = $1; mb = $2} END {
        printf "first paint: min %d ms, median %d ms, max %d ms over %d runs; resident %d MB\n",
            ms[1], ms[int((NR + 1) / 2)], ms[NR], NR, mb }'
