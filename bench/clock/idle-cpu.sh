#!/bin/sh
# Runs the clock, xclock -digital -update 1 and a minimal Qt label window side
# by side on a private Xvfb screen for a minute and prints, for each, the CPU
# milliseconds used in that minute and the resident memory at its end.
#   bench/clock/idle-cpu.sh [BUILD_DIR] [SECONDS]
# Needs xvfb and x11-apps (xclock).
set -eu
build=${1:-build}
secs=${2:-60}
display=:91
tmp=$(mktemp -d)
Xvfb $display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=""
trap 'kill $pids 2>/dev/null; wait $pids 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
export DISPLAY=$display
XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp "$build/bin/horavell" & clock=$!
xclock -digital -update 1 & xclock=$!
"$build/bench/clock/bench_minimal_label" & minimal=$!
pids="$clock $xclock $minimal"
sleep 5 # start-up is not idle work

# schedstat holds the nanoseconds each thread has run, finer than the 10 ms of stat.
cpu() { cat /proc/$1/task/*/schedstat | awk '{n += $1} END {print int(n / 1000)}'; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
c0=$(cpu $clock); x0=$(cpu $xclock); m0=$(cpu $minimal)
sleep "$secs"
c1=$(cpu $clock); x1=$(cpu $xclock); m1=$(cpu $minimal)
per_min() { echo $(( ($2 - $1) * 60 / secs / 1000 )); }
printf '%-22s %14s %10s\n' program "CPU ms/min" "RSS KiB"
printf '%-22s %14s %10s\n' horavell "$(per_min $c0 $c1)" "$(rss $clock)"
printf '%-22s %14s %10s\n' "xclock -digital" "$(per_min $x0 $x1)" "$(rss $xclock)"
printf '%-22s %14s %10s\n' "minimal Qt label" "$(per_min $m0 $m1)" "$(rss $minimal)"
