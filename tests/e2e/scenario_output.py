# SPDX-License-Identifier: MIT
"""A BMP named on the command line, calibrated, three samples with the
default formats; "S&ave" and "&Clipboard" give the table on the clipboard."""
from vardelk_e2e import (Calibration, Desktop, check_equal, check_title_line, expected_table, run)


def scenario():
    with Desktop("output") as desk:
        app = desk.start_on_graph("graph.bmp", 600, 400)

        cal = Calibration([(40, 360), (560, 360)], (0, 100), [(40, 360), (40, 40)], (0, 50))
        app.calibrate(cal)
        samples = [(123, 301), (250, 200), (377, 77)]
        app.click("start")
        app.sample(*samples)

        text, before, after = app.output_to_clipboard()
        rest = check_title_line(text, before, after)
        # Default formats: X "0.00" (3), Y "0.00E-0" (8).
        check_equal(rest, expected_table(cal, [("", samples)], 3, 8), "the table on the clipboard")
        check_equal(rest, b"15.96\t9.22E0\t\r\n40.38\t2.50E1\t\r\n64.81\t4.42E1\t\r\n",
                    "the table's values as read off the picture")


run(scenario)
