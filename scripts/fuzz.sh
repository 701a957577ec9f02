#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets in a clang tree of their own (build-fuzz, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each of them for a
# bounded time, all at once. Any crash, broken property, sanitizer report,
# leak, slow input or hang fails the run.
#   fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
"$root/scripts/install-deps.sh"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/tests/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

dir=$root/build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Configured every time, so that a target added since the last run is known.
CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARDELK_FUZZ=ON -DVARDELK_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS=$flags" \
  >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}" >/dev/null

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$dir/config-home
# The targets make their work folders in here; each must remove its own.
shm=/dev/shm
[ -d "$shm" ] || shm=${TMPDIR:-/tmp}
VARDELK_FUZZ_WORK=$(mktemp -d "$shm/vardelk-fuzz-run-XXXXXX")
export VARDELK_FUZZ_WORK

pids=()
for target in "${targets[@]}"; do
  seeds=$root/tests/fuzz/corpus/${target#fuzz_}
  work=$dir/corpus/${target#fuzz_}
  mkdir -p "$work" "$dir/artifacts" "$XDG_CONFIG_HOME"
  # New inputs go to the work corpus in the build tree; the committed seeds
  # are only read. The hard timeout catches a run that never ends.
  timeout --kill-after=15 $((seconds + 120)) "$dir/tests/fuzz/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" \
    "$work" "$seeds" >"$dir/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$target.log" | grep -o '[0-9]*$')
    echo "fuzz: $target passed, $runs executions in ${seconds} s"
  else
    echo "fuzz: $target FAILED; see $dir/$target.log and $dir/artifacts/" >&2
    tail -n 40 "$dir/$target.log" >&2
    status=1
  fi
done
if [ $status -eq 0 ] && [ -n "$(ls -A "$VARDELK_FUZZ_WORK")" ]; then
  echo "fuzz: work folders left behind:" $(ls -A "$VARDELK_FUZZ_WORK") >&2
  status=1
fi
rm -rf "$VARDELK_FUZZ_WORK"
exit $status
