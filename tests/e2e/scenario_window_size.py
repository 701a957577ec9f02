# SPDX-License-Identifier: MIT
"""The main window grows on a large screen and keeps its size and place for
the next run. Under a window manager (VARDELK_E2E_WM) the window is maximized
and restored by a double click on its title bar, as a user does; without one
it is resized from outside. Either way the picture area takes the room (a
picture that opened fitted is then shown whole at actual size), the controls
keep their distances from the right and bottom edges, the title box widens,
and the next start opens where the last one ended: maximized again, or at
the size and place it had. A kept place off every screen opens at the design."""
from vardelk_e2e import CONTROLS, Desktop, check, check_equal, run, wait_until, write_bmp

SCREEN = (1920, 1200)
DESIGN = (29, 36, 972, 690)
# A picture larger than the picture area at the design size, smaller than it
# on this screen; every pixel tells where it lies.
PICTURE = (1100, 800)
SETTING_KEYS = ["XaxisMin", "XaxisMax", "YaxisMin", "YaxisMax",
                "XDataForm", "YDataForm", "XLogFlag", "YLogFlag"]


def pixel(x, y):
    return (x % 256, y % 256, (x // 256) * 40 + (y // 256) * 10)


def read_ini(path):
    """{section: {key: value}} of an INI file."""
    sections, section = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("[") and line.endswith("]"):
                section = sections.setdefault(line[1:-1], {})
            elif section is not None and "=" in line:
                key, value = line.split("=", 1)
                section[key] = value
    return sections


def kept_geometry(desk):
    main = read_ini(desk.window_geometry_path())["MainWindow"]
    return (tuple(int(main[k]) for k in ("Left", "Top", "Width", "Height")),
            main["Maximized"] == "1")


def anchored(name, size):
    """The rectangle of a control of the client area at `size`: right of the
    picture area it keeps its distance from the right edge, below it from
    the bottom edge, and the title box grows in width."""
    left, top, width, height = CONTROLS[name]
    wider, taller = size[0] - DESIGN[2], size[1] - DESIGN[3]
    if left >= 825:
        return left + wider, top, width, height
    if top >= 609:
        return left, top + taller, width + (wider if name == "header" else 0), height
    return left, top, width, height


def region(shot, origin, rect):
    x, y, width, height = rect
    return shot.region(origin[0] + x, origin[1] + y, origin[0] + x + width,
                       origin[1] + y + height)


def check_grown(desk, app, size, at_design):
    """The picture whole at actual size and the controls where `size` puts
    them, showing what they showed at the design size (`at_design`)."""
    expected = b"".join(bytes(pixel(x, y)) for y in range(PICTURE[1]) for x in range(PICTURE[0]))
    origin = desk.geometry(app.window)[:2]
    wait_until(lambda: region(desk.screenshot(), origin, (0, 0) + PICTURE) == expected,
               "the whole picture at actual size in the grown picture area")
    shot = desk.screenshot()
    for name in ("clipboard", "xmin", "ylabel", "series3", "save7", "end"):
        check(region(shot, origin, anchored(name, size)) == at_design[name],
              f"{name} at {anchored(name, size)} of a {size} window")
    # The title box: its left end where it was, its right end moved right.
    left, top, width, height = anchored("header", size)
    for part, (x, grown_x) in {"left": (96, left), "right": (96 + 649 - 24, left + width - 24)}.items():
        check(region(shot, origin, (grown_x, top, 24, height)) ==
              at_design["header " + part], f"the title box's {part} end in a {size} window")


def design_images(desk, app):
    shot = desk.screenshot()
    images = {name: region(shot, app.origin, CONTROLS[name])
              for name in ("clipboard", "xmin", "ylabel", "series3", "save7", "end")}
    _, top, width, height = CONTROLS["header"]
    images["header left"] = region(shot, app.origin, (96, top, 24, height))
    images["header right"] = region(shot, app.origin, (96 + width - 24, top, 24, height))
    return images


def title_bar(desk, window):
    """A point of the window manager's title bar of `window`, away from its buttons."""
    x, y, width, _ = desk.geometry(window)
    frame_top = desk.frame_geometry(window)[1]
    return x + width // 3, (frame_top + y) // 2


def double_click_title(desk, window):
    desk.xdotool("mousemove", *title_bar(desk, window), "click", "--repeat", 2, "--delay", 80, 1)


def scenario():
    with Desktop("window_size", screen=SCREEN) as desk:
        managed = desk.manager is not None
        path = desk.path("wide.bmp")
        write_bmp(path, *PICTURE, pixel)
        app = desk.start(path)
        check_equal(desk.geometry(app.window), DESIGN, "the client area of a first start")
        # Opened fitted: the picture's last column is not shown at actual size.
        wait_until(lambda: desk.screenshot().pixel(*app.screen(824, 10)) != pixel(824, 10),
                   "the picture opened fitted")
        at_design = design_images(desk, app)

        if managed:
            double_click_title(desk, app.window)
            wait_until(lambda: desk.geometry(app.window)[2] == SCREEN[0],
                       "the window maximized over the screen's width")
            states = desk.window_atoms(app.window, "_NET_WM_STATE")
            check({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"} <= states,
                  f"the window's state after the double click: {states}")
            grown = desk.geometry(app.window)
            check(grown[3] > SCREEN[1] - 60, f"the maximized window: {grown}")
            want_kept = (DESIGN, True)
        else:
            desk.xdotool("windowsize", app.window, 1300, 950)
            wait_until(lambda: desk.geometry(app.window)[2:] == (1300, 950),
                       "the window resized to 1300 x 950")
            grown = desk.geometry(app.window)
            want_kept = ((29, 36, 1300, 950), False)
        check_grown(desk, app, grown[2:], at_design)

        desk.close_request(app.window)
        check_equal(app.wait_exit(), 0, "the exit status")
        check_equal(kept_geometry(desk), want_kept, "the geometry kept for the next run")
        settings = read_ini(desk.settings_path())
        check_equal(list(settings), ["VARDELK"], "the sections of the settings file")
        check_equal(list(settings["VARDELK"]), SETTING_KEYS, "the keys of the settings file")

        # The next run opens as the last one ended, the picture fitted again.
        app = desk.start(path, size=None)
        wait_until(lambda: desk.geometry(app.window) == grown,
                   f"the next run's window at {grown}")
        if managed:
            states = desk.window_atoms(app.window, "_NET_WM_STATE")
            check("_NET_WM_STATE_MAXIMIZED_VERT" in states, f"the next run's state: {states}")
        check_grown(desk, app, grown[2:], at_design)
        if managed:
            double_click_title(desk, app.window)
            wait_until(lambda: desk.geometry(app.window) == DESIGN,
                       "the window back at its design place and size")
            check(desk.screenshot().pixel(*app.screen(824, 10)) != pixel(824, 10),
                  "the picture fitted again at the design size")
        desk.close_request(app.window)
        check_equal(app.wait_exit(), 0, "the exit status")
        check_equal(kept_geometry(desk), ((DESIGN if managed else grown), False),
                    "the geometry kept after the second run")

        # A kept place off every screen, and smaller than the design.
        with open(desk.window_geometry_path(), "w") as f:
            f.write("[MainWindow]\nLeft=5000\nTop=4000\nWidth=600\nHeight=400\nMaximized=0\n")
        app = desk.start()
        check_equal(desk.geometry(app.window), DESIGN, "the window kept off the screen")


run(scenario)
