#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the project, runs every benchmark executable (build/bench/*/bench_*)
# and prints one table: figure, measured time, budget, "within" or "over".
# Exits with 1 when a figure is over its budget or was not measured.
#
# Each area declares its budgets in bench/<area>/budgets.tsv, one figure a
# row, fields separated by single tabs; blank lines and "#" lines are skipped:
#   name<TAB>ratio<TAB>3<TAB>reference   at most 3 times the figure `reference`
#                                        measured in the same run
#   name<TAB>absolute<TAB>2ms            at most 2 ms (units ns, us, ms, s)
# `name` is the benchmark's own name (BM_FormatFixed, BM_Load/64); its time is
# the median real time of five repetitions, which run in random order among
# those of the other benchmarks of its executable: a slow spell of the
# machine then spreads over many figures instead of falling on one of a pair
# that a ratio compares.
# An area may add an executable bench/<area>/measure.sh for figures measured
# another way (start-up time of the program, ...). It prints one row a figure:
#   name<TAB>time<TAB>limit              e.g. "start-up<TAB>92ms<TAB>150ms"
#   name<TAB>time                        budgeted in budgets.tsv like the others
# A figure of memory is given in KiB ("idle memory<TAB>41000KiB") and shown in
# MiB; a ratio budget compares it with another figure of memory.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build" >/dev/null

failed=0
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for exe in "$root"/build/bench/*/bench_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  "$exe" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    2>/dev/null >"$figures.csv" || { echo "bench.sh: $exe failed" >&2; failed=1; }
  awk -F, '$1 ~ /_median"?$/ { n = $1; gsub(/"/, "", n); sub(/_median$/, "", n); print n "\t" $3 $5 }' \
    "$figures.csv" >>"$figures"
done
rm -f "$figures.csv"
for measure in "$root"/bench/*/measure.sh; do
  [ -x "$measure" ] || continue
  # A figure measured this way has no budget row to miss, so its failure counts here.
  "$measure" | awk -F'\t' 'NF >= 3 { print $1 "\t" $2 "\t" $3 } NF == 2 { print $1 "\t" $2 }' >>"$figures" ||
    { echo "bench.sh: $measure failed" >&2; failed=1; }
done

cat "$root"/bench/*/budgets.tsv 2>/dev/null | awk -F'\t' '
  function ns(t,  u) { u = t; sub(/^[0-9.eE+-]+/, "", u)
    return (t + 0) * (u == "s" ? 1e9 : u == "ms" ? 1e6 : u == "us" ? 1e3 : 1) }
  function show(n, name) { return memory[name] ? sprintf("%.1f MiB", n / 1024) : n >= 1e9 ? sprintf("%.2f s", n / 1e9) : n >= 1e6 ? sprintf("%.2f ms", n / 1e6) \
    : n >= 1e3 ? sprintf("%.2f us", n / 1e3) : sprintf("%.1f ns", n) }
  function line(name, time, budget, verdict) { printf "%-28s %11s  %-38s %s\n", name, time, budget, verdict }
  FNR == NR { if ($0 !~ /^#/ && NF >= 3) { kind[$1] = $2; amount[$1] = $3; ref[$1] = $4; budgeted[++nb] = $1
      if ($2 == "ratio") { isRef[$4] = 1 } }
    next }
  { time[$1] = ns($2); memory[$1] = $2 ~ /KiB$/; measured[++nm] = $1
    if (NF >= 3) { kind[$1] = "absolute"; amount[$1] = $3 } }
  END {
    line("figure", "time", "budget", "verdict")
    for (i = 1; i <= nm; i++) {
      n = measured[i]; t = show(time[n], n)
      if (kind[n] == "ratio" && !(ref[n] in time)) { line(n, t, amount[n] "x " ref[n], "missing reference"); bad = 1 }
      else if (kind[n] == "ratio" || kind[n] == "absolute") {
        limit = kind[n] == "ratio" ? amount[n] * time[ref[n]] : ns(amount[n])
        budget = kind[n] == "ratio" ? sprintf("%sx %s = %s", amount[n], ref[n], show(limit, n)) : show(limit, n)
        over = time[n] > limit; bad = bad || over
        line(n, t, budget, over ? "over" : "within") }
      else line(n, t, "-", isRef[n] ? "(limit)" : "(no budget)")
    }
    for (i = 1; i <= nb; i++) if (!(budgeted[i] in time)) { line(budgeted[i], "-", amount[budgeted[i]], "missing"); bad = 1 }
    exit bad
  }' - "$figures" || failed=1
exit "$failed"
