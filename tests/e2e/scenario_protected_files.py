# SPDX-License-Identifier: MIT
"""Files the user set up on purpose outlive a run of the program: a settings
file made read-only stays as it was, one written in UTF-16 by another editor
is read and stays UTF-16, a link to a settings file not made yet gets its
target, the leftover of a program killed while saving goes, and an output file
made read-only is refused with a message while the preview stays open."""
import os
import stat
import subprocess

from vardelk_e2e import Calibration, Desktop, check, check_equal, run


def ended_pid():
    child = subprocess.Popen(["true"])
    child.wait()
    return child.pid


def run_and_close(desk, xmin=None):
    """Starts the program, types `xmin` when given, and closes it (which saves)."""
    app = desk.start()
    if xmin is not None:
        app.set_text("xmin", xmin)
    desk.close_request(app.window)
    check_equal(app.wait_exit(), 0, "exit status after the close request")


def scenario():
    with Desktop("protected_files") as desk:
        ini = desk.settings_path()
        os.makedirs(os.path.dirname(ini))

        # Made read-only by the user: left alone, mode and all.
        protected = "[VARDELK]\nXaxisMin= 3\n"
        with open(ini, "w") as f:
            f.write(protected)
        os.chmod(ini, 0o444)
        run_and_close(desk, "10")
        with open(ini) as f:
            check_equal(f.read(), protected, "the read-only settings file")
        check_equal(stat.S_IMODE(os.stat(ini).st_mode), 0o444, "its mode")
        os.chmod(ini, 0o644)

        # Written in UTF-16 with its mark: the stored value is read (it is
        # saved again unchanged) and the file stays UTF-16, the other section too.
        other = "[Anzeige]\r\nName=Gr\u00f6\u00dfe\r\n"
        with open(ini, "wb") as f:
            f.write(("\ufeff" + other + "[VARDELK]\r\nXaxisMin= 7\r\n").encode("utf-16-le"))
        run_and_close(desk)
        with open(ini, "rb") as f:
            saved = f.read()
        check(saved.startswith(b"\xff\xfe"), "the settings file keeps its UTF-16 mark")
        text = saved.decode("utf-16-le")
        check(text.startswith("\ufeff" + other + "[VARDELK]\r\nXaxisMin= 7\r\n"),
              f"the UTF-16 settings file as read and written back: {text!r}")

        # A link to a file in a folder of dotfiles that is not made yet, and a
        # temporary file of a program that was killed while it saved.
        os.remove(ini)
        dotfiles = desk.path("dotfiles")
        os.makedirs(dotfiles)
        os.symlink(os.path.join(dotfiles, "win.ini"), ini)
        leftover = os.path.join(dotfiles, f"win.ini.tmp.{ended_pid()}.0")
        with open(leftover, "w") as f:
            f.write("[VARDELK]\nXaxis")
        run_and_close(desk, "10")
        check(os.path.islink(ini), "the settings file stays a link")
        check_equal(desk.settings()["XaxisMin"], " 10", "the setting saved through the link")
        check_equal(os.listdir(dotfiles), ["win.ini"], "the folder of the link's target")

        # An output file made read-only: the save says why, the preview stays.
        out = os.path.join(desk.home, "run.dat")
        with open(out, "w") as f:
            f.write("kept\n")
        os.chmod(out, 0o444)
        app = desk.start_on_graph("scan.bmp", 500, 300)
        app.calibrate(Calibration([(40, 260), (440, 260)], (1, 5), [(40, 260), (40, 60)],
                                  (-1, 1)))
        preview = app.open_preview()
        desk.focus(preview)
        desk.key("alt+s")
        dialog = desk.wait_window("Save As")
        desk.wait_keyboard(dialog)
        desk.type("run.dat")
        desk.key("Return")
        desk.answer(desk.wait_new_window("Save As", [dialog]), "alt+y", "Save As")  # replace
        desk.answer(desk.wait_window("VARDELK"), "Return", "VARDELK")
        check(desk.windows("Preview"), "the preview stays after the refused save")
        with open(out) as f:
            check_equal(f.read(), "kept\n", "the read-only output file")
        check_equal(stat.S_IMODE(os.stat(out).st_mode), 0o444, "its mode")
        check(app.alive(), "the program ended")


run(scenario)
