# SPDX-License-Identifier: MIT
"""The installed program draws a PDF page and an SVG drawing named on the
command line, as --page, --dpi and --size choose, through its document
module; an encrypted PDF asks for its password."""
import os
import subprocess

from vardelk_e2e import Desktop, check, run, wait_until

BLUE = (0x33, 0x66, 0xcc)
ORANGE = (0xcc, 0x66, 0x33)
WHITE = (255, 255, 255)


def near(got, expected):
    return all(abs(a - b) <= 8 for a, b in zip(got, expected))


def wait_colours(desk, app, expected, what):
    """Waits until each picture position of `expected` shows its colour."""
    def shown():
        shot = desk.screenshot()
        return all(near(shot.pixel(*app.screen(x, y)), colour)
                   for (x, y), colour in expected.items())

    wait_until(shown, what)


def scenario():
    with Desktop("document_pages") as desk:
        pdf = desk.path("two.pdf")
        # Page 1 white; page 2 blue with an orange top left quarter, 2 x 1 inches.
        subprocess.run(["gnuplot", "-e", f"""
            set terminal pdfcairo size 2in,1in; set output "{pdf}";
            unset border; unset tics; unset key; set margins 0,0,0,0;
            plot [0:1] [0:1] NaN;
            set object 1 rectangle from screen 0,0 to screen 1,1 fc rgb "#3366cc" fs solid noborder behind;
            set object 2 rectangle from screen 0,0.5 to screen 0.5,1 fc rgb "#cc6633" fs solid noborder front;
            plot [0:1] [0:1] NaN"""], check=True)
        # At 100 dpi the page is 200 x 100 and the orange reaches x 100.
        app = desk.start("--page", "2", "--dpi", "100", pdf)
        wait_colours(desk, app, {(20, 20): ORANGE, (150, 20): BLUE, (20, 80): BLUE},
                     "page 2 of the PDF at 100 dpi")
        check(not desk.windows("VARDELK"), "a message came up")
        desk.close_request(app.window)
        app.wait_exit()

        svg = desk.path("drawing.svg")
        with open(svg, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200">'
                    '<rect width="300" height="200" fill="#3366cc"/>'
                    '<rect width="20" height="15" fill="#cc6633"/></svg>')
        # 1500 pixels wide: the orange is 100 x 75, shown whole at the zoom
        # that fits the 1500 x 1000 picture into the area, centred down.
        app = desk.start("--size", "1500", svg)
        fit = 825 / 1500
        top = (609 - 1000 * fit) / 2

        def fitted(x, y):
            return (round(x * fit), round(y * fit + top))

        wait_colours(desk, app,
                     {fitted(90, 60): ORANGE, fitted(110, 60): BLUE, fitted(90, 85): BLUE},
                     "the SVG drawing 1500 pixels wide")
        desk.close_request(app.window)
        app.wait_exit()

        locked = desk.path("locked.pdf")
        subprocess.run(["qpdf", "--encrypt", "secret", "owner", "256", "--", pdf, locked],
                       check=True)
        # The password is asked for before the main window shows.
        app = desk.start("--page=2", "--dpi=100", locked, wait=False)
        prompt = desk.wait_window("Password")
        desk.wait_keyboard(prompt)
        desk.type("secret")
        desk.key("Return")
        desk.wait_no_window("Password")
        app.wait_for_main_window()
        wait_colours(desk, app, {(20, 20): ORANGE, (150, 20): BLUE},
                     "page 2 of the encrypted PDF after its password")
        check(app.alive(), "the program ended")


run(scenario)
