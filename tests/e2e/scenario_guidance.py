# SPDX-License-Identifier: MIT
"""What the window tells while it is used, on the real program: the X-axis
button looks pressed while its axis waits, a box in the half of the picture
area away from the pointer names the next press and leaves the picture under
the pointer as it is, both go once the axis is set; key H shows the guide of
the start over the picture, and Escape ends it without asking to quit."""
import time

from vardelk_e2e import Desktop, check, graph_paper, run, wait_until

WIDTH, HEIGHT = 500, 300
NAVY = (0, 0, 128)  # the guide's title


def scenario():
    with Desktop("guidance") as desk:
        app = desk.start_on_graph("graph.bmp", WIDTH, HEIGHT)
        paper = graph_paper(WIDTH, HEIGHT)
        plain_button = app.control_image("xaxis")
        plain_area = app.quiet_picture_area()

        def band(shot, left, right):
            """The top band of the picture area between two columns."""
            x0, y0 = app.screen(left, 0)
            x1, y1 = app.screen(right, 60)
            return shot.region(x0, y0, x1, y1)

        def dark(shot, left, right):
            x0, y0 = app.screen(left, 0)
            return sum(1 for x in range(x0, x0 + right - left) for y in range(y0, y0 + 60)
                       if sum(shot.pixel(x, y)) < 200)

        app.click("xaxis")
        app.move_picture(100, 200)
        wait_until(lambda: app.control_image("xaxis") != plain_button,
                   "the X-axis button to look pressed")
        shot = wait_until(lambda: (lambda s: s if dark(s, 420, 825) > 40 else None)(
            desk.screenshot()), "the box naming the next press in the half away from the pointer")
        expected_left = b"".join(bytes(paper(x, y)) for y in range(60) for x in range(412))
        check(band(shot, 0, 412) == expected_left, "the box covers the pointer's half")

        app.click_picture(60, 260)
        app.click_picture(460, 260)
        wait_until(lambda: app.control_image("xaxis") == plain_button,
                   "the X-axis button to look as it did")
        wait_until(lambda: dark(desk.screenshot(), 420, 825) == 0, "the box to go")

        desk.key("h")
        x0, y0 = app.screen(0, 0)
        wait_until(lambda: desk.screenshot().count(NAVY, x0, y0, x0 + 800, y0 + 60) > 200,
                   "the guide over the picture")
        desk.key("Escape")
        wait_until(lambda: desk.screenshot().count(NAVY, x0, y0, x0 + 800, y0 + 60) == 0,
                   "the guide to go")
        time.sleep(0.5)
        check(not desk.windows("Caution!"), "Escape asked to quit while the guide showed")
        check(app.alive(), "the program ended")
        # The picture with the X axis's marks, nothing else: the top band is as before.
        check(band(desk.screenshot(), 0, 825) == band_of(plain_area, 825),
              "something stayed over the picture")


def band_of(area, width):
    """The top 60 rows of a picture area's bytes (825 pixels a row)."""
    return area[:width * 3 * 60]


run(scenario)
