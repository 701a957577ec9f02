# SPDX-License-Identifier: MIT
"""Start the program, set the X axis with two clicks, and see its marks."""
from vardelk_e2e import BLUE, Desktop, check, run, wait_until


def scenario():
    with Desktop("smoke") as desk:
        app = desk.start()
        # Two points on white paper below the instruction text.
        start, end = (100, 560), (500, 560)
        sx, sy = app.screen(*start)
        ex, ey = app.screen(*end)
        before = desk.screenshot()
        check(before.count(BLUE, sx - 6, sy - 6, ex + 7, ey + 7) == 0,
              "the picture area shows blue where the marks will be before any click")

        app.click("xaxis")
        app.click_picture(*start)
        app.click_picture(*end)

        def marked():
            shot = desk.screenshot()
            circles = shot.has_circle(BLUE, sx, sy) and shot.has_circle(BLUE, ex, ey)
            line = all(shot.pixel(x, sy) == BLUE or shot.pixel(x, sy - 1) == BLUE
                       for x in range(sx + 8, ex - 8))
            return shot if circles and line else None

        shot = wait_until(marked, "two blue circles and the blue X axis line")
        # The line runs between the two points only.
        check(shot.pixel(sx - 20, sy) != BLUE and shot.pixel(ex + 20, sy) != BLUE,
              "the axis line reaches beyond its two points")
        check(app.alive(), "the program ended")


run(scenario)
