# SPDX-License-Identifier: MIT
"""Every source file of the tree names its licence in an SPDX line, as a
comment in its own language: `// SPDX-License-Identifier: MIT` as the first
line of C++, `# ...` as the first line (the second after a `#!` line) of
CMake, Python, shell and the other files with `#` comments, and the comment
forms of XML, Markdown and roff. Files that cannot hold a comment (the licence
itself, the Debian copyright and changelog, the fuzzing corpus, pictures) and
the translations, which Qt's lupdate rewrites without comments, are exempt.

    check_licence.py SOURCE_DIR          lists the files that lack the line
    check_licence.py --fix SOURCE_DIR    adds it where it is missing

The files are those git knows in SOURCE_DIR (committed or new, not ignored),
or, outside a git clone, every file outside the build trees."""
import os
import subprocess
import sys

IDENTIFIER = "SPDX-License-Identifier: MIT"
SLASHES = f"// {IDENTIFIER}"
HASH = f"# {IDENTIFIER}"
MARKUP = f"<!-- {IDENTIFIER} -->"
ROFF = f'.\\" {IDENTIFIER}'

# The line each kind of file carries, by the end of its name.
BY_SUFFIX = {
    ".cpp": SLASHES, ".h": SLASHES,
    ".py": HASH, ".sh": HASH, "CMakeLists.txt": HASH, ".cmake": HASH, ".supp": HASH,
    ".tsv": HASH, ".desktop": HASH, ".lintian-overrides": HASH, ".clang-format": HASH,
    ".gitignore": HASH, ".xml": MARKUP, ".qrc": MARKUP, ".md": MARKUP,
    ".1": ROFF,
}
# Files whose format has no comments, or that are data rather than source.
EXEMPT = {"LICENSE", "data/copyright", "data/changelog"}
EXEMPT_FOLDERS = ("tests/fuzz/corpus/",)
# Translations: Qt's lupdate rewrites them whole and drops every comment.
EXEMPT_SUFFIXES = (".ts",)


def source_files(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True, check=True,
                                timeout=60).stdout.decode().split("\0")
        return sorted(f for f in listed if f and os.path.isfile(os.path.join(root, f)))
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = [d for d in subfolders if not d.startswith(("build", ".git"))
                             and d != "__pycache__"]
            files += [os.path.relpath(os.path.join(folder, n), root) for n in names]
        return sorted(files)


def text_lines(path):
    """The file's lines, or None for a file that is not UTF-8 text."""
    with open(path, "rb") as f:
        data = f.read()
    if b"\0" in data:
        return None
    try:
        return data.decode("utf-8").splitlines(keepends=True)
    except UnicodeDecodeError:
        return None


def wanted_line(name, lines):
    """The SPDX line a file must carry, or None when its kind is not known."""
    for suffix, line in BY_SUFFIX.items():
        if name.endswith(suffix):
            return line
    if lines and lines[0].startswith("#!"):
        return HASH
    return None


def place(lines, line):
    """Where the SPDX line goes: after a `#!` line or an XML declaration."""
    if lines and (lines[0].startswith("#!") or (line == MARKUP and lines[0].startswith("<?xml"))):
        return 1
    return 0


def problem(relative, lines):
    """What is wrong with one file's licence line, or None."""
    line = wanted_line(os.path.basename(relative), lines)
    if line is None:
        # A kind of file without a rule here: the identifier must still be
        # near the top, in whatever comment the format has.
        if not any(IDENTIFIER in l for l in lines[:3]):
            return f"no {IDENTIFIER!r} in its first lines"
        return None
    at = place(lines, line)
    if at < len(lines) and lines[at].rstrip("\r\n") == line:
        return None
    return f"line {at + 1} is not {line!r}"


def main(args):
    fix = args[:1] == ["--fix"]
    root = args[1] if fix else args[0]
    missing = []
    for relative in source_files(root):
        if (relative in EXEMPT or relative.startswith(EXEMPT_FOLDERS) or
                relative.endswith(EXEMPT_SUFFIXES)):
            continue
        path = os.path.join(root, relative)
        lines = text_lines(path)
        if lines is None:
            continue
        wrong = problem(relative, lines)
        if wrong is None:
            continue
        line = wanted_line(os.path.basename(relative), lines)
        if fix and line is not None and not any(IDENTIFIER in l for l in lines[:3]):
            newline = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
            lines.insert(place(lines, line), line + newline)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.writelines(lines)
            print(f"added the licence line to {relative}")
        else:
            missing.append(f"{relative}: {wrong}")
    if missing:
        print("FAILED: files without their licence line:\n  " + "\n  ".join(missing),
              file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
