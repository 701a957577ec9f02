#!/usr/bin/env bash
# Start-up of the program under Xvfb: the time from starting the process until
# its main window is on the screen, against the same for a plain Qt window
# with as many widgets (build/bench/core/empty_window), measured in this run.
# Prints one row: name<TAB>time<TAB>limit, the limit being 1.5 times the
# empty window's time. Each figure is the median of several starts.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
vardelk=$root/build/vardelk
empty=$root/build/bench/core/empty_window
runs=${MEASURE_RUNS:-7}

config=$(mktemp -d)
# Xvfb takes a free display number itself and writes it once it accepts
# clients, so runs beside other X servers (tests, other benchmarks) never clash.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$config/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$config"; }
trap cleanup EXIT
for _ in $(seq 200); do [ -s "$config/display" ] && break; sleep 0.05; done
[ -s "$config/display" ] || { echo "measure.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '\n' <"$config/display") XDG_CONFIG_HOME=$config

# Milliseconds from the start of `program` until a visible window named
# `title` exists. xdotool's own --sync polls too slowly, so poll here.
startup_ms() {
  local title=$1 program=$2 start now pid
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    now=$(date +%s%N)
    if [ $(((now - start) / 1000000)) -gt 10000 ]; then
      kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
      echo "measure.sh: $program showed no window" >&2; return 1
    fi
  done
  now=$(date +%s%N)
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  echo $(((now - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ours=() floor=()
for _ in $(seq "$runs"); do
  floor+=("$(startup_ms "^Empty window$" "$empty")")
  ours+=("$(startup_ms "^Graphic to X-Y data converter" "$vardelk")")
done
ours_ms=$(printf '%s\n' "${ours[@]}" | median)
floor_ms=$(printf '%s\n' "${floor[@]}" | median)
limit_ms=$(awk -v f="$floor_ms" 'BEGIN { printf "%d", f * 1.5 }')
printf 'start-up (empty window %sms)\t%sms\t%sms\n' "$floor_ms" "$ours_ms" "$limit_ms"
