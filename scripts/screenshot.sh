#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes docs/screenshot.png: the main window with a calibrated graph and a
# sampled curve, on a private X server (Xvfb), driven like the end-to-end tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$root/build" --prefix "$work/prefix" >/dev/null

# The graph: a cooling curve on a grid, 0..10 min across 120..720 px and
# 0..100 degrees up 480..60 px. Tick labels keep clear of the marks' texts.
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
curve=$(awk 'BEGIN { for (i = 0; i <= 200; i++) { t = i / 20; T = 20 + 75 * exp(-t / 3)
  printf "%.1f,%.1f ", 120 + 60 * t, 480 - 4.2 * T } }')
grid=""
for i in $(seq 0 10); do grid+="line $((120 + 60 * i)),60 $((120 + 60 * i)),480 "; done
for i in $(seq 0 10); do grid+="line 120,$((480 - 42 * i)) 720,$((480 - 42 * i)) "; done
labels=""
for i in $(seq 0 2 10); do labels+="text $((116 + 60 * i - (i >= 10 ? 4 : 0))),522 '$i' "; done
for i in $(seq 0 20 100); do
  labels+="text $((i == 100 ? 44 : i == 0 ? 60 : 52)),$((485 - 42 * i / 10)) '$i' "
done
/usr/bin/convert -size 760x570 xc:white \
  -stroke '#d0d0d0' -strokewidth 1 -draw "$grid" \
  -stroke black -strokewidth 2 -draw "line 120,480 720,480 line 120,480 120,60" \
  -stroke none -fill black -font "$font" -pointsize 15 -draw "$labels" \
  -draw "text 380,552 'time (min)'" -draw "translate 28,330 rotate -90 text 0,0 'temperature (C)'" \
  -pointsize 18 -draw "text 320,38 'Cooling of a cup of tea'" \
  -fill none -stroke '#206020' -strokewidth 2 -draw "polyline $curve" \
  -type TrueColor "BMP3:$work/tea.bmp"

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$root/tests/e2e" /usr/bin/python3 - \
  "$work/prefix/bin/vardelk" "$work/tea.bmp" "$root/docs/screenshot.png" <<'PY'
import math
import sys

from vardelk_e2e import Calibration, Desktop, wait_until

binary, picture, target = sys.argv[1:4]
with Desktop("screenshot", binary) as desk:
    app = desk.start(picture)
    app.calibrate(Calibration([(120, 480), (720, 480)], (0, 10), [(120, 480), (120, 60)],
                              (0, 100)))
    app.set_text("header", "Cooling of a cup of tea")
    app.set_text("name", "tea")
    app.click("start")
    for t in (0, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10):
        temperature = 20 + 75 * math.exp(-t / 3)
        app.click_picture(round(120 + 60 * t), round(480 - 4.2 * temperature))
    app.click("start")  # stop sampling
    before = app.control_image("xlabel")
    app.move_picture(round(120 + 60 * 2.5), round(480 - 4.2 * (20 + 75 * math.exp(-2.5 / 3))))
    x, y = app.origin
    wait_until(lambda: app.control_image("xlabel") != before, "the live readout")
    desk.run("import", "-window", "root", "-crop", f"972x690+{x}+{y}", "+repage", target)
print(f"wrote {target}")
PY
