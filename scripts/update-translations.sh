#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Brings the translation files data/translations/vardelk_<language>.ts up to
# date with the program's own messages (context "vardelk" in the sources):
# new messages come in unfinished, messages gone from the sources are dropped.
# Translate the unfinished ones (Qt Linguist, or by hand) before committing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
lupdate=/usr/lib/qt6/bin/lupdate
cd "$root"
for ts in data/translations/vardelk_*.ts; do
  language=${ts##*/vardelk_}
  language=${language%.ts}
  "$lupdate" -silent -no-obsolete -locations none -source-language en -target-language "$language" \
    settings core platform windows -ts "$ts"
done
