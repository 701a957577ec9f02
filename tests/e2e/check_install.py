# SPDX-License-Identifier: MIT
"""The installed layout: program, menu entry, icons and AppStream file in their
standard places, each accepted by the desktop's own validators."""
import configparser
import gzip
import os
import struct
import subprocess
import sys

from vardelk_e2e import check, run

APP_ID = "org.vardelk.vardelk"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def validate(*cmd):
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
    check(done.returncode == 0, f"{' '.join(cmd)} refuses the file:\n{done.stdout}{done.stderr}")


def gzip_text(path):
    """The text of a file compressed as Debian wants it: gzip without the
    original name and time (gzip -n), so the same source gives the same bytes."""
    with open(path, "rb") as f:
        head = f.read(10)
    check(head[:3] == b"\x1f\x8b\x08", f"{path} is not gzip")
    flags, mtime = head[3], struct.unpack("<I", head[4:8])[0]
    check(flags & 0x08 == 0 and mtime == 0, f"{path} keeps its file name or time")
    with gzip.open(path, "rt", encoding="utf-8") as f:
        return f.read()


def check_documents(root):
    """The manual page, and the licence and changelog of the package."""
    man_page = os.path.join(root, "share", "man", "man1", "vardelk.1.gz")
    check(os.path.isfile(man_page), f"no manual page {man_page}")
    page = gzip_text(man_page)
    for part in (".SH SYNOPSIS", ".SH OPTIONS", "\\-\\-help", "\\-\\-version", "win.ini",
                 "XDG_CONFIG_HOME", ".SH MOUSE AND KEYS"):
        check(part in page, f"the manual page lacks {part!r}")
    shown = subprocess.run(["man", "--warnings", "-l", "-Tutf8", man_page], capture_output=True,
                           text=True, timeout=60, env=dict(os.environ, MANWIDTH="80"))
    check(shown.returncode == 0 and not shown.stderr.strip(),
          f"man finds faults in the manual page:\n{shown.stderr}")
    check("vardelk - read the numbers back out of a picture" in shown.stdout,
          "the manual page shows no NAME line")

    docs = os.path.join(root, "share", "doc", "vardelk")
    with open(os.path.join(docs, "copyright"), encoding="utf-8") as f:
        copyright_file = f.read()
    check(copyright_file.startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
        "the copyright file is not in the machine-readable format")
    check("Copyright: 2026 VARDELK developers" in copyright_file, "no copyright line")
    changelog = gzip_text(os.path.join(docs, "changelog.Debian.gz"))
    check(changelog.startswith("vardelk (1.11-1) "), f"changelog begins {changelog[:40]!r}")


def check_layout(root):
    """Checks an installed tree whose share/ and bin/ lie directly under root."""
    binary = os.path.join(root, "bin", "vardelk")
    check(os.access(binary, os.X_OK), f"no executable {binary}")

    desktop = os.path.join(root, "share", "applications", APP_ID + ".desktop")
    check(os.path.isfile(desktop), f"no menu entry {desktop}")
    validate("desktop-file-validate", desktop)
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop, encoding="utf-8")
    d = entry["Desktop Entry"]
    check(d.get("Exec") == "vardelk %f", f"Exec is {d.get('Exec')!r}")
    check(d.get("Icon") == APP_ID, f"Icon is {d.get('Icon')!r}")
    mime = d.get("MimeType", "").split(";")
    for kind in ("image/bmp", "image/png", "image/jpeg"):
        check(kind in mime, f"MimeType lacks {kind}")
    categories = d.get("Categories", "").split(";")
    for c in ("Science", "Education", "Graphics"):
        check(c in categories, f"Categories lack {c}")

    for size in ICON_SIZES:
        icon = os.path.join(root, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                            APP_ID + ".png")
        check(os.path.isfile(icon), f"no icon {icon}")
        check(png_size(icon) == (size, size), f"{icon} is {png_size(icon)}, not {size}x{size}")

    metainfo = os.path.join(root, "share", "metainfo", APP_ID + ".metainfo.xml")
    check(os.path.isfile(metainfo), f"no AppStream file {metainfo}")
    validate("appstreamcli", "validate", "--no-net", metainfo)
    with open(metainfo, encoding="utf-8") as f:
        text = f.read()
    check(f"<id>{APP_ID}</id>" in text, "the AppStream id is not the application id")
    check(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>' in text,
          "the AppStream file does not launch the installed menu entry")
    check("<project_license>MIT</project_license>" in text, "the AppStream file names no licence")
    check_documents(root)


if __name__ == "__main__":
    run(lambda: check_layout(sys.argv[1]))
