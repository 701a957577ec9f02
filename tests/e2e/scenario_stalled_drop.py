# SPDX-License-Identifier: MIT
"""A drag source that drops picture data and then stops answering. The window
keeps working while the program waits for the data: an axis point clicked
meanwhile is drawn at once. After the wait's time limit the program says the
source did not answer and goes on. Closed during such a wait, the program
ends at once, shows no message after its window has gone, and keeps the
typed axis value."""
import time

from vardelk_e2e import BLUE, MAIN_TITLE, Desktop, check, check_equal, graph_paper, run, wait_until, write_png

# The program waits 5 s for the data; the toolkit's own wait was as long.
WAIT = 5.0


def stalled_drop(desk, app):
    png = desk.path("data.png")
    write_png(png, 40, 30, graph_paper(40, 30))
    with open(png, "rb") as f:
        png_bytes = f.read()
    x, y = app.screen(400, 300)
    return desk.drop(app.window, x, y, {"image/png": png_bytes}, stall=True)


def scenario():
    with Desktop("stalled_drop") as desk:
        app = desk.start_on_graph("first.bmp", 300, 200)
        source = stalled_drop(desk, app)
        try:
            dropped = time.monotonic()
            app.click("xaxis")
            app.click_picture(60, 150)
            app.wait_marks(BLUE, shown=[(60, 150)], what="the axis point clicked during the wait",
                           timeout=WAIT - 1)
            drawn = time.monotonic() - dropped
            print(f"axis point drawn {drawn:.2f} s into the wait")
            box = desk.wait_window("VARDELK", timeout=WAIT + 5)
            said = time.monotonic() - dropped
            print(f"the message came {said:.2f} s after the drop")
            check(said >= WAIT - 0.5, f"the message came before the wait was over ({said:.2f} s)")
            desk.answer(box, "Return", "VARDELK")
            check(app.alive(), "the program ended")
        finally:
            source.close()

        app.set_text("xmin", "2.5")
        source = stalled_drop(desk, app)
        try:
            time.sleep(0.3)
            closed = time.monotonic()
            desk.close_request(app.window)
            # The window goes as soon as the close is taken; the process's
            # own end may take its time on a busy machine or a sanitizer.
            desk.wait_no_window(MAIN_TITLE, timeout=WAIT + 10)
            gone = time.monotonic() - closed
            status = app.wait_exit(timeout=WAIT + 10)
            print(f"window gone {gone:.2f} s, program ended "
                  f"{time.monotonic() - closed:.2f} s after the close request")
            check_equal(status, 0, "exit status")
            check(gone < WAIT / 2, f"the window waited for the source ({gone:.2f} s)")
            check(not desk.windows("VARDELK"), "a message box is left on the screen")
        finally:
            source.close()
        check_equal(desk.settings().get("XaxisMin", "").strip(), "2.5", "the typed X min")


run(scenario)
