# SPDX-License-Identifier: MIT
"""The Debian package: built by CPack from the build tree, its files in the
places a desktop looks, its dependencies, and its program running on X."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import check_install
from vardelk_e2e import MAIN_TITLE, Desktop, check, run

# Not linked, but asked for by name or needed to show the windows' texts.
FONTS = ("fonts-liberation2", "fonts-ipafont-mincho", "fonts-ipafont-gothic")
# libxcb1 for drops read on an X connection of the program's own, and
# libturbojpeg0, loaded when the first JPEG opens.
LIBRARIES = ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "libstdc++6", "libxcb1",
             "libturbojpeg0")


def build_package(build_dir, out_dir):
    done = subprocess.run(["cpack", "-G", "DEB", "--config",
                           os.path.join(build_dir, "CPackConfig.cmake"), "-B", out_dir],
                          cwd=build_dir, capture_output=True, text=True, timeout=600)
    check(done.returncode == 0, f"cpack failed:\n{done.stdout}{done.stderr}")
    debs = [f for f in os.listdir(out_dir) if f.endswith(".deb")]
    check(len(debs) == 1, f"cpack made {debs}")
    return os.path.join(out_dir, debs[0])


def field(deb, name):
    return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True,
                          check=True, timeout=30).stdout.strip()


def check_lintian(deb, hardened):
    """Debian's own checker finds no error and no warning, and, for a package
    from a hardened build, no missing hardening among its notes."""
    done = subprocess.run(["lintian", "--display-level", ">=info", deb],
                          capture_output=True, text=True, timeout=300)
    check(done.returncode == 0, f"lintian failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    faults = [t for t in done.stdout.splitlines()
              if t.startswith(("E:", "W:")) or (hardened and " hardening-" in t)]
    check(not faults, "lintian finds:\n  " + "\n  ".join(faults))


def check_overrides(root):
    """Every lintian override of the package follows a comment that says why."""
    path = os.path.join(root, "usr", "share", "lintian", "overrides", "vardelk")
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()]
    for before, line in zip([""] + lines, lines):
        check(line.startswith("#") or before.startswith("#"),
              f"the override {line!r} has no comment")


def scenario():
    build_dir = sys.argv[1]
    work = tempfile.mkdtemp(prefix="vardelk-deb-")
    try:
        deb = build_package(build_dir, work)
        check(re.fullmatch(r"vardelk_1\.11-1_[a-z0-9]+\.deb", os.path.basename(deb)),
              f"package file is named {os.path.basename(deb)}")
        check(field(deb, "Package") == "vardelk", "package name")
        check(field(deb, "Version") == "1.11-1", f"version {field(deb, 'Version')}")
        check_lintian(deb, sys.argv[2] == "hardened")
        maintainer = field(deb, "Maintainer")
        check(re.fullmatch(r"VARDELK developers <[^<>@\s]+@[^<>@\s]+>", maintainer),
              f"maintainer {maintainer!r}")
        depends = [d.strip().split(" ")[0] for d in field(deb, "Depends").split(",")]
        for package in LIBRARIES + FONTS:
            check(package in depends, f"Depends lacks {package}: {depends}")

        listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                                 check=True, timeout=30).stdout
        files = {line.split()[-1].lstrip(".") for line in listing.splitlines()}
        for path in ("/usr/bin/vardelk", "/usr/share/applications/org.vardelk.vardelk.desktop",
                     "/usr/share/metainfo/org.vardelk.vardelk.metainfo.xml",
                     "/usr/share/icons/hicolor/48x48/apps/org.vardelk.vardelk.png"):
            check(path in files, f"the package lacks {path}")
        strays = [f for f in files if f.endswith((".a", ".h", ".cmake")) or "/include/" in f]
        check(not strays, f"the package carries build files: {strays}")

        root = os.path.join(work, "root")
        subprocess.run(["dpkg", "-x", deb, root], check=True, timeout=60)
        check_install.check_layout(os.path.join(root, "usr"))
        check_overrides(root)
        with Desktop("package", os.path.join(root, "usr", "bin", "vardelk")) as desk:
            app = desk.start()
            desk.close_request(desk.wait_window(MAIN_TITLE))
            check(app.wait_exit() == 0, "the packaged program did not end cleanly")
            check(desk.settings()["XDataForm"].strip() == "3", "no settings written at the end")
    finally:
        shutil.rmtree(work, ignore_errors=True)


run(scenario)
