# SPDX-License-Identifier: MIT
"""The eight settings outlive the program: written after End (answered Yes in
"Caution!", nothing on No) and after a close request, read at the next start."""
import os

from vardelk_e2e import Desktop, check, check_equal, run

KEYS = ["XaxisMin", "XaxisMax", "YaxisMin", "YaxisMax",
        "XDataForm", "YDataForm", "XLogFlag", "YLogFlag"]


def check_settings(desk, expected, when):
    values = desk.settings()
    check_equal(list(values), KEYS, f"keys of the settings file {when}")
    check_equal([values[k] for k in KEYS], expected, f"settings {when}")


def scenario():
    with Desktop("settings") as desk:
        # First run: no settings file yet. Type the axis values, tick the Y log box.
        app = desk.start()
        app.set_text("xmin", "10")
        app.set_text("xmax", "12345")  # rewritten as 1.2345E4 when the box loses the focus
        app.set_text("ymin", "1")
        app.set_text("ymax", "1000")
        app.click_tick("ylog")

        app.click("end")
        desk.answer(desk.wait_window("Caution!"), "Escape", "Caution!")  # No
        check(app.alive(), "the program ended on No")
        check(not os.path.exists(desk.settings_path()), "settings written on No")

        app.click("end")
        desk.answer(desk.wait_window("Caution!"), "Return", "Caution!")  # Yes, the default
        check_equal(app.wait_exit(), 0, "exit status after End")
        check_settings(desk, [" 10", " 12345", " 1", " 1000", " 3", " 8", " 0", " 1"],
                       "after End")

        # Second run reads them back; a close request saves without asking.
        app = desk.start()
        app.set_text("xmin", "-2.5")
        desk.close_request(app.window)
        check_equal(app.wait_exit(), 0, "exit status after the close request")
        check(not desk.windows("Caution!"), "the close request asked for confirmation")
        check_settings(desk, ["-2.5", " 12345", " 1", " 1000", " 3", " 8", " 0", " 1"],
                       "after the close request")


run(scenario)
