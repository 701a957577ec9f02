#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds VARDELK with warnings as errors and runs the
# whole test suite through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DVARDELK_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"
