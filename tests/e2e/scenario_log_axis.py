# SPDX-License-Identifier: MIT
"""A logarithmic Y axis and formats chosen in "Select Output Format": the
warning on ticking "Log" over a 0, the chosen patterns in the table, and the
log flag and formats kept in the settings file."""
from vardelk_e2e import (Calibration, Desktop, check_equal, check_title_line, expected_table, run)

# Option buttons of the format chooser: (left, top) of each in its client area.
FORMAT_OPTIONS = {4: (16, 136), 7: (128, 88)}


def choose_format(desk, app, label, index, double_click):
    app.click(label)
    chooser = desk.wait_window("Select Output Format")
    x, y, _, _ = desk.geometry(chooser)
    left, top = FORMAT_OPTIONS[index]
    desk.move(x + left + 8, y + top + 12)
    if double_click:
        desk.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        desk.wait_no_window("Select Output Format")
    else:
        desk.xdotool("click", 1)
        desk.answer(chooser, "Return", "Select Output Format")


def scenario():
    with Desktop("log_axis") as desk:
        app = desk.start_on_graph("decades.bmp", 600, 400)

        # "Log" ticked while the Y axis still starts at 0: a warning, the tick stays.
        app.click_tick("ylog")
        desk.answer(desk.wait_window("VARDELK"), "Return", "VARDELK")

        cal = Calibration([(40, 360), (540, 360)], (0, 20), [(40, 360), (40, 60)], (1, 1000),
                          y_log=True)
        app.calibrate(cal, ticks=False)
        choose_format(desk, app, "xlabel", 4, double_click=False)  # "0.0"
        choose_format(desk, app, "ylabel", 7, double_click=True)  # "0.000E-0"

        samples = [(90, 330), (215, 260), (340, 160), (465, 85)]
        app.click("start")
        app.sample(*samples)
        text, before, after = app.output_to_clipboard()
        rest = check_title_line(text, before, after)
        check_equal(rest, expected_table(cal, [("", samples)], 4, 7), "the table on the clipboard")

        app.click("end")
        desk.answer(desk.wait_window("Caution!"), "Return", "Caution!")
        check_equal(app.wait_exit(), 0, "exit status")
        s = desk.settings()
        check_equal([s["XDataForm"], s["YDataForm"], s["XLogFlag"], s["YLogFlag"]],
                    [" 4", " 7", " 0", " 1"], "formats and log flags in the settings file")


run(scenario)
