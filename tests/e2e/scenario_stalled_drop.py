# SPDX-License-Identifier: MIT
"""A drag source that drops picture data and then stops answering: the user
closes the main window while the program waits for the data. No message is
shown after the main window has gone, and the program ends, with the typed
axis value saved."""
import time

from vardelk_e2e import Desktop, check, check_equal, graph_paper, run, write_png

# The toolkit waits about 5 s for the data; the close comes well within it.
END_BOUND = 15


def scenario():
    with Desktop("stalled_drop") as desk:
        app = desk.start_on_graph("first.bmp", 300, 200)
        app.set_text("xmin", "2.5")
        png = desk.path("data.png")
        write_png(png, 40, 30, graph_paper(40, 30))
        with open(png, "rb") as f:
            png_bytes = f.read()
        x, y = app.screen(400, 300)
        source = desk.drop(app.window, x, y, {"image/png": png_bytes}, stall=True)
        try:
            started = time.monotonic()
            time.sleep(0.3)
            desk.close_request(app.window)
            status = app.wait_exit(timeout=END_BOUND)
            ended = time.monotonic() - started
            print(f"ended {ended:.2f} s after the stalled drop")
            check_equal(status, 0, "exit status")
            check(not desk.windows("VARDELK"), "a message box is left on the screen")
        finally:
            source.close()
        check_equal(desk.settings().get("XaxisMin", "").strip(), "2.5", "the typed X min")


run(scenario)
