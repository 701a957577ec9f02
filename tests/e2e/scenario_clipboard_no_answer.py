# SPDX-License-Identifier: MIT
"""A program holds the clipboard and never answers a request for it: one
"&Clip Board" press waits for one answer only (the toolkit waits about 5 s;
asking once per picture format was 13 waits, 65 s) under the busy pointer,
then says so in a message and keeps the picture and the samples as they
were."""
import time

from Xlib import X, display

from vardelk_e2e import RED, Desktop, check, run, wait_until

# One toolkit wait of about 5 s with room for a slow machine; far below 65 s.
ANSWER_BOUND = 20


def take_clipboard_and_never_answer(desk):
    """Owns CLIPBOARD through a connection whose requests nobody ever reads."""
    d = display.Display(desk.env["DISPLAY"])
    owner = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard = d.intern_atom("CLIPBOARD")
    owner.set_selection_owner(clipboard, X.CurrentTime)
    d.sync()
    check(d.get_selection_owner(clipboard) == owner, "the stub did not get the clipboard")
    return d


def pointer_image(d):
    """The pointer's shape as the X server shows it (XFixes)."""
    reply = d.xfixes_get_cursor_image(None)
    return reply.width, reply.height, tuple(reply.cursor_image)


def scenario():
    with Desktop("clipboard_no_answer") as desk:
        app = desk.start_on_graph("graph.bmp", 500, 300)
        app.click("start")
        app.sample((140, 210), (240, 160))
        app.wait_marks(RED, shown=[(140, 210), (240, 160)], what="the two samples")
        before = app.picture_area()

        watcher = display.Display(desk.env["DISPLAY"])
        watcher.xfixes_query_version()
        desk.move(*app.screen(*app.control_centre("clipboard")))
        arrow = wait_until(lambda: pointer_image(watcher), "the pointer over the button")
        stub = take_clipboard_and_never_answer(desk)
        try:
            pressed = time.monotonic()
            app.click("clipboard")
            shapes = set()
            while not desk.windows("VARDELK") and time.monotonic() < pressed + ANSWER_BOUND:
                shapes.add(pointer_image(watcher))
                time.sleep(0.1)
            message = desk.wait_window("VARDELK", timeout=10)
            waited = time.monotonic() - pressed
            check(waited < ANSWER_BOUND, f"the press answered after {waited:.1f} s")
            print(f"the press answered after {waited:.1f} s")
            check(shapes - {arrow}, "no busy pointer while the press waited")
            desk.answer(message, "Return", "VARDELK")
        finally:
            stub.close()
        # A nudge of the pointer over the same button, for the server to show its shape again.
        x, y = app.screen(*app.control_centre("clipboard"))
        desk.move(x + 2, y)
        wait_until(lambda: pointer_image(watcher) == arrow, "the arrow pointer back")
        watcher.close()

        check(app.alive(), "the program ended")
        check(app.picture_area() == before, "the picture or its marks changed")
        app.sample((340, 110))
        app.wait_marks(RED, shown=[(140, 210), (240, 160), (340, 110)],
                       what="sampling to go on after the message")


run(scenario)
