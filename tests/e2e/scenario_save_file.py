# SPDX-License-Identifier: MIT
"""A picture opened with "&BMP File", a header and a series name typed, the
table saved under a typed name without extension: the file gets ".dat" and
holds the table byte for byte, with CR LF; a second save replaces it after
the overwrite question. The dialogs leave nothing in the settings folder."""
import os
import time

from vardelk_e2e import (Calibration, Desktop, check, check_equal, check_title_line,
                         expected_table, graph_paper, run, write_bmp)


def save_as(desk, app, name, question_key):
    """"S&ave", "&Save File", type `name`, answer the dialog's question."""
    preview = app.open_preview()
    desk.focus(preview)
    desk.key("alt+s")
    dialog = desk.wait_window("Save As")
    desk.wait_keyboard(dialog)
    desk.type(name)
    desk.key("Return")
    # The question before creating or replacing the file has the dialog's title.
    question = desk.wait_new_window("Save As", [dialog])
    desk.answer(question, question_key, "Save As")
    desk.wait_no_window("Preview")


def scenario():
    with Desktop("save_file") as desk:
        picture = graph_paper(500, 300)
        write_bmp(os.path.join(desk.home, "scan.bmp"), 500, 300, picture)
        app = desk.start()
        app.click("bmp")
        desk.wait_keyboard(desk.wait_window("Open"))
        desk.type("scan.bmp")
        desk.key("Return")
        desk.wait_no_window("Open")
        app.wait_picture(500, 300, picture)

        cal = Calibration([(40, 260), (440, 260)], (1, 5), [(40, 260), (40, 60)], (-1, 1))
        app.calibrate(cal)
        app.set_text("header", "Sample graph")
        app.set_text("name", "A")
        samples = [(140, 210), (240, 160)]
        app.click("start")
        app.sample(*samples)

        target = os.path.join(desk.home, "run1.dat")
        before = time.time()
        save_as(desk, app, "run1", "alt+y")  # the file does not exist yet: create it
        after = time.time()
        check(not os.path.exists(os.path.join(desk.home, "run1")), "saved without the extension")
        with open(target, "rb") as f:
            saved = f.read()
        rest = check_title_line(saved, before, after)
        check_equal(rest, expected_table(cal, [("A", samples)], 3, 8, "Sample graph"),
                    "the saved table")

        # One more sample, saved again under the same name: replace the file.
        samples.append((340, 110))
        app.click("start")
        app.sample(samples[-1])
        before = time.time()
        save_as(desk, app, "run1", "alt+y")  # run1.dat exists: replace it
        after = time.time()
        with open(target, "rb") as f:
            rest = check_title_line(f.read(), before, after)
        check_equal(rest, expected_table(cal, [("A", samples)], 3, 8, "Sample graph"),
                    "the replaced table")
        check(app.alive(), "the program ended")
        # The dialogs keep no history of their own beside the settings file.
        left = os.listdir(desk.config)
        check(left == [], f"files in the settings folder: {left}")


run(scenario)
