# SPDX-License-Identifier: MIT
"""The Extract window on the real program and a rendered figure with its
truth (the image-analysis tests' figures, named as the second argument): key E
opens it beside the main window, whole on the screen and clear of the picture
area; "Pick colour" and a press on a red square, which takes no point though
sampling is on, find every red square, as the count label tells a screen
reader (its description); "Add to series" adds them, and the table on the clipboard holds their
values in X order, where the plotter put them."""
import os
import sys

from vardelk_e2e import (Calibration, Desktop, check, check_title_line, run, wait_until)

FIGURES = sys.argv[2]
PICTURE_AREA = (825, 609)


def truth(name):
    """The truth labels of a rendered figure: label -> [(x, y)] in picture pixels."""
    labels = {}
    with open(os.path.join(FIGURES, name + ".truth")) as f:
        for row in f:
            label, x, y = row.split()
            labels.setdefault(label, []).append((float(x), float(y)))
    return labels


def overlaps(a, b):
    """Whether two (x, y, width, height) rectangles share a pixel."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def overlap(a, b):
    """The pixels two (x, y, width, height) rectangles share."""
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return w * h if w > 0 and h > 0 else 0


def set_maximized(desk, app, on):
    """Maximizes the main window, or makes it as large as the screen where
    no window manager maximizes; `on` false brings it back."""
    if desk.manager:
        from Xlib import X, protocol
        with desk.x_display() as d:
            window = d.create_resource_object("window", app.window)
            atom = d.intern_atom
            event = protocol.event.ClientMessage(
                window=window, client_type=atom("_NET_WM_STATE"),
                data=(32, [int(on), atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                           atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
            d.screen().root.send_event(
                event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            d.sync()
    elif on:
        desk.xdotool("windowmove", app.window, 0, 0)
        desk.xdotool("windowsize", app.window, *desk.screen_size)
    else:
        desk.xdotool("windowsize", app.window, 972, 690)
    wait_until(lambda: (desk.geometry(app.window)[2] > 1200) == on,
               "the main window maximized" if on else "the main window back at its size")


def scenario():
    labels = truth("marker_extract")
    squares = labels["square:8:1"]
    (left, top), (right, bottom) = [(round(x), round(y)) for x, y in labels["area"]]
    with Desktop("extract", screen_reader=True) as desk:
        reader = desk.reader
        app = desk.start(os.path.join(FIGURES, "marker_extract.ppm"))
        cal = Calibration([(left, bottom), (right, bottom)], (0, 10),
                          [(left, bottom), (left, top)], (0, 10))
        app.calibrate(cal)
        app.click("start")

        desk.focus(app.window)
        desk.key("e")
        extract = desk.wait_window("Extract")

        def settled():
            """The window's frame once every control lies whole inside it
            (the window manager frames and places it a moment after it shows)."""
            frame = desk.frame_geometry(extract)
            for name in ("Pick colour", "Colour tolerance", "Limit to area", "Exclude area",
                         "Add to series"):
                x, y, w, h = reader.extents(reader.wait("Extract", name))
                if not (frame[0] <= x and x + w <= frame[0] + frame[2] and
                        frame[1] <= y and y + h <= frame[1] + frame[3]):
                    return None
            return frame

        frame = wait_until(settled, "every control of the Extract window to lie whole inside it")
        screen = (0, 0, *desk.screen_size)
        check(frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= screen[2] and
              frame[1] + frame[3] <= screen[3], f"the Extract window {frame} leaves the screen")
        picture = (*app.screen(0, 0), *PICTURE_AREA)
        check(not overlaps(frame, picture),
              f"the Extract window {frame} covers the picture area {picture}")

        desk.click(*reader.centre(reader.wait("Extract", "Pick colour")))
        press = squares[0]
        app.click_picture(round(press[0]), round(press[1]))
        found = f"{len(squares)} markers found"
        wait_until(lambda: reader.description("Extract", "Count") == found,
                   f'the count "{found}" for a screen reader')
        add = reader.wait("Extract", "Add to series")
        wait_until(lambda: reader.enabled(add), '"Add to series" to be enabled')
        desk.click(*reader.centre(add))

        text, before, after = app.output_to_clipboard()
        rows = check_title_line(text, before, after).decode().split("\r\n")
        values = [tuple(float(cell) for cell in row.split("\t")[:2]) for row in rows if row]
        expected = sorted(cal.values(p) for p in squares)
        check(len(values) == len(expected),
              f"{len(values)} rows in the table, not one for each of the {len(expected)} "
              f"squares (did the press take a point?): {rows}")
        check(all(a[0] < b[0] for a, b in zip(values, values[1:])),
              f"the rows are not in X order: {values}")
        for (x, y), (tx, ty) in zip(values, expected):
            # 0.01 is about 0.7 picture pixels here, the table's last digit.
            check(abs(x - tx) <= 0.01 and abs(y - ty) <= 0.01,
                  f"a square at ({tx:.4f}, {ty:.4f}) reads ({x}, {y})")

        # The main window as large as the screen: no place is clear of the
        # picture area, so the window goes over the controls at the right
        # edge, above or below the picture under the pointer.
        pointer = (1100, 850)
        desk.move(*pointer)
        set_maximized(desk, app, True)
        client = desk.geometry(app.window)
        picture = (client[0], client[1], client[2] - 147, client[3] - 81)

        def placed():
            frame = desk.frame_geometry(extract)
            return frame if frame[0] + frame[2] == screen[2] else None

        frame = wait_until(placed, "the Extract window against the screen's right edge")
        check(frame[1] >= 0 and frame[1] + frame[3] <= screen[3],
              f"the Extract window {frame} leaves the screen")
        check(overlap(frame, picture) <= (frame[2] - 147) * frame[3],
              f"the Extract window {frame} covers more of the picture area {picture} than it must")
        check(not overlaps(frame, (*pointer, 1, 1)),
              f"the Extract window {frame} covers the picture under the pointer {pointer}")

        # Moved by the user, it stays: through the main window's change back
        # and through being hidden and shown again.
        desk.xdotool("windowmove", extract, 300, 200)
        moved = wait_until(lambda: (lambda g: g if g[:2] != frame[:2] and g == desk.frame_geometry(
            extract) else None)(desk.frame_geometry(extract)), "the Extract window moved")
        set_maximized(desk, app, False)
        desk.focus(app.window)
        desk.key("e")
        desk.wait_no_window("Extract")
        desk.focus(app.window)
        desk.key("e")
        extract = desk.wait_window("Extract")
        wait_until(lambda: reader.enabled(reader.wait("Extract", "Add to series")),
                   "the Extract window shown again")
        check(desk.frame_geometry(extract) == moved,
              f"the Extract window the user moved to {moved} went to "
              f"{desk.frame_geometry(extract)}")
        check(app.alive(), "the program ended")


run(scenario)
