#!/usr/bin/env bash
# Start-up benchmark: under one Xvfb, starts a bare Qt window of the machine's size and the machine in turn,
# each timed from launch to its first painted window, and prints the medians and their ratio (the budget is
# 1.5), with the machine's resident memory at that moment; then the machine's use of a core while idle.
# Usage: tools/bench_startup.sh [pairs]   (builds the two Release programs first; at least 10 pairs)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
configure build/release Release
build_targets build/release zarnel bare_window >/dev/null
pairs=${1:-15}
# Both programs see the same bus-less desktop: no session bus, and none started on their behalf.
export DBUS_SESSION_BUS_ADDRESS=disabled: ZRN_BENCH_FIRST_PAINT=1 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    # Prints "<ms from launch to first paint> <resident MB>" for the program.
    launch() {
        local start=${EPOCHREALTIME/./} out
        out=$("$1" 2>/dev/null)
        set -- $out
        echo "$(( $2 - start / 1000 )) $(( $4 / 1024 ))"
    }
    for i in $(seq '"$pairs"'); do
        # Alternate which goes first, so neither always finds the caches warmed by the other.
        if (( i % 2 )); then
            bare=$(launch build/release/tools/bare_window); machine=$(launch build/release/src/app/zarnel)
        else
            machine=$(launch build/release/src/app/zarnel); bare=$(launch build/release/tools/bare_window)
        fi
        echo "$bare $machine"
    done' | awk '
    function median(a, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { bare[NR] = $1; machine[NR] = $3; ratio[NR] = $3 / $1; mb = $4 }
    END {
        b = median(bare, NR); m = median(machine, NR); r = median(ratio, NR)
        printf "bare window %d ms, machine %d ms (medians of %d pairs); machine / bare %.2f (median of the pairs %.2f, budget 1.5); machine resident %d MB\n",
            b, m, NR, m / b, r, mb
    }'

# Idle: the machine left alone after its start, with the mixer open, over ten seconds.
unset ZRN_BENCH_FIRST_PAINT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    build/release/src/app/zarnel 2>/dev/null &
    pid=$!
    sleep 3
    ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
    before=$(ticks); sleep 10; after=$(ticks)
    kill $pid; wait $pid 2>/dev/null
    awk -v t=$((after - before)) -v hz=$(getconf CLK_TCK) "BEGIN {
        printf \"idle: %.2f %% of a core (budget 1 %%)\n\", 100 * t / hz / 10 }"'
