#!/bin/bash
# The clock beside `xclock -digital -update 1` and a minimal Qt clock, each on
# an X server of its own started on a free display, all at once: idle CPU of
# the client and of the X server it keeps busy (the clock with blinking off,
# and again with it on), resident memory, and (on fresh servers) start to
# first painted frame. The clock runs in a home it has started in before, as
# it does every day; its very first start is timed on its own row. Medians of
# ROUNDS. Then the display lag: over LAG_STARTS fresh starts of each, watched
# LAG_SECONDS each, how long after each second's start its new face reaches
# the screen (X DAMAGE reports against the wall clock): median and worst.
#   bench/desktop/run.sh [BUILD_DIR] [SECONDS] [ROUNDS] [LAG_STARTS] [LAG_SECONDS]
# Needs xvfb, x11-apps (xclock, optional), libxcb-damage0-dev at build time
# (the lag, optional) and a build with the bench targets.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
secs=${2:-60}
rounds=${3:-3}
lag_starts=${4:-8}
lag_secs=${5:-10}
clock=$build/bin/horavell
minimal=$build/bench/desktop/bench_minimal_clock
firstframe=$build/bench/desktop/bench_firstframe
for f in "$clock" "$minimal" "$firstframe"; do
  [ -x "$f" ] || { echo "missing $f: build the project first" >&2; exit 2; }
done
have_xclock=0
command -v xclock >/dev/null && have_xclock=1
damagelag=$build/bench/desktop/bench_damagelag
[ -x "$damagelag" ] || { echo "no $damagelag (libxcb-damage0-dev): no display lag" >&2; damagelag=; }

tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Starts an X server on a free display; sets SERVER (pid) and DISP.
xserver() {
  local file=$tmp/display.$RANDOM$RANDOM
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  SERVER=$!
  pids+=("$SERVER")
  for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.05; done
  DISP=:$(cat "$file")
}
# Run time of a process and its threads, microseconds.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print int(n / 1000)}'; }
rss() { awk '/VmRSS/ {print $2}' /proc/"$1"/status; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
home() { local h=$tmp/home.$1; mkdir -p "$h/config" "$h/data" "$h/run"; chmod 700 "$h/run"; echo "$h"; }
in_home() { # HOME_DIR COMMAND...: the command with that user's folders
  local h=$1; shift
  XDG_CONFIG_HOME=$h/config XDG_DATA_HOME=$h/data XDG_RUNTIME_DIR=$h/run "$@"
}
# The clock as a user runs it every day: started once before in that home,
# so the file type is registered and the settings are there; with a third
# argument "blink", with the colons blinking.
start_clock() {
  local h; h=$(home "$1")
  DISPLAY=$2 in_home "$h" "$firstframe" 7 7 167 42 -- "$clock" >/dev/null
  [ "${3:-}" = blink ] && set_blink "$h/config/Horavell/Horavell.conf"
  # Started straight from here, so that $! is the clock itself.
  DISPLAY=$2 XDG_CONFIG_HOME=$h/config XDG_DATA_HOME=$h/data XDG_RUNTIME_DIR=$h/run "$clock" &
}

set_blink() { # SETTINGS_FILE: General/Blink=True
  local f=$1
  if grep -q '^\[General\]' "$f" 2>/dev/null; then
    sed -i '/^Blink=/d; /^\[General\]/a Blink=True' "$f"
  else
    printf '\n[General]\nBlink=True\n' >>"$f"
  fi
}

names=(horavell blink xclock minimal)
declare -A samples
for r in $(seq "$rounds"); do
  declare -A client server
  xserver; DISPLAY=$DISP start_clock "idle$r" "$DISP"; client[horavell]=$!; server[horavell]=$SERVER
  pids+=("${client[horavell]}")
  xserver; DISPLAY=$DISP start_clock "blink$r" "$DISP" blink; client[blink]=$!; server[blink]=$SERVER
  pids+=("${client[blink]}")
  if [ $have_xclock = 1 ]; then
    xserver; DISPLAY=$DISP xclock -digital -update 1 2>/dev/null & client[xclock]=$!; server[xclock]=$SERVER
    pids+=("${client[xclock]}")
  fi
  xserver; DISPLAY=$DISP "$minimal" & client[minimal]=$!; server[minimal]=$SERVER
  pids+=("${client[minimal]}")
  sleep 5 # start-up is not idle work
  declare -A c0 s0
  for n in "${names[@]}"; do
    [ -n "${client[$n]:-}" ] || continue
    c0[$n]=$(cpu "${client[$n]}"); s0[$n]=$(cpu "${server[$n]}")
  done
  sleep "$secs"
  for n in "${names[@]}"; do
    [ -n "${client[$n]:-}" ] || continue
    samples[$n,client]+="$(( ($(cpu "${client[$n]}") - ${c0[$n]}) * 60 / secs / 1000 )) "
    samples[$n,server]+="$(( ($(cpu "${server[$n]}") - ${s0[$n]}) * 60 / secs / 1000 )) "
    samples[$n,both]+="$(( ($(cpu "${client[$n]}") - ${c0[$n]} + $(cpu "${server[$n]}") - ${s0[$n]}) * 60 / secs / 1000 )) "
    samples[$n,rss]+="$(rss "${client[$n]}") "
  done
  # The clients first: a server gone under them makes them complain.
  for n in "${names[@]}"; do [ -n "${client[$n]:-}" ] && { kill "${client[$n]}" 2>/dev/null || true; }; done
  for n in "${names[@]}"; do [ -n "${client[$n]:-}" ] && { wait "${client[$n]}" 2>/dev/null || true; }; done
  for n in "${names[@]}"; do [ -n "${server[$n]:-}" ] && { kill "${server[$n]}" 2>/dev/null || true; }; done
  wait 2>/dev/null || true
  pids=()
  unset client server c0 s0

  # First painted frame, each program alone on a fresh server: the clock's
  # first start in a new home (it registers the file type then), and its
  # start the next time, as every day.
  for n in horavell minimal; do
    xserver
    h=$(home "frame$r$n")
    if [ $n = horavell ]; then
      samples[$n,first]+="$(DISPLAY=$DISP in_home "$h" "$firstframe" 7 7 167 42 -- "$clock") "
      kill "$SERVER" 2>/dev/null || true
      wait "$SERVER" 2>/dev/null || true
      xserver
      ms=$(DISPLAY=$DISP in_home "$h" "$firstframe" 7 7 167 42 -- "$clock")
    else
      ms=$(DISPLAY=$DISP "$firstframe" 7 7 167 42 -- "$minimal")
      samples[$n,first]+="$ms "
    fi
    samples[$n,frame]+="$ms "
    kill "$SERVER" 2>/dev/null || true
    wait "$SERVER" 2>/dev/null || true
  done
done

# A pause of up to a second, so that each start falls at a phase of the
# second of its own rather than at the loop's.
jitter() { sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32768 }')"; }

# The display lag: each program started afresh on a server of its own, and
# watched once its start-up is over.
if [ -n "$damagelag" ]; then
  for r in $(seq "$lag_starts"); do
    declare -A client disp
    xserver; jitter; DISPLAY=$DISP start_clock "lag$r" "$DISP"; client[horavell]=$!; disp[horavell]=$DISP
    if [ $have_xclock = 1 ]; then
      xserver; jitter; DISPLAY=$DISP xclock -digital -update 1 2>/dev/null & client[xclock]=$!; disp[xclock]=$DISP
    fi
    xserver; jitter; DISPLAY=$DISP "$minimal" & client[minimal]=$!; disp[minimal]=$DISP
    for n in "${!client[@]}"; do pids+=("${client[$n]}"); done
    sleep 2 # start-up
    watchers=()
    for n in "${!client[@]}"; do
      DISPLAY=${disp[$n]} "$damagelag" 7 7 167 42 "$lag_secs" >"$tmp/lag.$n.$r" &
      watchers+=($!)
    done
    wait "${watchers[@]}"
    # The clients first: a server gone under them makes them complain.
    for n in "${!client[@]}"; do kill "${client[$n]}" 2>/dev/null || true; done
    for n in "${!client[@]}"; do wait "${client[$n]}" 2>/dev/null || true; done
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
    unset client disp
  done
  for n in horavell xclock minimal; do
    cat "$tmp/lag.$n".* >"$tmp/lag.$n" 2>/dev/null || true
    [ -s "$tmp/lag.$n" ] || continue
    samples[$n,lagmed]=$(median <"$tmp/lag.$n" | awk '{printf "%.1f", $1}')
    samples[$n,lagmax]=$(sort -n "$tmp/lag.$n" | tail -1 | awk '{printf "%.1f", $1}')
    # Each start's median: how much of the lag a start's phase decides.
    for r in $(seq "$lag_starts"); do
      samples[$n,lagstarts]+="$(median <"$tmp/lag.$n.$r" 2>/dev/null | awk '{printf "%.0f", $1}') "
    done
  done
fi

value() { [ -n "${samples[$1,$2]:-}" ] && echo "${samples[$1,$2]}" | tr ' ' '\n' | grep -v '^$' | median || echo -; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }
mib() { [ "$1" = - ] && echo - || awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
row() { # LABEL METRIC ANCHOR GOAL [mib] [CLOCK]: the clock's value against the anchor's
  local h x m a
  h=$(value "${6:-horavell}" "$2"); x=$(value xclock "$2"); m=$(value minimal "$2")
  if [ "${5:-}" = mib ]; then h=$(mib "$h"); x=$(mib "$x"); m=$(mib "$m"); fi
  [ "$3" = xclock ] && a=$x || a=$m
  printf '| %s | %s | %s | %s | %s | %s |\n' "$1" "$h" "$x" "$m" "$(ratio "$h" "$a") ($3)" "$4"
}
echo "Medians of $rounds rounds of $secs s; display lag over $lag_starts starts of $lag_secs s; $(date -I)"
echo
echo "| metric | horavell | xclock | minimal Qt | ratio (anchor) | goal |"
echo "|---|---|---|---|---|---|"
row "display lag, median ms after the second's start" lagmed xclock ""
row "display lag, worst ms" lagmax xclock "≤ 5 ms"
row "client CPU, ms per minute idle" client xclock ""
row "X server CPU caused, ms per minute" server xclock ""
row "idle CPU client + X server, ms per minute" both xclock "≤ 1.5x"
row "the same, blinking on (horavell), ms per minute" both minimal "≤ 1.0x" "" blink
row "resident memory, MiB" rss minimal "≤ 1.1x" mib
row "start to first painted frame, ms" frame minimal "≤ 1.2x"
row "the same, a new user's first start, ms" first minimal "≤ 1.3x"
if [ -n "$damagelag" ]; then
  echo
  for n in horavell xclock minimal; do
    [ -n "${samples[$n,lagmed]:-}" ] && echo "display lag of each start, median ms, $n: ${samples[$n,lagstarts]}"
  done
fi
