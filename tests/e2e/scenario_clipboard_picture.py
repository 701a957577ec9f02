# SPDX-License-Identifier: MIT
"""A PNG put on the real clipboard by another program, taken with
"&Clip Board", and a BMP offered in no other format; a clipboard holding only
text changes nothing."""
from vardelk_e2e import (BLUE, Calibration, Desktop, check, check_equal, check_title_line,
                         expected_table, graph_paper, run, wait_until, write_bmp, write_png)


def scenario():
    with Desktop("clipboard_picture") as desk:
        app = desk.start()
        instructions = app.picture_area()

        # Only text on the clipboard: the button leaves the instruction picture.
        desk.put_clipboard_text(b"not a picture")
        app.click("clipboard")
        # The next clicks draw on whatever the area then shows.
        app.click("xaxis")
        app.click_picture(100, 580)
        app.click_picture(500, 580)
        x, y = app.screen(300, 580)
        wait_until(lambda: desk.screenshot().pixel(x, y) == BLUE, "the X axis line")
        # Everything above the marks is still the instruction picture.
        check(app.picture_area()[:825 * 3 * 560] == instructions[:825 * 3 * 560],
              "a clipboard with text only changed the picture")

        # Offered as BMP only, the picture is asked for in that one format.
        offered = graph_paper(300, 200, ink=(128, 0, 0), paper=(230, 250, 250))
        write_bmp(desk.path("copied.bmp"), 300, 200, offered)
        desk.put_clipboard_file(desk.path("copied.bmp"), "image/bmp")
        app.click("clipboard")
        app.wait_picture(300, 200, offered, "the BMP picture from the clipboard")

        picture = graph_paper(520, 380, ink=(0, 0, 128), paper=(250, 250, 230))
        path = desk.path("copied.png")
        write_png(path, 520, 380, picture)
        desk.put_clipboard_file(path, "image/png")
        app.click("clipboard")
        app.wait_picture(520, 380, picture, "the picture from the clipboard")

        cal = Calibration([(40, 340), (480, 340)], (0, 44), [(40, 340), (40, 40)], (0, 3))
        app.calibrate(cal)
        samples = [(150, 280), (260, 120)]
        app.click("start")
        app.sample(*samples)
        text, before, after = app.output_to_clipboard()
        rest = check_title_line(text, before, after)
        check_equal(rest, expected_table(cal, [("", samples)], 3, 8), "the table on the clipboard")


run(scenario)
