"""Start the program, set the X axis with two clicks, and see its marks."""
from vardelk_e2e import BLUE, Desktop, check, run, wait_until


def near_point(shot, x, y):
    """Pure blue pixels of a circle of radius 4 around (x, y), in each quarter."""
    ring = [(dx, dy) for dx in range(-6, 7) for dy in range(-6, 7) if 9 <= dx * dx + dy * dy <= 30]
    quarters = [0, 0, 0, 0]
    for dx, dy in ring:
        if shot.pixel(x + dx, y + dy) == BLUE:
            quarters[(dx > 0) * 2 + (dy > 0)] += 1
    return quarters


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
            circles = near_point(shot, sx, sy) + near_point(shot, ex, ey)
            line = all(shot.pixel(x, sy) == BLUE or shot.pixel(x, sy - 1) == BLUE
                       for x in range(sx + 8, ex - 8))
            return shot if min(circles) > 0 and line else None

        shot = wait_until(marked, "two blue circles and the blue X axis line")
        # The line runs between the two points only.
        check(shot.pixel(sx - 20, sy) != BLUE and shot.pixel(ex + 20, sy) != BLUE,
              "the axis line reaches beyond its two points")
        check(app.alive(), "the program ended")


run(scenario)
