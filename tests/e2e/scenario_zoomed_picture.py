# SPDX-License-Identifier: MIT
"""A picture much larger than the picture area, whose axes lie outside the
first view, calibrated and sampled through the view: Ctrl + wheel zooms at the
pointer, the wheel and Shift + wheel scroll, Space + drag moves the picture
without sampling, key M shows the loupe. Every click stores the centre of the
pressed screen pixel in the picture's numbering, origin + (w + 0.5) / zoom - 0.5,
which the table on the clipboard must show."""
from vardelk_e2e import (Calibration, Desktop, check, check_equal, check_title_line,
                         expected_table, run, wait_until, write_bmp_rows)

WIDTH, HEIGHT = 3000, 2200
AXIS_X, AXIS_Y = 40, 2160          # the Y axis's column and the X axis's row
DOTS = [(300, 1900), (1500, 1000), (2800, 300)]
AREA = (825, 609)
MARGIN = 16                        # screen pixels the view may go beyond the picture
NOTCH = 48                         # screen pixels of one wheel notch


def write_graph(path):
    """White paper, black axes and three 5 x 5 black dots, as a 24-bit BMP."""
    row_size = (WIDTH * 3 + 3) // 4 * 4
    white = b"\xff" * (WIDTH * 3) + b"\0" * (row_size - WIDTH * 3)
    rows = []
    for y in range(HEIGHT - 1, -1, -1):
        row = bytearray(white)
        if y == AXIS_Y:
            row[AXIS_X * 3:WIDTH * 3] = b"\0" * ((WIDTH - AXIS_X) * 3)
        if y <= AXIS_Y:
            row[AXIS_X * 3:AXIS_X * 3 + 3] = b"\0\0\0"
        for dx, dy in DOTS:
            if abs(y - dy) <= 2:
                row[(dx - 2) * 3:(dx + 3) * 3] = b"\0" * 15
        rows.append(bytes(row))
    write_bmp_rows(path, WIDTH, HEIGHT, rows)


class View:
    """The program's view, followed step by step with the same arithmetic."""

    def __init__(self):
        self.zoom, self.x, self.y = 1.0, 0.0, 0.0

    def _clamp(self):
        def one(origin, picture, area):
            if picture * self.zoom <= area:
                return min(0.0, (picture - area / self.zoom) / 2) if self.zoom < 1 else 0.0
            margin = MARGIN / self.zoom
            return min(max(origin, -margin), picture + margin - area / self.zoom)
        self.x = one(self.x, WIDTH, AREA[0])
        self.y = one(self.y, HEIGHT, AREA[1])

    def zoom_to(self, zoom, w):
        under = (self.x + w[0] / self.zoom, self.y + w[1] / self.zoom)
        self.zoom = zoom
        self.x, self.y = under[0] - w[0] / zoom, under[1] - w[1] / zoom
        self._clamp()

    def scroll(self, dx, dy):
        self.x, self.y = self.x + dx / self.zoom, self.y + dy / self.zoom
        self._clamp()

    def picture(self, w):
        """The picture position a press at area position w stores."""
        return (self.x + (w[0] + 0.5) / self.zoom - 0.5, self.y + (w[1] + 0.5) / self.zoom - 0.5)

    def area(self, p):
        return (round((p[0] - self.x) * self.zoom), round((p[1] - self.y) * self.zoom))


def scenario():
    with Desktop("zoomed_picture") as desk:
        path = desk.path("large.bmp")
        write_graph(path)
        app = desk.start(path)
        view = View()

        def shows_axis_row(row):
            """Whether the area shows the X axis's row where the view puts it."""
            shot = desk.screenshot()
            x, y = app.screen(*view.area((view.x + 410 / view.zoom, row)))
            return shot.pixel(x, y) == (0, 0, 0) and shot.pixel(x, y - 3) == (255, 255, 255)

        def shows_axis_column(column):
            shot = desk.screenshot()
            x, y = app.screen(*view.area((column, view.y + 290 / view.zoom)))
            return shot.pixel(x, y) == (0, 0, 0) and shot.pixel(x - 3, y) == (255, 255, 255)

        def wheel(button, times, modifier=None):
            if modifier:
                desk.xdotool("keydown", modifier)
            desk.xdotool("click", "--repeat", times, "--delay", 5, button)
            if modifier:
                desk.xdotool("keyup", modifier)

        # The picture opens fitted; Ctrl + 0 (pressed until the picture has
        # come) shows it at actual size from the top-left corner, with no X
        # axis in it.
        desk.wait_keyboard(app.window)

        def at_actual_size():
            desk.key("ctrl+0")
            return shows_axis_column(AXIS_X)

        wait_until(at_actual_size, "the picture at actual size")

        # Ctrl + wheel: two steps in around the pointer, to zoom 2.
        pointer = (400, 300)
        app.move_picture(*pointer)
        wheel(4, 2, "ctrl")
        view.zoom_to(2 ** 0.5, pointer)
        view.zoom_to(2.0, pointer)
        # The wheel down to the bottom, Shift + wheel back to the left edge.
        wheel(5, 100)
        for _ in range(100):
            view.scroll(0, NOTCH)
        wheel(4, 20, "shift")
        for _ in range(20):
            view.scroll(-NOTCH, 0)
        check_equal((view.zoom, view.x, view.y), (2.0, -8.0, 1903.5), "the view followed here")
        wait_until(lambda: shows_axis_row(AXIS_Y) and shows_axis_column(AXIS_X),
                   "both axes at zoom 2 at the bottom-left corner")

        # The loupe: key M, in the corner farthest from the pointer.
        near = view.area((AXIS_X + 3, AXIS_Y - 2))
        app.move_picture(*near)
        desk.wait_keyboard(app.window)
        desk.key("m")
        loupe = (825 - 186 - 8, 8)  # the pointer is at the bottom left: top right

        def loupe_frame():
            shot = desk.screenshot()
            x0, y0 = app.screen(*loupe)
            edge = [shot.pixel(x0 + i, y0) for i in range(20, 160, 7)]
            return all(max(c) < 100 for c in edge)

        wait_until(loupe_frame, "the loupe's frame at the top right")
        desk.key("m")
        wait_until(lambda: not loupe_frame(), "the loupe to go")

        # Calibrate where the axes are: the clicks land on quarter pixels at zoom 2.
        app.set_text("xmin", "0")
        app.set_text("xmax", "2500")
        app.set_text("ymin", "0")
        app.set_text("ymax", "2000")
        corner = view.area((AXIS_X, AXIS_Y))
        app.click("xaxis")
        x_start = view.picture(corner)
        app.click_picture(*corner)
        # The end of the X axis lies 2500 pixels to the right: Shift + wheel there.
        wheel(5, 100, "shift")
        for _ in range(100):
            view.scroll(NOTCH, 0)
        wait_until(lambda: shows_axis_row(AXIS_Y), "the X axis at its far end")
        end = (view.area((2540, AXIS_Y))[0] + 1, view.area((2540, AXIS_Y))[1])
        x_end = view.picture(end)
        app.click_picture(*end)

        # Back left and up for the Y axis's ends.
        wheel(4, 100, "shift")
        for _ in range(100):
            view.scroll(-NOTCH, 0)
        wait_until(lambda: shows_axis_column(AXIS_X), "the Y axis again")
        app.click("yaxis")
        y_start = view.picture(corner)
        app.click_picture(*corner)
        wheel(4, 100)
        for _ in range(100):
            view.scroll(0, -NOTCH)
        wait_until(lambda: shows_axis_column(AXIS_X) and view.y < 0, "the top of the Y axis")
        top = (view.area((AXIS_X, 160))[0], view.area((AXIS_X, 160))[1] + 1)
        y_end = view.picture(top)
        app.click_picture(*top)
        cal = Calibration([x_start, x_end], (0, 2500), [y_start, y_end], (0, 2000))

        # Zoomed out to half size, sampling the dots wherever the view shows them.
        app.click("start")
        samples = []
        app.move_picture(300, 300)
        wheel(5, 4, "ctrl")
        for zoom in (2 ** 0.5, 1.0, 0.5 ** 0.5, 0.5):
            view.zoom_to(zoom, (300, 300))

        def shows_dot(dot):
            w = view.area(dot)
            return (0 <= w[0] < AREA[0] and 0 <= w[1] < AREA[1] and
                    max(desk.screenshot().pixel(*app.screen(*w))) < 160)

        def sample_dot(dot):
            wait_until(lambda: shows_dot(dot), f"the dot at {dot} where the view puts it")
            w = view.area(dot)
            samples.append(view.picture(w))
            app.click_picture(*w)

        sample_dot(DOTS[1])
        # Space + drag moves the picture up and takes no sample.
        app.move_picture(400, 550)
        desk.xdotool("keydown", "space", "mousedown", 1)
        app.move_picture(400, 350)
        app.move_picture(400, 150)
        desk.xdotool("mouseup", 1, "keyup", "space")
        view.scroll(0, 400)
        sample_dot(DOTS[0])
        # Up and to the right for the last one.
        wheel(4, 30)
        wheel(5, 40, "shift")
        for _ in range(30):
            view.scroll(0, -NOTCH)
        for _ in range(40):
            view.scroll(NOTCH, 0)
        sample_dot(DOTS[2])

        text, before, after = app.output_to_clipboard()
        rest = check_title_line(text, before, after)
        check_equal(rest, expected_table(cal, [("", samples)], 3, 8), "the table on the clipboard")

        # Zoomed out to the fit, the whole picture shows and no scroll
        # indicator with it, though 3000 x (825 / 3000) exceeds 825 by a
        # rounding error. Every view from here to the fit has a bottom
        # indicator over the middle of the area; the marks' texts lie outside it.
        app.move_picture(400, 300)
        wheel(5, 12, "ctrl")

        def indicator_shown():
            shot = desk.screenshot()
            return any(max(shot.pixel(*app.screen(x, y))) < 200
                       for y in range(AREA[1] - 7, AREA[1] - 3) for x in range(100, 650, 3))

        wait_until(lambda: not indicator_shown(), "the fit without a scroll indicator")

run(scenario)
