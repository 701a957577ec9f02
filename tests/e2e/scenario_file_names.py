# SPDX-License-Identifier: MIT
"""File names are bytes: a picture whose name is not valid UTF-8 (Latin-1, as
old archives have), or that lies in a folder named so, opens from the command
line, and from the open dialog when its name is typed as it reads, although
Qt's dialog does not list it. Each picture has a paper colour of its own and
look-alike names in UTF-8 lie beside them, so the right file must show."""
import os

from vardelk_e2e import MAIN_TITLE, Desktop, check, check_equal, graph_paper, run, write_bmp

SIZE = (160, 120)
PICTURES = {
    b"caf\xe9.bmp": (0, 0, 255),
    "café.bmp".encode(): (0, 160, 0),  # the look-alike in UTF-8
    b"caf\xe9/caf\xe9 2.bmp": (255, 200, 0),
    b"old/caf\xe9.bmp": (255, 0, 255),
    b"old/dossi\xe9/plot.bmp": (0, 200, 200),
}


def scenario():
    with Desktop("file_names") as desk:
        folder = os.fsencode(desk.dir)
        shown = {}
        for name, paper in PICTURES.items():
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            shown[name] = graph_paper(*SIZE, paper=paper)
            write_bmp(path, *SIZE, shown[name])

        for name in (b"caf\xe9.bmp", "café.bmp".encode(), b"caf\xe9/caf\xe9 2.bmp"):
            what = name.decode(errors="backslashreplace")
            app = desk.start(os.path.join(folder, name))
            app.wait_picture(*SIZE, shown[name], f"vardelk {what}: its picture")
            check(not desk.windows("VARDELK"), f"vardelk {what}: a message box came up")
            desk.close_request(app.window)
            check_equal(app.wait_exit(), 0, f"vardelk {what}: exit status")

        # The open dialog starts in the working folder, where only the
        # Latin-1 names lie; the names are typed as they read.
        app = desk.start(cwd=os.path.join(folder, b"old"))
        for typed, name in (("café.bmp", b"old/caf\xe9.bmp"),
                            ("dossié/plot.bmp", b"old/dossi\xe9/plot.bmp")):
            app.click("bmp")
            desk.wait_keyboard(desk.wait_window("Open"))
            desk.type(typed)
            desk.key("Return")
            desk.wait_no_window("Open")
            app.wait_picture(*SIZE, shown[name], f"{typed} typed into the open dialog")
        desk.close_request(app.window)
        check_equal(app.wait_exit(), 0, "exit status after the dialog")
        check(not desk.windows(MAIN_TITLE), "a main window is left on the screen")


run(scenario)
