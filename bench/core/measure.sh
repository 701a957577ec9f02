#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the program under Xvfb and a session bus, as on a desktop: the
# time from starting the process until the paint that settles its finished
# main window reaches the X server (the last paint before the program is idle
# for SETTLE seconds), and the memory it then holds (resident set), against
# the same for a bare Qt window with as many controls
# (build/bench/core/empty_window), the two started in turn in this run. Each
# program notes the moments of its paints itself, through the probe
# build/bench/core/first_paint_probe.so loaded into it.
# Prints name<TAB>figure rows, each the median of several starts: "start-up"
# and "start-up bare window", "idle memory" and "idle memory bare window"
# (budgeted in budgets.tsv), the paints before the window settled, and the
# times with a 4000 x 3000 BMP named on the command line (not budgeted).
set -euo pipefail
# Without a session bus every Qt program would start a D-Bus daemon of its
# own, which no desktop user pays for.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
vardelk=$root/build/vardelk
empty=$root/build/bench/core/empty_window
probe=$root/build/bench/core/first_paint_probe.so
runs=${MEASURE_RUNS:-21}

config=$(mktemp -d)
source "$root/scripts/private_display.sh"
start_private_display "$config"
export XDG_CONFIG_HOME=$config

# A graph-sized picture for the starts with a picture.
picture=$config/picture.bmp
python3 - "$picture" <<'PY'
import struct, sys
width, height = 4000, 3000
row = bytes((x * 7 + 40) % 256 for x in range(width * 3))
size = 54 + len(row) * height
with open(sys.argv[1], "wb") as out:
    out.write(b"BM" + struct.pack("<IHHI", size, 0, 0, 54))
    out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(row) * height, 2835, 2835, 0, 0))
    out.write(row * height)
PY

# One start of `program [arguments]`: "<microseconds until the settling
# paint> <resident KiB once idle> <paints>".
settle=${SETTLE:-0.4}
start_figures() {
  local stamp=$config/painted start now pid kib
  rm -f "$stamp"
  start=$(date +%s%N)
  VARDELK_FIRST_PAINT_FILE=$stamp LD_PRELOAD=$probe "$@" >/dev/null 2>&1 &
  pid=$!
  until [ -s "$stamp" ]; do
    now=$(date +%s%N)
    if ! kill -0 "$pid" 2>/dev/null || [ $(((now - start) / 1000000)) -gt 10000 ]; then
      kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
      echo "measure.sh: $1 did not paint" >&2; return 1
    fi
    sleep 0.005
  done
  sleep "$settle"
  kib=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  echo "$((($(tail -n 1 "$stamp") - start) / 1000)) $kib $(wc -l <"$stamp")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Field `1` (settled paint, as ms), `2` (memory, as KiB) or `3` (paints) of
# the figures of several starts, their median.
figure() {
  local field=$1; shift
  local value; value=$(printf '%s\n' "$@" | awk -v f="$field" '{ print $f }' | median)
  case $field in
    1) awk -v v="$value" 'BEGIN { printf "%.2fms", v / 1000 }' ;;
    2) echo "${value}KiB" ;;
    3) echo "$value" ;;
  esac
}

ours=() floor=() ours_picture=() floor_picture=()
for _ in $(seq "$runs"); do
  floor+=("$(start_figures "$empty")")
  ours+=("$(start_figures "$vardelk")")
  floor_picture+=("$(start_figures "$empty" "$picture")")
  ours_picture+=("$(start_figures "$vardelk" "$picture")")
done
printf 'start-up\t%s\n' "$(figure 1 "${ours[@]}")"
printf 'start-up bare window\t%s\n' "$(figure 1 "${floor[@]}")"
printf 'idle memory\t%s\n' "$(figure 2 "${ours[@]}")"
printf 'idle memory bare window\t%s\n' "$(figure 2 "${floor[@]}")"
printf 'start-up, 4000 x 3000 BMP\t%s\n' "$(figure 1 "${ours_picture[@]}")"
printf 'start-up bare window, BMP\t%s\n' "$(figure 1 "${floor_picture[@]}")"
# The ratios that the budgets judge, and the paints until the window settled.
ratio() { awk -v a="${1%[mK]*}" -v b="${2%[mK]*}" 'BEGIN { printf "%.3f", a / b }'; }
printf 'start-up ratio\t%s\n' "$(ratio "$(figure 1 "${ours[@]}")" "$(figure 1 "${floor[@]}")")" >&2
printf 'idle memory ratio\t%s\n' "$(ratio "$(figure 2 "${ours[@]}")" "$(figure 2 "${floor[@]}")")" >&2
printf 'start-up paints\t%s\n' "$(figure 3 "${ours[@]}")" >&2
printf 'start-up paints bare window\t%s\n' "$(figure 3 "${floor[@]}")" >&2
