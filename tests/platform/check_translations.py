#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every message of the program's own (context "vardelk") has a
translation in each data/translations/vardelk_<language>.ts, and that each
translation keeps the placeholders (%1, %2, the count %n) and the line breaks
of its message. A message with a count has one form for each plural form of
the language, every one filled in; vardelk_en.ts gives the English singular
and plural of those messages and nothing else.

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

# How many plural forms each language has, as Qt's plural rules count them
# (lupdate gives an unfinished message of the language as many).
PLURAL_FORMS = {"en": 2, "de": 2, "ja": 1}
PLACEHOLDER = re.compile(r"%\d|%n")


def message_failures(name, language, message):
    """What is wrong with the translation of one message, if anything."""
    source = message.findtext("source") or ""
    translation = message.find("translation")
    numerus = message.get("numerus") == "yes"
    if translation.get("type") == "unfinished":
        return [f"{name}: no translation of {source!r}"]
    if language == "en" and not numerus:
        return [f"{name}: {source!r} has no count; English needs only the forms of counts"]
    if numerus:
        texts = [form.text or "" for form in translation.iter("numerusform")]
        wanted = PLURAL_FORMS.get(language)
        if wanted is None:
            return [f"{name}: the plural forms of {language!r} are not known to this check"]
        if len(texts) != wanted:
            return [f"{name}: {source!r} has {len(texts)} plural forms, not the {wanted} "
                    f"of {language!r}"]
    else:
        texts = [translation.text or ""]
    failures = []
    for text in texts:
        if not text:
            failures.append(f"{name}: no translation of {source!r}")
        elif sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(source)):
            failures.append(f"{name}: {text!r} does not keep the placeholders of {source!r}")
        elif text.count("\n") != source.count("\n"):
            failures.append(f"{name}: {text!r} has other line breaks than {source!r}")
    return failures


def main():
    root = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        committed = sorted(glob.glob(os.path.join(root, "data", "translations", "vardelk_*.ts")))
        if not committed:
            failures.append("no translation files in data/translations")
        if committed and not any(ts.endswith("vardelk_en.ts") for ts in committed):
            failures.append("no vardelk_en.ts: counts would read \"1 markers found\" in English")
        for ts in committed:
            shutil.copy(ts, folder)
        subprocess.run([os.path.join(root, "scripts", "update-translations.sh"), folder],
                       check=True, stdout=subprocess.DEVNULL)
        for ts in sorted(glob.glob(os.path.join(folder, "vardelk_*.ts"))):
            name = os.path.basename(ts)
            language = name[len("vardelk_"):-len(".ts")]
            for context in ET.parse(ts).getroot().iter("context"):
                if context.findtext("name") != "vardelk":
                    failures.append(f"{name}: messages in context {context.findtext('name')!r}, "
                                    "not \"vardelk\"")
                    continue
                for message in context.iter("message"):
                    failures += message_failures(name, language, message)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
