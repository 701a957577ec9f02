# SPDX-License-Identifier: MIT
"""A program holds the clipboard and never answers a request for it: one
"&Clip Board" press waits for one answer only (the toolkit waits about 5 s;
asking once per picture format was 13 waits, 65 s), then says so in a
message and keeps the picture and the samples as they were."""
import time

from Xlib import X, display

from vardelk_e2e import RED, Desktop, check, run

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


def scenario():
    with Desktop("clipboard_no_answer") as desk:
        app = desk.start_on_graph("graph.bmp", 500, 300)
        app.click("start")
        app.sample((140, 210), (240, 160))
        app.wait_marks(RED, shown=[(140, 210), (240, 160)], what="the two samples")
        before = app.picture_area()

        stub = take_clipboard_and_never_answer(desk)
        try:
            pressed = time.monotonic()
            app.click("clipboard")
            message = desk.wait_window("VARDELK", timeout=ANSWER_BOUND + 10)
            waited = time.monotonic() - pressed
            check(waited < ANSWER_BOUND, f"the press answered after {waited:.1f} s")
            print(f"the press answered after {waited:.1f} s")
            desk.answer(message, "Return", "VARDELK")
        finally:
            stub.close()

        check(app.alive(), "the program ended")
        check(app.picture_area() == before, "the picture or its marks changed")
        app.sample((340, 110))
        app.wait_marks(RED, shown=[(140, 210), (240, 160), (340, 110)],
                       what="sampling to go on after the message")


run(scenario)
