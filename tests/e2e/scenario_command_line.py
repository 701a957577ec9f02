# SPDX-License-Identifier: MIT
"""Every argument is the user's: an option of Qt's own ("-reverse",
"-style x") is a file name like any other, and "--" ends the options, so
"vardelk -- --help" opens a file of that name.
Each picture has a paper colour of its own, so the right file must show."""
import os

from vardelk_e2e import MAIN_TITLE, Desktop, check, check_equal, graph_paper, run, write_bmp

# (arguments, the picture file that must show, relative to the working folder)
CASES = [
    ([b"-reverse"], b"-reverse"),
    ([b"-style", b"fusion"], b"-style"),
    ([b"-geometry", b"100x100+0+0"], b"-geometry"),
    ([b"--", b"--help"], b"--help"),
    ([b"--", b"--"], b"--"),
]


def scenario():
    with Desktop("command_line") as desk:
        folder = os.fsencode(desk.dir)
        pictures = {}
        for n, (_, name) in enumerate(CASES):
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            pictures[name] = graph_paper(160, 120, paper=(255, 40 * n, 255 - 30 * n))
            write_bmp(path, 160, 120, pictures[name])

        for args, name in CASES:
            what = b" ".join(args).decode(errors="backslashreplace")
            app = desk.start(*args, cwd=folder)
            app.wait_picture(160, 120, pictures[name], f"vardelk {what}: the picture {name!r}")
            check(not desk.windows("VARDELK"), f"vardelk {what}: a message box came up")
            desk.close_request(app.window)
            check_equal(app.wait_exit(), 0, f"vardelk {what}: exit status")
            check(not desk.windows(MAIN_TITLE), "a main window is left on the screen")


run(scenario)
