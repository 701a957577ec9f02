#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds VARDELK and runs it: run.sh [picture-file]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/vardelk" "$@"
