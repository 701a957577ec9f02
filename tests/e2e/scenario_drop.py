# SPDX-License-Identifier: MIT
"""Pictures dropped on the main window by a real XDND drag: a BMP file whose
name is Latin-1 bytes (not valid UTF-8) loads and resets the work; of several
files dropped at once the first loads; picture data offered as image/png by
another program loads as from the clipboard, also when it is large enough to
come in parts; a drag of text only is refused and changes nothing."""
import os
import urllib.parse

from vardelk_e2e import BLUE, Desktop, check, graph_paper, run, write_bmp, write_png


def scenario():
    with Desktop("drop") as desk:
        app = desk.start_on_graph("first.bmp", 300, 200)
        app.click("xaxis")
        app.click_picture(40, 160)
        app.wait_marks(BLUE, shown=[(40, 160)], what="the first X axis point")

        # A file manager's drag of one file: its path's bytes, percent-encoded.
        picture = graph_paper(420, 260, ink=(0, 0, 128), paper=(250, 250, 230))
        path = os.path.join(os.fsencode(desk.home), b"caf\xe9 graph.bmp")
        write_bmp(path, 420, 260, picture)
        uri = b"file://" + urllib.parse.quote_from_bytes(path).encode() + b"\r\n"
        x, y = app.screen(400, 300)
        check(desk.drop(app.window, x, y, {"text/uri-list": uri}), "the file drop was refused")
        app.wait_picture(420, 260, picture, "the dropped file")
        # A fresh picture: the axis point of the first one is gone.
        app.wait_marks(BLUE, hidden=[(40, 160)], what="the old marks to go")
        # The X axis still waits for its second point, and says so over the
        # picture; that press ends it, so that the pictures below show bare.
        app.click_picture(200, 160)
        app.wait_marks(BLUE, shown=[(200, 160)], what="the second X axis point")

        # Several files in one drag: the first is taken.
        uris = b""
        for i, ink in enumerate(((0, 96, 0), (96, 0, 96))):
            name = os.path.join(desk.home, f"several{i}.bmp")
            write_bmp(name, 150 + 50 * i, 120, graph_paper(150 + 50 * i, 120, ink=ink))
            uris += b"file://" + urllib.parse.quote_from_bytes(os.fsencode(name)).encode()
            uris += b"\r\n"
        check(desk.drop(app.window, x, y, {"text/uri-list": uris}),
              "the drop of two files was refused")
        app.wait_picture(150, 120, graph_paper(150, 120, ink=(0, 96, 0)), "the first of two files")

        # Picture data from another program, dropped on a button.
        data_picture = graph_paper(240, 180, ink=(128, 0, 0), paper=(230, 250, 250))
        png = desk.path("data.png")
        write_png(png, 240, 180, data_picture)
        with open(png, "rb") as f:
            png_bytes = f.read()
        x, y = app.screen(*app.control_centre("start"))
        check(desk.drop(app.window, x, y, {"image/png": png_bytes}),
              "the picture data drop was refused")
        app.wait_picture(240, 180, data_picture, "the dropped picture data")

        # Picture data too large for one transfer comes in parts.
        noise = lambda x, y: ((x * 7919 + y * 104729) % 251, (x * y) % 253, (x ^ y) % 255)
        png = desk.path("large.png")
        write_png(png, 600, 400, noise)
        with open(png, "rb") as f:
            png_bytes = f.read()
        check(len(png_bytes) > 256 * 1024, f"the large picture has only {len(png_bytes)} bytes")
        check(desk.drop(app.window, x, y, {"image/png": png_bytes}),
              "the large picture data drop was refused")
        app.wait_picture(600, 400, noise, "the large dropped picture data")

        # Text only: nothing to load, so the window does not take the drag.
        shown = app.picture_area()
        x, y = app.screen(400, 300)
        check(not desk.drop(app.window, x, y, {"text/plain;charset=utf-8": b"hello"}),
              "a drag of text was accepted")
        check(app.picture_area() == shown, "a refused drag changed the picture")
        check(app.alive(), "the program ended")


run(scenario)
