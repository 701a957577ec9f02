#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "vardelk --export" of a session of seven full series (3,500 samples) as a
# whole process, without a display: the median of several runs, from
# starting the process until it has ended, with its table on standard output.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
vardelk=$root/build/vardelk
runs=${MEASURE_RUNS:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/full.vardelk" <<'PY'
import json, sys
series = [{"name": "S%d" % (s + 1), "tick": True, "count": 500,
           "samples": [[100.5 + r * 1.19921875, 480.25 - s * 40 - r * 0.3330078125] for r in range(1, 501)]}
          for s in range(7)]
axes = {"x": {"start": [100.5, 500.75], "end": [700.25, 500.75], "startValue": "0", "endValue": "10", "log": False, "pattern": 3},
        "y": {"start": [100.5, 500.75], "end": [100.5, 80.125], "startValue": "1", "endValue": "1.00E3", "log": True, "pattern": 8}}
with open(sys.argv[1], "w") as out:
    json.dump({"format": "VARDELK session", "version": 1, "axes": axes, "title": "", "mode": "",
               "currentSeries": 1, "series": series}, out)
PY
for format in tsv csv json; do
  times=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
      "$vardelk" --export "$work/full.vardelk" --format "$format" >/dev/null
    times+=($((($(date +%s%N) - start) / 1000)))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  printf 'export 3500 samples %s\t%sus\t50ms\n' "$format" "$median"
done
