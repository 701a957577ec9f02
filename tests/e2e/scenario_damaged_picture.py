# SPDX-License-Identifier: MIT
"""A picture file that cannot be read, named on the command line: the program
says so in a message box that names the file, keeps its instruction picture
and works on."""
import os

from vardelk_e2e import (BLUE, MAIN_TITLE, Desktop, check, check_equal, graph_paper, run,
                         wait_until, write_bmp)


def cut_short_bmp(path):
    """A BMP whose pixel data ends half-way through what its header declares."""
    write_bmp(path, 200, 100, graph_paper(200, 100))
    with open(path, "r+b") as f:
        f.truncate(os.path.getsize(path) // 2)


def text_named_png(path):
    with open(path, "w") as f:
        f.write("measurements 1 2 3\n")


def scenario():
    with Desktop("damaged_picture") as desk:
        clean = desk.start()
        instructions = clean.picture_area()
        desk.close_request(clean.window)
        check(clean.wait_exit() == 0, "the program did not end on the close request")

        # The box's text cannot be read back through X; a file name long enough
        # to take lines of its own makes a taller box, which shows that the
        # name is in it.
        heights = {}
        cases = (("plot.bmp", cut_short_bmp),
                 ("the same plot under a name long enough to fill a line of the message box and more.bmp", cut_short_bmp),
                 ("notes.png", text_named_png))
        for name, make in cases:
            path = desk.path(name)
            make(path)
            app = desk.start(path, wait=False)
            box = desk.wait_window("VARDELK")
            heights[name] = desk.geometry(box)[3]
            desk.answer(box, "Return", "VARDELK")
            app.wait_for_main_window()
            check(app.picture_area() == instructions,
                  f"{name}: the picture area does not show the instruction picture")

            # The program works on: the X axis can be set on the picture area.
            app.click("xaxis")
            app.click_picture(120, 570)
            app.click_picture(420, 570)
            x0, y = app.screen(120, 570)
            x1, _ = app.screen(420, 570)

            def axis_line():
                shot = desk.screenshot()
                return all(BLUE in (shot.pixel(x, y), shot.pixel(x, y - 1))
                           for x in range(x0 + 10, x1 - 10))

            wait_until(axis_line, f"{name}: the X axis line after the message")
            app.click("end")
            desk.answer(desk.wait_window("Caution!"), "Return", "Caution!")
            check_equal(app.wait_exit(), 0, f"{name}: exit status")
            check(not desk.windows(MAIN_TITLE), "a main window is left on the screen")
        short, long = heights[cases[0][0]], heights[cases[1][0]]
        check(long > short, f"the message for a longer file name is not taller ({long} <= {short})")


run(scenario)
