# SPDX-License-Identifier: MIT
"""Every way the program is ended from outside saves the settings first, as
the close box does: SIGTERM, SIGHUP, SIGINT and SIGQUIT (with the main window
alone and with a message box, the open dialog or the preview open), after
which the program ends by that signal; and the X server going away, after
which Qt's X11 platform ends the program with status 1. A signal that was
ignored when the program started (nohup) stays ignored."""
import os
import resource
import signal

from vardelk_e2e import Calibration, Desktop, check, check_equal, run

# What the user typed into the four axis boxes, and what the settings file
# must then hold for them.
TYPED = [("xmin", "10"), ("xmax", "16384"), ("ymin", "0.5"), ("ymax", "12345")]
SAVED = [" 10", " 16384", " 0.5", " 12345"]
KEYS = ["XaxisMin", "XaxisMax", "YaxisMin", "YaxisMax"]


def open_caution(desk, app):
    app.click("end")
    desk.wait_window("Caution!")


def open_file_dialog(desk, app):
    app.click("bmp")
    desk.wait_window("Open")


def open_preview(desk, app):
    # The same axis values once more, and the reference points the table needs.
    app.calibrate(Calibration([(40, 260), (440, 260)], (10, 16384),
                              [(40, 260), (40, 60)], (0.5, 12345)))
    app.open_preview()


# (signal, what is open when it arrives)
CASES = [
    (signal.SIGTERM, None),
    (signal.SIGHUP, None),
    (signal.SIGINT, None),
    (signal.SIGQUIT, None),
    (signal.SIGTERM, open_caution),
    (signal.SIGTERM, open_file_dialog),
    (signal.SIGTERM, open_preview),
    (signal.SIGHUP, open_preview),
]


def start_and_type(desk):
    app = desk.start_on_graph("graph.bmp", 500, 300)
    for box, text in TYPED:
        app.set_text(box, text)
    # A signal or the end of the X server comes at once, the keys when the
    # program reads them: the last box's text copied to the clipboard shows
    # that it has read them all.
    desk.key("ctrl+a", "ctrl+c")
    desk.wait_clipboard(lambda t: t == TYPED[-1][1].encode(), "the typed text read back")
    return app


def check_saved(desk, what):
    check(os.path.exists(desk.settings_path()), f"no settings file after {what}")
    values = desk.settings()
    check_equal([values.get(k) for k in KEYS], SAVED, f"axis settings after {what}")


def scenario():
    # SIGQUIT's default action would leave a core file of every run.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    for sig, open_modal in CASES:
        what = sig.name + (f" with {open_modal.__name__[5:]} open" if open_modal else "")
        with Desktop("ending_signals") as desk:
            app = start_and_type(desk)
            if open_modal:
                open_modal(desk, app)
            check(not os.path.exists(desk.settings_path()), f"settings saved before {what}")
            app.process.send_signal(sig)
            check_equal(app.wait_exit(), -sig, f"end of the program on {what}")
            check_saved(desk, what)

    # Started with SIGHUP ignored (nohup): the program keeps running through it.
    with Desktop("ending_signals_ignored") as desk:
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
        try:
            app = start_and_type(desk)
        finally:
            signal.signal(signal.SIGHUP, signal.SIG_DFL)
        app.process.send_signal(signal.SIGHUP)
        app.set_text("xmin", "10")
        desk.close_request(app.window)
        check_equal(app.wait_exit(), 0, "exit status after SIGHUP under nohup, then closing")
        check_saved(desk, "the close box after an ignored SIGHUP")

    with Desktop("ending_display") as desk:
        app = start_and_type(desk)
        desk.server.process.kill()
        desk.server.process.wait(10)
        check_equal(app.wait_exit(), 1, "exit status when the X server went away")
        check("The X11 connection broke" in app.output(),
              f"Qt's X11 platform did not say why it ended: {app.output()}")
        check_saved(desk, "the X server went away")


run(scenario)
