#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders a plot with gnuplot (linear X from 0 to 10, logarithmic Y from 1 to
# 1000, red dots at known values) and photographs it at three angles with
# ImageMagick's perspective distortion, which takes the plot frame's corners
# to chosen places. Writes into FOLDER:
#   warp_N.ppm    the warped pictures
#   truth.tsv     "corner  N  px  py  x  y" (a frame corner of warp N: its
#                 picture position, pixel centres at whole numbers, and its
#                 values) and "dot  x  y" (the values of every red dot)
# The frame's pixels come from gnuplot's own transform (GPVAL_TERM_*).
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
cd "$out"

dots=$(for x in 0.4 2 3.6 5.2 6.8 8.4 9.6; do
         for y in 1.3 4 12 40 120 400 850; do echo "$x $y"; done
       done)
frame=$(gnuplot 2>&1 <<GNUPLOT
set terminal png size 640,480 background "#ffffff"
set output "figure.png"
set xrange [0:10]
set yrange [1:1000]
set logscale y
unset key
plot '-' with points pt 7 ps 1.2 lc rgb "#ff0000"
$dots
e
set output
print GPVAL_TERM_XMIN, GPVAL_TERM_XMAX, GPVAL_TERM_YMIN, GPVAL_TERM_YMAX, GPVAL_TERM_YSIZE
GNUPLOT
)
read -r xmin xmax ymin ymax ysize <<<"$frame"
# The png terminal counts rows from the bottom; ImageMagick puts a pixel's
# centre at +0.5.
left=$(echo "$xmin + 0.5" | bc); right=$(echo "$xmax + 0.5" | bc)
bottom=$(echo "$ysize - 1 - $ymin + 0.5" | bc); top=$(echo "$ysize - 1 - $ymax + 0.5" | bc)

: > truth.tsv
# Where the corners (bottom left, bottom right, top right, top left) go.
warps=(
  "40 420  610 450  540 40  140 60"
  "60 360  560 470  600 20  100 100"
  "20 300  450 470  620 150  200 20"
)
n=0
for warp in "${warps[@]}"; do
  read -r blx bly brx bry trx try tlx tly <<<"$warp"
  convert figure.png -virtual-pixel white -distort Perspective \
    "$left,$bottom $blx,$bly  $right,$bottom $brx,$bry  $right,$top $trx,$try  $left,$top $tlx,$tly" \
    "warp_$n.ppm"
  printf 'corner\t%s\t%s\t%s\t0\t1\n' "$n" "$(echo "$blx - 0.5" | bc)" "$(echo "$bly - 0.5" | bc)" >> truth.tsv
  printf 'corner\t%s\t%s\t%s\t10\t1\n' "$n" "$(echo "$brx - 0.5" | bc)" "$(echo "$bry - 0.5" | bc)" >> truth.tsv
  printf 'corner\t%s\t%s\t%s\t10\t1000\n' "$n" "$(echo "$trx - 0.5" | bc)" "$(echo "$try - 0.5" | bc)" >> truth.tsv
  printf 'corner\t%s\t%s\t%s\t0\t1000\n' "$n" "$(echo "$tlx - 0.5" | bc)" "$(echo "$tly - 0.5" | bc)" >> truth.tsv
  n=$((n + 1))
done
while read -r x y; do printf 'dot\t%s\t%s\n' "$x" "$y" >> truth.tsv; done <<<"$dots"
