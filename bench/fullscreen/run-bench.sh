#!/bin/sh
# CPU share of one core taken by the full-screen clock while its digits scroll
# at the fast speed (20 ms), on a private 1920x1080 Xvfb screen, without and
# with a background picture. The goal is at most 3% of one core. Then, not
# measured, the same runs with the colour randomiser too, checking that the
# screen always shows what a full repaint draws (X11 keeps part of the window
# on the server, which the offscreen tests cannot see).
#   bench/fullscreen/run-bench.sh [BUILD_DIR] [SECONDS]
# Needs xvfb, x11-utils and imagemagick.
set -eu
build=${1:-build}
secs=${2:-30}
exe=$build/bench/fullscreen/fullscreen_bench
[ -x "$exe" ] || { echo "build $exe first" >&2; exit 2; }

# A display number of its own, clear of the other scripts' ones.
for d in $(seq 230 259); do [ -e "/tmp/.X$d-lock" ] || break; done
tmp=$(mktemp -d)
Xvfb ":$d" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do DISPLAY=":$d" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=":$d" XDG_RUNTIME_DIR="$tmp"

# A photograph-like picture, smaller than the screen so its edges cross the digits' path.
convert -seed 7 -size 1600x900 plasma:fractal -blur 0x2 "$tmp/back.jpg"

hz=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 of stat; the
# name in field 2 may hold blanks, so count from its closing parenthesis).
ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

run() {
    label=$1; shift
    "$exe" --scroll-speed 2 --seconds $((secs + 4)) "$@" >"$tmp/out" 2>"$tmp/err" &
    app=$!
    sleep 2 # start-up and the first full paint are not the steady cost
    a0=$(ticks "$app"); x0=$(ticks "$xvfb")
    sleep "$secs"
    a1=$(ticks "$app"); x1=$(ticks "$xvfb")
    wait "$app" || true
    app=""
    awk -v l="$label" -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$secs" \
        -v info="$(cat "$tmp/out")" 'BEGIN {
            printf "%-18s clock %5.2f%%   Xvfb %5.2f%%   (%s)\n", l, 100 * a / hz / s,
                   100 * x / hz / s, info }'
}

echo "full-screen clock, scrolling every 20 ms for $secs s at 1920x1080 (share of one core):"
run "no picture"
run "1600x900 picture" --image "$tmp/back.jpg"

check() {
    label=$1; shift
    "$exe" --scroll-speed 2 --randomise-speed 2 --seconds 10 --check "$@" 2>/dev/null |
        sed -n "s/^checks/$label: checks/p"
}
echo "screen against a full repaint, scrolling and changing colour for 10 s:"
check "no picture"
check "1600x900 picture" --image "$tmp/back.jpg"
