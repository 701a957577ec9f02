#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Brings the translation files vardelk_<language>.ts up to date with the
# program's own messages (context "vardelk" in the sources): new messages come
# in unfinished, messages gone from the sources are dropped. Translate the
# unfinished ones (Qt Linguist, or by hand) before committing. vardelk_en.ts
# holds only the messages with a count (%n), whose English singular and
# plural the sources cannot give.
# update-translations.sh [FOLDER]: the .ts files in FOLDER instead of
# data/translations (the translation check works on copies).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath "${1:-$root/data/translations}")
"$root/scripts/install-deps.sh"
cd "$root"
for ts in "$folder"/vardelk_*.ts; do
  language=${ts##*/vardelk_}
  language=${language%.ts}
  only=()
  if [ "$language" = en ]; then
    only=(-pluralonly)
  fi
  /usr/lib/qt6/bin/lupdate -silent -no-obsolete -locations none "${only[@]}" \
    -source-language en -target-language "$language" settings core platform windows -ts "$ts"
done
