#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every message of the program's own (context "vardelk") has a
translation in each data/translations/vardelk_<language>.ts, and that each
translation keeps the placeholders (%1, %2) and the line breaks of its message.

The .ts files are copied and brought up to date with the sources by
scripts/update-translations.sh, so a message added to the sources and not yet
translated fails here.

Usage: check_translations.py SOURCE-ROOT
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main():
    root = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        committed = sorted(glob.glob(os.path.join(root, "data", "translations", "vardelk_*.ts")))
        if not committed:
            failures.append("no translation files in data/translations")
        for ts in committed:
            shutil.copy(ts, folder)
        subprocess.run([os.path.join(root, "scripts", "update-translations.sh"), folder],
                       check=True, stdout=subprocess.DEVNULL)
        for ts in sorted(glob.glob(os.path.join(folder, "vardelk_*.ts"))):
            name = os.path.basename(ts)
            for context in ET.parse(ts).getroot().iter("context"):
                if context.findtext("name") != "vardelk":
                    failures.append(f"{name}: messages in context {context.findtext('name')!r}, "
                                    "not \"vardelk\"")
                    continue
                for message in context.iter("message"):
                    source = message.findtext("source") or ""
                    translation = message.find("translation")
                    text = translation.text or ""
                    if translation.get("type") == "unfinished" or not text:
                        failures.append(f"{name}: no translation of {source!r}")
                    elif sorted(re.findall(r"%\d", text)) != sorted(re.findall(r"%\d", source)):
                        failures.append(f"{name}: {text!r} does not keep the placeholders "
                                        f"of {source!r}")
                    elif text.count("\n") != source.count("\n"):
                        failures.append(f"{name}: {text!r} has other line breaks than {source!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
