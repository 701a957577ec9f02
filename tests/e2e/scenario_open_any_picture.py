# SPDX-License-Identifier: MIT
"""'&BMP File' opens a PNG typed into the real open dialog, whose first filter
lists the picture files; a text file chosen there is reported in a message and
leaves the picture as it was."""
import os

from vardelk_e2e import Desktop, check, graph_paper, run, write_png


def open_file(desk, app, name):
    app.click("bmp")
    desk.wait_keyboard(desk.wait_window("Open"))
    desk.type(name)
    desk.key("Return")
    desk.wait_no_window("Open")


def scenario():
    with Desktop("open_any_picture") as desk:
        picture = graph_paper(460, 320, ink=(0, 0, 128), paper=(250, 250, 230))
        write_png(os.path.join(desk.home, "plot.png"), 460, 320, picture)
        with open(os.path.join(desk.home, "notes.txt"), "w") as f:
            f.write("not a picture\n")
        app = desk.start()

        open_file(desk, app, "plot.png")
        app.wait_picture(460, 320, picture, "the PNG chosen in the open dialog")

        open_file(desk, app, "notes.txt")
        message = desk.wait_window("VARDELK")
        desk.answer(message, "Return", "VARDELK")
        app.wait_picture(460, 320, picture, "the PNG kept after the text file")
        check(app.alive(), "the program ended")


run(scenario)
