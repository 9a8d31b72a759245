#!/bin/sh
# Fuzzes the targets with libFuzzer for a given time.
#   fuzz/run.sh TARGET|all SECONDS     e.g. fuzz/run.sh all 600, fuzz/run.sh ini 60
# Builds them with clang in build-fuzz (HORAVELL_FUZZ_BUILD to change), runs
# all of them side by side, one process each, and keeps going after a crash:
# every crashing, hanging or memory-hungry input is kept in fuzz/crashes/<target>/.
# The corpus each run grows is kept in the build folder; the seeds in
# fuzz/corpus are only read. Exits 1 when anything was kept.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${HORAVELL_FUZZ_BUILD:-$here/build-fuzz}
all="fuzz_ini fuzz_settings fuzz_theme fuzz_picture fuzz_daytime fuzz_sntp"

if [ $# -ne 2 ]; then
  echo "usage: $0 TARGET|all SECONDS   (targets: $all)" >&2
  exit 2
fi
case "$1" in
all) targets=$all ;;
fuzz_*) targets=$1 ;;
*) targets=fuzz_$1 ;;
esac
seconds=$2
for t in $targets; do
  [ -f "$here/fuzz/$t.cpp" ] || { echo "no target $t (targets: $all)" >&2; exit 2; }
done

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$here" -B "$build" -DHORAVELL_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j"${HORAVELL_FUZZ_JOBS:-8}" --target $targets >/dev/null

export QT_QPA_PLATFORM=offscreen
# Qt keeps caches for the life of the process; they are no leak of ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

pids=""
for t in $targets; do
  crashes="$here/fuzz/crashes/$t"
  grown="$build/fuzz/grown/$t"
  mkdir -p "$crashes" "$grown"
  dict=""
  [ -f "$here/fuzz/dict/$t.dict" ] && dict="-dict=$here/fuzz/dict/$t.dict"
  # Fork mode with every kind of failure ignored: the run goes on, and each
  # child writes what broke it to the artifact folder before it ends.
  # shellcheck disable=SC2086
  "$build/fuzz/$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" $dict "$grown" "$here/fuzz/corpus/$t" \
    >"$build/fuzz/$t.log" 2>&1 &
  pids="$pids $!"
done
trap 'for p in $pids; do kill "$p" 2>/dev/null || true; done' INT TERM HUP
for p in $pids; do wait "$p" || true; done

found=0
for t in $targets; do
  kept=$(find "$here/fuzz/crashes/$t" -type f | wc -l)
  # The last line of the run's progress: runs, coverage, corpus, speed.
  last=$(grep -E '^#[0-9]+' "$build/fuzz/$t.log" | tail -1 | cut -d' ' -f1-9 || true)
  echo "$t: ${last:-no progress line}; $kept kept in fuzz/crashes/$t (log: $build/fuzz/$t.log)"
  [ "$kept" -eq 0 ] || found=1
done
exit $found
