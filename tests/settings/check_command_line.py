#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the real program with --help, --version and "--" as a user would in a
terminal, without a display: the texts go to standard output, the program
ends with 0 and opens no window; the language follows the user's locale.

Usage: check_command_line.py PATH-TO-VARDELK
"""
import os
import subprocess
import sys
import tempfile

HELP = {
    "en": "Usage: vardelk [OPTION]... [PICTURE]\n",
    "ja": "使い方: vardelk [オプション]... [画像]\n",
    "de": "Aufruf: vardelk [OPTION]... [BILD]\n",
}
LICENCE = {
    "en": "License MIT <https://spdx.org/licenses/MIT.html>\n",
    "ja": "ライセンス MIT <https://spdx.org/licenses/MIT.html>\n",
    "de": "Lizenz MIT <https://spdx.org/licenses/MIT.html>\n",
}
ENGLISH = {"LANG": "C.UTF-8"}

# (arguments, locale variables, language of the text: help or version)
CASES = [
    # the options, alone and among other arguments
    (["--help"], ENGLISH, ("help", "en")),
    (["--version"], ENGLISH, ("version", "en")),
    (["graph.bmp", "--help"], ENGLISH, ("help", "en")),
    (["-reverse", "--version", "--help"], ENGLISH, ("version", "en")),
    # the language: LANGUAGE first, then LC_ALL, LC_MESSAGES, LANG
    (["--help"], {"LANGUAGE": "ja", "LANG": "C.UTF-8"}, ("help", "ja")),
    (["--help"], {"LANG": "ja_JP.UTF-8"}, ("help", "ja")),
    (["--version"], {"LANG": "de_DE.UTF-8"}, ("version", "de")),
    (["--help"], {"LANGUAGE": "fr:de:ja", "LANG": "C.UTF-8"}, ("help", "de")),
    (["--help"], {"LC_MESSAGES": "de_DE.UTF-8", "LANG": "ja_JP.UTF-8"}, ("help", "de")),
    (["--help"], {"LC_ALL": "ja_JP.UTF-8", "LC_MESSAGES": "de_DE.UTF-8"}, ("help", "ja")),
    # English put before a translated language keeps the English text
    (["--help"], {"LANGUAGE": "en:ja", "LANG": "ja_JP.UTF-8"}, ("help", "en")),
    (["--help"], {"LANGUAGE": "fr", "LANG": "C.UTF-8"}, ("help", "en")),
]


def run(binary, args, locale, home, stdout=subprocess.PIPE):
    # No display and none of the caller's Qt or locale settings.
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config")}
    env.update(locale)
    return subprocess.run([binary, *args], env=env, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=30)


def main():
    binary = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as home:
        for args, locale, (kind, language) in CASES:
            settings = " ".join(f"{name}={value}" for name, value in locale.items())
            what = f"{settings} vardelk {' '.join(args)}"
            done = run(binary, args, locale, home)
            out = done.stdout.decode("utf-8", errors="replace")
            err = done.stderr.decode("utf-8", errors="replace")
            if done.returncode != 0 or err:
                failures.append(f"{what}: exit {done.returncode}, standard error {err!r}")
            elif kind == "help":
                if not out.startswith(HELP[language]) or "--version" not in out:
                    failures.append(f"{what}: not the {language} help: {out!r}")
            elif out.splitlines(keepends=True)[:2] != ["vardelk 1.11\n", LICENCE[language]]:
                failures.append(f"{what}: not the {language} version text: {out!r}")

        # The exact English texts, as a user reads them.
        version = run(binary, ["--version"], ENGLISH, home).stdout.decode()
        expected = ("vardelk 1.11\n" + LICENCE["en"] +
                    "This is free software: you are free to change and redistribute it.\n"
                    "There is NO WARRANTY, to the extent permitted by law.\n")
        if version != expected:
            failures.append(f"--version prints {version!r}, not {expected!r}")

        # Nothing of it was lost: a full disk is an error, as for any GNU program.
        with open("/dev/full", "wb") as full:
            done = run(binary, ["--help"], ENGLISH, home, stdout=full)
        if done.returncode != 1 or b"standard output" not in done.stderr:
            failures.append(f"--help into /dev/full: exit {done.returncode}, {done.stderr!r}")

        # After "--" an option is a file name: the program wants its window
        # and, with no display, cannot start; it prints no help.
        done = run(binary, ["--", "--help"], ENGLISH, home)
        if done.returncode == 0 or done.stdout:
            failures.append(f"vardelk -- --help without a display: exit {done.returncode}, "
                            f"standard output {done.stdout!r}")

        if os.listdir(home):
            failures.append(f"the runs left files in the home folder: {os.listdir(home)}")

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
