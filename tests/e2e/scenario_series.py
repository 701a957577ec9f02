# SPDX-License-Identifier: MIT
"""Two named series and a third, named but unticked; samples taken back with
the left arrow, brought back with the right one, replaced by a new click."""
from vardelk_e2e import (RED, Calibration, Desktop, check_equal, check_title_line, expected_table,
                         run)


def scenario():
    with Desktop("series") as desk:
        app = desk.start_on_graph("two curves.bmp", 640, 480)
        cal = Calibration([(40, 440), (600, 440)], (0, 70), [(40, 440), (40, 40)], (0, 4))
        app.calibrate(cal)
        app.set_text("header", "Two curves")
        app.click("start")

        # Series 1, "A": three samples, the third taken back and clicked anew.
        app.set_text("name", "A")
        a = [(100, 400), (200, 300), (300, 250)]
        app.sample(*a)
        app.wait_marks(RED, shown=a, what="three red samples of series 1")
        app.click("undo")
        app.wait_marks(RED, shown=a[:2], hidden=a[2:], what="the third sample taken back")
        a[2] = (320, 230)
        app.sample(a[2])

        # Series 2, "B": two samples; the second taken back and brought back.
        app.click("series2")
        app.wait_marks(RED, hidden=a, what="series 1 hidden when series 2 is chosen")
        app.set_text("name", "B")
        b = [(110, 100), (210, 150)]
        app.sample(*b)
        app.click("undo")
        app.wait_marks(RED, shown=b[:1], hidden=b[1:], what="series 2 after the left arrow")
        app.click("redo")
        app.wait_marks(RED, shown=b, what="series 2 after the right arrow")

        # Series 3, "C": a sample, but its save box unticked.
        app.click("series3")
        app.set_text("name", "C")
        app.sample((400, 400))
        app.click_tick("save3")

        text, before, after = app.output_to_clipboard()
        rest = check_title_line(text, before, after)
        check_equal(rest, expected_table(cal, [("A", a), ("B", b)], 3, 8, "Two curves"),
                    "the table of series 1 and 2")


run(scenario)
