#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Opening a large picture named on the command line, against the lean peer
# g3data (Debian package g3data): the time from starting the process until
# the paint that settles its window (the last paint before the program has
# painted nothing for SETTLE seconds) reaches the X server, for a 12 and a
# 48 megapixel scan of a plot, each as PNG and as JPEG. Each round starts
# every program once on every picture, the programs' order turned by one
# from round to round, so that a slow spell of the shared machine falls on
# all of them alike; the figures are the medians of the rounds.
#   peer.sh [program ...]     default: build/vardelk; g3data is always measured
# Prints, for each picture, the median of each program, its ratio to
# g3data's and the machine's load (1-minute average) at the start and the
# end. PEER_RUNS sets the rounds (default 9); PEER_SHOTS names a folder for a
# screenshot of each program's settled screen on each picture, taken in the
# first round, to compare the pixels of two builds.
# The pictures are made once (gnuplot, then ImageMagick's noise, as a scan
# has it) and kept in build/bench/core/peer-pictures.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
probe=$root/build/bench/core/first_paint_probe.so
runs=${PEER_RUNS:-9}
settle=${SETTLE:-1.0}
peer=$(command -v g3data) || { echo "peer.sh: g3data is not installed (apt-get install g3data)" >&2; exit 1; }
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$root/build/vardelk")
programs+=("$peer")

pictures=$root/build/bench/core/peer-pictures
mkdir -p "$pictures"
# A plot with a grid and three curves, as a scan of it: a little noise on
# every pixel, so that the PNG compresses as a scanned page does.
make_picture() {
  local width=$1 height=$2 name=$3
  [ -s "$pictures/$name.png" ] && [ -s "$pictures/$name.jpg" ] && return
  gnuplot -e "set terminal pngcairo size $width,$height linewidth $((width / 1000)) \
    font 'Liberation Sans,$((width / 80))'; set output '$pictures/$name-plot.png'; set grid; \
    set samples 2000; set xrange [0:10]; \
    plot sin(x)*exp(-x/5) title 'damped', cos(2*x)/2 title 'cos', x/10 title 'ramp'"
  convert "$pictures/$name-plot.png" -seed 7 -attenuate 0.04 +noise Gaussian -type TrueColor \
    "PNG24:$pictures/$name.png"
  convert "$pictures/$name.png" -quality 97 "$pictures/$name.jpg"
  rm -f "$pictures/$name-plot.png"
}
make_picture 4000 3000 12mp
make_picture 8000 6000 48mp
files=(12mp.png 12mp.jpg 48mp.png 48mp.jpg)

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "peer.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '\n' <"$work/display") XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

# One start of `program picture`: microseconds until its settling paint.
# `shot`, if given, gets a screenshot of the settled screen.
settled_paint() {
  local program=$1 picture=$2 shot=${3:-} stamp=$work/painted start now pid lines=0 seen=0 last
  rm -f "$stamp"
  start=$(date +%s%N)
  last=$start
  VARDELK_FIRST_PAINT_FILE=$stamp LD_PRELOAD=$probe "$program" "$picture" >/dev/null 2>&1 &
  pid=$!
  while true; do
    sleep 0.02
    now=$(date +%s%N)
    [ -f "$stamp" ] && lines=$(wc -l <"$stamp")
    if [ "$lines" != "$seen" ]; then seen=$lines last=$now; fi
    [ "$seen" -gt 0 ] && [ $((now - last)) -gt "$(awk -v s="$settle" 'BEGIN { printf "%d", s * 1e9 }')" ] && break
    if [ $(((now - start) / 1000000)) -gt 30000 ] || ! kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
      echo "peer.sh: $program did not settle on $picture" >&2; return 1
    fi
  done
  [ -z "$shot" ] || import -window root "$shot"
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  echo $((($(tail -n 1 "$stamp") - start) / 1000))
}

load() { cut -d' ' -f1 /proc/loadavg; }
started_load=$(load)
declare -A times
count=${#programs[@]}
for round in $(seq "$runs"); do
  for file in "${files[@]}"; do
    for i in $(seq 0 $((count - 1))); do
      p=$(((i + round) % count))
      shot=
      if [ -n "${PEER_SHOTS:-}" ] && [ "$round" = 1 ]; then
        mkdir -p "$PEER_SHOTS"; shot=$PEER_SHOTS/$p-${file/./-}.png
      fi
      times[$file,$p]+="$(settled_paint "${programs[$p]}" "$pictures/$file" "$shot") "
    done
  done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
peer_index=$((count - 1))
printf 'load at start %s, at end %s; %s rounds\n' "$started_load" "$(load)" "$runs"
for file in "${files[@]}"; do
  peer_time=$(echo "${times[$file,$peer_index]}" | median)
  for p in $(seq 0 $peer_index); do
    t=$(echo "${times[$file,$p]}" | median)
    printf '%s\t%s\t%.1fms\t%.3fx g3data\n' "$file" "${programs[$p]}" "$(awk -v t="$t" 'BEGIN { print t / 1000 }')" \
      "$(awk -v a="$t" -v b="$peer_time" 'BEGIN { print a / b }')"
  done
done
