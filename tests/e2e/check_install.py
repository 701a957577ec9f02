"""The installed layout: program, menu entry, icons and AppStream file in their
standard places, each accepted by the desktop's own validators."""
import configparser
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


if __name__ == "__main__":
    run(lambda: check_layout(sys.argv[1]))
