#!/bin/sh
# CPU share of one core taken by the full-screen clock while its digits scroll
# at the fast speed (20 ms), on a private 1920x1080 Xvfb screen, without and
# with a background picture: the clock, the X server, and the two together
# (the server does the moving and the copying the clock asks for, so both
# count). The goal is at most 3% of one core together. Then, not measured,
# the same runs with the colour randomiser too, checking that the screen
# always shows what a full repaint draws (X11 keeps part of the window on the
# server, which the offscreen tests cannot see).
#   bench/fullscreen/run-bench.sh [BUILD_DIR] [SECONDS] [RUNS]
# Needs xvfb and imagemagick.
set -eu
build=${1:-build}
secs=${2:-30}
runs=${3:-1}
exe=$build/bench/fullscreen/fullscreen_bench
[ -x "$exe" ] || { echo "build $exe first" >&2; exit 2; }

tmp=$(mktemp -d)
xvfb=""
app=""
nap=""
cleanup() {
    for p in $nap $app $xvfb; do kill "$p" 2>/dev/null || true; done
    for p in $nap $app $xvfb; do wait "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
# A signal ends the script through its exit, so the trap above runs then too.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits in the background, so a signal is taken at once and the sleep ends with us.
pause() {
    sleep "$1" &
    nap=$!
    wait "$nap" || true
    nap=""
}

# A free display: the server picks it and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    pause 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")" XDG_RUNTIME_DIR="$tmp"

# A photograph-like picture, smaller than the screen so its edges cross the digits' path.
convert -seed 7 -size 1600x900 plasma:fractal -blur 0x2 "$tmp/back.jpg"

# Nanoseconds every thread of a process has run (schedstat, finer than the
# 10 ms ticks of stat).
cpu() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {printf "%.0f\n", n}'; }

run() {
    label=$1; shift
    "$exe" --scroll-speed 2 --seconds $((secs + 4)) "$@" >"$tmp/out" 2>"$tmp/err" &
    app=$!
    pause 2 # start-up and the first full paint are not the steady cost
    a0=$(cpu "$app"); x0=$(cpu "$xvfb")
    pause "$secs"
    a1=$(cpu "$app"); x1=$(cpu "$xvfb")
    wait "$app" || true
    app=""
    awk -v l="$label" -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v s="$secs" \
        -v info="$(cat "$tmp/out")" 'BEGIN {
            c = a / 1e7 / s; X = x / 1e7 / s
            printf "%-18s clock %5.2f%%  Xvfb %5.2f%%  together %5.2f%%\n    (%s)\n",
                   l, c, X, c + X, info }'
}

echo "full-screen clock, scrolling every 20 ms for $secs s at 1920x1080 (share of one core):"
for _ in $(seq "$runs"); do
    run "no picture"
    run "1600x900 picture" --image "$tmp/back.jpg"
done

check() {
    label=$1; shift
    "$exe" --scroll-speed 2 --randomise-speed 2 --seconds 10 --check "$@" >"$tmp/out" 2>/dev/null &
    app=$!
    wait "$app" || true
    app=""
    sed -n "s/^checks/$label: checks/p" "$tmp/out"
}
echo "screen against a full repaint, scrolling and changing colour for 10 s:"
check "no picture"
check "1600x900 picture" --image "$tmp/back.jpg"
