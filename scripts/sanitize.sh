#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a second tree with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the test suite in it; any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build-asan" -DVARDELK_WERROR=ON -DVARDELK_SANITIZE=ON \
  -DVARDELK_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
# intercept_tls_get_addr=0: GCC 12's runtime takes a thread-local block that
# happens to start 16 bytes into a page for one of an old glibc's, reads a
# bogus address from before it, and the leak check at exit dies on it
# ("Tracer caught signal 11") after every test has passed.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0:suppressions=$root/tests/asan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$(nproc)"
