# SPDX-License-Identifier: MIT
"""What the three windows tell a window manager, and the preview's layout from
its first picture on. Under a window manager (VARDELK_E2E_WM) the frames are
real: the preview's rows follow its outer size, the main window can be
resized and maximized, the format chooser cannot, and each client area stays
where the design puts it."""
from vardelk_e2e import Calibration, Desktop, check, check_equal, run, wait_until

MWM_FUNCTIONS_GIVEN, MWM_FUNC_ALL = 1, 1
MWM_FUNCS = {"resize": 2, "move": 4, "minimize": 8, "maximize": 16, "close": 32}
PREVIEW = (34, 153, 656, 480)
CHOOSER = (267, 293, 227, 237)
CANCEL_X = 288 + 56  # a column through "Cancel" in the preview's client area


def motif_functions(desk, window):
    """The window functions the program allows in its Motif hints."""
    hints = desk.window_property(window, "_MOTIF_WM_HINTS")
    if not hints or not hints[0] & MWM_FUNCTIONS_GIVEN or hints[1] & MWM_FUNC_ALL:
        return set(MWM_FUNCS)
    return {name for name, bit in MWM_FUNCS.items() if hints[1] & bit}


def check_secondary(desk, app, window, what):
    """A modal dialog over the main window, with no minimize or maximize."""
    types = desk.window_atoms(window, "_NET_WM_WINDOW_TYPE")
    check("_NET_WM_WINDOW_TYPE_DIALOG" in types, f"{what} is not a dialog: {types}")
    check_equal(desk.window_property(window, "WM_TRANSIENT_FOR"), [app.window],
                f"the window {what} is transient for")
    check("_NET_WM_STATE_MODAL" in desk.window_atoms(window, "_NET_WM_STATE"),
          f"{what} is not marked modal")
    functions = motif_functions(desk, window)
    check(not functions & {"minimize", "maximize"}, f"{what} allows {functions}")


def layout_rows(shot, origin, height, surface):
    """(bottom edge of the text box, bottom edge of "Cancel") in a picture of
    the preview, scanning up the column through "Cancel" from the bottom."""
    x = origin[0] + CANCEL_X
    y = origin[1] + height - 1
    rows = []
    while len(rows) < 2 and y > origin[1]:
        while y > origin[1] and shot.pixel(x, y) == surface:
            y -= 1
        rows.append(y - origin[1])
        while y > origin[1] and shot.pixel(x, y) != surface:
            y -= 1
    return tuple(reversed(rows))


def expected_rows(outer_height):
    """The rows the layout gives for an outer height in pixels: the text box
    200 twips down and H - 1500 high, the buttons' top at H - 1200, 41 high."""
    text_height = (outer_height * 15 - 1500) // 15
    button_top = (outer_height * 15 - 1200) // 15
    return 13 + text_height - 1, button_top + 40


def scenario():
    with Desktop("window_frames") as desk:
        app = desk.start()
        managed = desk.manager is not None
        check_equal(app.origin, (29, 36), "the main window's client origin")
        main_functions = motif_functions(desk, app.window)
        check({"resize", "maximize", "minimize", "close"} <= main_functions,
              f"the main window allows only {main_functions}")
        if managed:
            actions = desk.allowed_actions(app.window)
            check({"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"} <= actions,
                  f"the window manager lets the main window only {actions}")

        app.click("xlabel")
        chooser = desk.wait_window("Select Output Format")
        check_equal(desk.geometry(chooser), CHOOSER, "the format chooser's client area")
        check_secondary(desk, app, chooser, "the format chooser")
        check("close" not in motif_functions(desk, chooser), "the format chooser offers close")
        if managed:
            actions = desk.allowed_actions(chooser)
            check(not actions & {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"},
                  f"the window manager lets the format chooser {actions}")
        desk.answer(chooser, "Return", "Select Output Format")

        app.calibrate(Calibration([(40, 500), (500, 500)], (0, 1), [(40, 500), (40, 100)], (0, 1)))
        app.click("save")
        # Every picture of the preview from its first one on shows the rows of
        # its outer size: the frame must not arrive after the first paint.
        preview = wait_until(lambda: desk.windows("Preview"), "the preview", interval=0)[0]
        shots = [desk.screenshot() for _ in range(12)]
        x, y, width, height = desk.geometry(preview)
        check_equal((x, y, width, height), PREVIEW, "the preview's client area")
        check_secondary(desk, app, preview, "the preview")
        outer = desk.frame_geometry(preview)
        if managed:
            check(outer[3] > height, f"the window manager gave the preview no frame: {outer}")
        surface = shots[-1].pixel(x + width - 4, y + height - 2)
        painted = [s for s in shots if s.pixel(x + width - 4, y + height - 2) == surface and
                   s.pixel(x + 4, y + height - 2) == surface]
        check(painted, "no picture shows the painted preview")
        want = expected_rows(outer[3])
        for n, shot in enumerate(painted):
            check_equal(layout_rows(shot, (x, y), height, surface), want,
                        f"the preview's rows in picture {n + 1} of {len(painted)}, for an outer "
                        f"height of {outer[3]}")

        # A resize through the window manager lays the rows out again.
        desk.xdotool("windowsize", preview, width + 100, height + 100)
        wait_until(lambda: desk.geometry(preview)[2:] == (width + 100, height + 100),
                   "the preview to take its new size")
        outer = desk.frame_geometry(preview)
        want = expected_rows(outer[3])
        wait_until(lambda: layout_rows(desk.screenshot(), (x, y), height + 100, surface) == want,
                   f"the rows {want} of the resized preview")
        desk.answer(preview, "Escape", "Preview")


run(scenario)
