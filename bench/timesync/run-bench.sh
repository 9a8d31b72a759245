#!/bin/bash
# How far from the true time the sync window sets the clock, against a
# loopback daytime server (127.0.0.1 only) that states each second exactly at
# its start: the automatic sync, and Update pressed 7.3 s after the reply.
# The clock setter is the test double's; the real clock is never changed.
# The goal is at most 10 ms either way.
#   bench/timesync/run-bench.sh [BUILD_DIR] [RUNS] [more options of sync_accuracy_bench]
# Needs python3.
set -eu
build=${1:-build}
runs=${2:-5}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
exe=$build/bench/timesync/sync_accuracy_bench
[ -x "$exe" ] || { echo "build $exe first" >&2; exit 2; }
tmp=$(mktemp -d)
pid=
# The benchmark and the server it starts are one process group, ended
# together however this script ends.
cleanup() {
  [ -z "$pid" ] || kill -- -"$pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp"
set -m
"$exe" --runs "$runs" "$@" &
pid=$!
set +m
wait "$pid"
