#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build tree: build.sh DIR [extra cmake arguments].
# Reconfigures only when the tree is new, so a second run is a quick no-op build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$dir" --parallel "$(nproc)"
