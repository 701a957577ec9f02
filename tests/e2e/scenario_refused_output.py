# SPDX-License-Identifier: MIT
"""An output refused for equal X values: its message box, no preview, nothing
lost; after the X value is corrected the same samples come out."""
from vardelk_e2e import (RED, Calibration, Desktop, check, check_equal, check_title_line,
                         expected_table, run, wait_until)


def scenario():
    with Desktop("refused_output") as desk:
        app = desk.start_on_graph("graph.bmp", 500, 400)
        cal = Calibration([(40, 360), (440, 360)], (2, 2), [(40, 360), (40, 60)], (0, 30))
        app.calibrate(cal)
        samples = [(140, 300), (240, 200)]
        app.click("start")
        app.sample(*samples)

        app.click("save")
        desk.answer(desk.wait_window("VARDELK"), "Return", "VARDELK")
        # The refusal ended sampling: a click on the picture adds nothing now.
        stray = (340, 100)
        app.click_picture(*stray)
        # The Y readout follows the pointer once the click has been handled.
        readout = app.control_image("ylabel")
        app.move_picture(200, 250)
        wait_until(lambda: app.control_image("ylabel") != readout, "the Y readout to follow")
        check(not desk.windows("Preview"), "a preview opened after the refusal")
        app.wait_marks(RED, shown=samples, hidden=[stray], what="the samples kept, no new one")

        cal.x_values = (2, 12)
        app.set_text("xmax", "12")
        text, before, after = app.output_to_clipboard()
        rest = check_title_line(text, before, after)
        check_equal(rest, expected_table(cal, [("", samples)], 3, 8),
                    "the table after the correction")


run(scenario)
