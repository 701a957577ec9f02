# SPDX-License-Identifier: MIT
"""A program holds the clipboard and never answers a request for it: one
"&Clip Board" press waits for one answer only (the toolkit waits about 5 s;
asking once per picture format was 13 waits, 65 s) under the busy pointer,
then says so in a message and keeps the picture and the samples as they
were. An owner that names its picture formats at once but never sends the
picture costs one wait too (asking for each format was 5 s apiece)."""
import threading
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

from vardelk_e2e import RED, Desktop, check, run, wait_until

# One toolkit wait of about 5 s with room for a slow machine; far below 65 s.
ANSWER_BOUND = 20
# One wait and its margin, below the 25 s of five waits one after another.
ONE_WAIT_BOUND = 12


def take_clipboard_and_never_answer(desk):
    """Owns CLIPBOARD through a connection whose requests nobody ever reads."""
    d = display.Display(desk.env["DISPLAY"])
    owner = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard = d.intern_atom("CLIPBOARD")
    owner.set_selection_owner(clipboard, X.CurrentTime)
    d.sync()
    check(d.get_selection_owner(clipboard) == owner, "the stub did not get the clipboard")
    return d


def name_formats_and_never_send(desk, stop):
    """Owns CLIPBOARD and answers only the question for its formats, with
    five picture formats, until `stop` is set."""
    d = display.Display(desk.env["DISPLAY"])
    owner = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    targets = d.intern_atom("TARGETS")
    offered = [targets] + [d.intern_atom(f"image/{kind}")
                           for kind in ("png", "bmp", "jpeg", "gif", "x-portable-pixmap")]
    owner.set_selection_owner(d.intern_atom("CLIPBOARD"), X.CurrentTime)
    d.sync()
    ready = threading.Event()

    def serve():
        ready.set()
        while not stop.is_set():
            while d.pending_events():
                request = d.next_event()
                if request.type == X.SelectionRequest and request.target == targets:
                    request.requestor.change_property(request.property, Xatom.ATOM, 32, offered)
                    request.requestor.send_event(event.SelectionNotify(
                        time=request.time, requestor=request.requestor,
                        selection=request.selection, target=request.target,
                        property=request.property))
                    d.flush()
            time.sleep(0.02)
        d.close()

    server = threading.Thread(target=serve)
    server.start()
    ready.wait()
    return server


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
        before = app.quiet_picture_area()

        watcher = display.Display(desk.env["DISPLAY"])
        watcher.xfixes_query_version()
        # The program sets the pointer of its window for the control under it,
        # once it reads the move: until then the server shows the picture's cross.
        cross = pointer_image(watcher)
        desk.move(*app.screen(*app.control_centre("clipboard")))

        def arrow_shown():
            shape = pointer_image(watcher)
            return shape if shape != cross else None

        arrow = wait_until(arrow_shown, "the pointer over the button")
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

        kept = app.quiet_picture_area()
        stop = threading.Event()
        server = name_formats_and_never_send(desk, stop)
        try:
            pressed = time.monotonic()
            app.click("clipboard")
            message = desk.wait_window("VARDELK", timeout=ANSWER_BOUND)
            waited = time.monotonic() - pressed
            check(waited < ONE_WAIT_BOUND, f"the press with formats named answered after "
                                           f"{waited:.1f} s")
            print(f"the press with formats named answered after {waited:.1f} s")
            desk.answer(message, "Return", "VARDELK")
        finally:
            stop.set()
            server.join()
        check(app.alive(), "the program ended")
        check(app.picture_area() == kept, "the picture or its marks changed")


run(scenario)
