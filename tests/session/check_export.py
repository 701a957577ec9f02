#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the real program's --export and --apply as a script would, without a
display: each format's bytes, the file written through --output, a recipe
applied to a rendered figure, and the one-line refusals with their exit
status. Nothing is written to the settings or kept for recovery.

Usage: check_export.py PATH-TO-VARDELK FIGURE-FOLDER
"""
import datetime
import json
import os
import re
import subprocess
import sys
import tempfile


def session(version=1):
    series = [{"name": "", "tick": False, "count": 0, "samples": []} for _ in range(7)]
    series[0] = {"name": "A,1", "tick": True, "count": 2, "samples": [[300, 250], [500, 100, 0, 0]]}
    series[2] = {"name": "", "tick": True, "count": 1, "samples": [[100, 400]]}
    return {
        "format": "VARDELK session", "version": version,
        "axes": {
            "x": {"start": [100, 400], "end": [500, 400], "startValue": "0", "endValue": "10",
                  "log": False, "pattern": 3},
            "y": {"start": [100, 400], "end": [100, 100], "startValue": "1", "endValue": "1000",
                  "log": True, "pattern": 0},
        },
        "title": "Fig 1", "mode": "", "currentSeries": 1, "series": series,
    }


def main():
    binary = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as home:
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8",
               "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "XDG_STATE_HOME": os.path.join(home, "state")}
        good = os.path.join(home, "work.vardelk")
        with open(good, "w", encoding="utf-8") as f:
            json.dump(session(), f)
        newer = os.path.join(home, "newer.vardelk")
        with open(newer, "w", encoding="utf-8") as f:
            json.dump(session(version=4), f)

        def run(*args):
            return subprocess.run([binary, *args], env=env, capture_output=True, timeout=30)

        def expect(what, holds):
            if not holds:
                failures.append(what)

        before = datetime.datetime.now().replace(microsecond=0)
        tsv = run("--export", good)
        after = datetime.datetime.now()
        expect("tsv: exit 0", tsv.returncode == 0 and tsv.stderr == b"")
        lines = tsv.stdout.split(b"\r\n")
        title = re.fullmatch(rb"% made by VARDELK \(.*\) ver1\.11  (\d\d/\d\d/\d\d \d\d:\d\d:\d\d) ",
                             lines[0])
        expect("tsv: the title line", title is not None)
        if title:
            stamp = datetime.datetime.strptime(title.group(1).decode(), "%y/%m/%d %H:%M:%S")
            expect("tsv: the date line is the time of the export", before <= stamp <= after)
        expect("tsv: the rest of the table",
               lines[1:] == [b"% Fig 1", b"% \tA,1\t", b"5.00\t31.6227766016838\t0.00\t1\t",
                             b"10.00\t1000\t|\t|\t", b""])

        csv_path = os.path.join(home, "out.csv")
        csv = run("--export", good, "--format", "csv", "--output", csv_path)
        expect("csv: exit 0, nothing on standard output", csv.returncode == 0 and csv.stdout == b"")
        with open(csv_path, "rb") as f:
            expect("csv: the file", f.read() ==
                   b'"A,1 X","A,1 Y",Data 3 X,Data 3 Y\n5.00,31.6227766016838,0.00,1\n10.00,1000,,\n')

        table = json.loads(run("--export", good, "--format=json").stdout)
        expect("json: exact values", table["series"][0]["samples"][0] == [300, 250, 5, 31.62277660168379])

        # With the Perspective window's map in use, its values: X runs 0 to 20
        # over the frame where the two axes have 0 to 10.
        tilted = session()
        tilted["perspective"] = {"use": True, "points": [
            {"at": [100, 400], "x": 0, "y": 1}, {"at": [500, 400], "x": 20, "y": 1},
            {"at": [500, 100], "x": 20, "y": 1000}, {"at": [100, 100], "x": 0, "y": 1000},
            {"at": None, "x": 0, "y": 0}, {"at": None, "x": 0, "y": 0}]}
        tilted_path = os.path.join(home, "tilted.vardelk")
        with open(tilted_path, "w", encoding="utf-8") as f:
            json.dump(tilted, f)
        rows = run("--export", tilted_path, "--format", "csv").stdout.split(b"\n")
        expect("perspective: the csv's X cells are the map's",
               [r.split(b",")[0] for r in rows[1:3]] == [b"10.00", b"20.00"])
        values = json.loads(run("--export", tilted_path, "--format=json").stdout)
        expect("perspective: the json's values are the map's",
               abs(values["series"][0]["samples"][0][2] - 10) < 1e-9 and
               abs(values["series"][0]["samples"][0][3] - 31.62277660168379) < 1e-9)
        tilted["perspective"]["use"] = False
        with open(tilted_path, "w", encoding="utf-8") as f:
            json.dump(tilted, f)
        expect("perspective off: the axes' values",
               run("--export", tilted_path, "--format", "csv").stdout ==
               b'"A,1 X","A,1 Y",Data 3 X,Data 3 Y\n5.00,31.6227766016838,0.00,1\n10.00,1000,,\n')

        # A recipe for the red squares of a rendered figure, calibrated on its frame.
        figures = sys.argv[2]
        corners = [row.split()[1:] for row in open(os.path.join(figures, "marker_extract.truth"))
                   if row.startswith("area ")]
        (left, top), (right, bottom) = [[float(v) for v in c] for c in corners]
        recipe = session()
        recipe["axes"]["x"].update(start=[left, bottom], end=[right, bottom], log=False)
        recipe["axes"]["y"].update(start=[left, bottom], end=[left, top], startValue="0",
                                   endValue="10", log=False)
        recipe["currentSeries"] = 2
        recipe["extraction"] = {"colour": [214, 39, 40], "tolerance": 80, "what": "markers",
                                "likeThisOne": None, "spacing": 10, "gap": 8, "curveStart": None,
                                "limitAreas": [], "excludeAreas": []}
        recipe_path = os.path.join(home, "recipe.vardelk")
        with open(recipe_path, "w", encoding="utf-8") as f:
            json.dump(recipe, f)
        figure = os.path.join(figures, "marker_extract.ppm")
        missing = os.path.join(home, "missing.png")
        applied = run("--apply", recipe_path, missing, figure, "--output-dir", home,
                      "--format", "csv")
        expect("apply: exit 1 for the missing picture", applied.returncode == 1)
        expect("apply: the missing picture named %r" % applied.stderr,
               applied.stderr.decode().startswith("vardelk: %s: " % missing)
               and applied.stderr.count(b"\n") == 1)
        with open(os.path.join(home, "marker_extract.csv"), "rb") as f:
            rows = f.read().split(b"\n")
        expect("apply: the twenty squares in the recipe's series",
               rows[0] == b"Data 2 X,Data 2 Y" and len(rows) == 22 and rows[-1] == b"")
        expect("apply: no file for the missing picture",
               not os.path.exists(os.path.join(home, "missing.csv")))

        for args, status, message in [
            (["--apply", good, figure], 1,
             "vardelk: %s: The session holds no extraction settings: use the Extract window "
             "once and save it.\n" % good),
            (["--apply", recipe_path], 2,
             "vardelk: --apply needs a session file and at least one picture\n"),
            (["--apply", recipe_path, figure, "--output", "x"], 2,
             "vardelk: unknown option --output with --apply\n"),
            (["--export", os.path.join(home, "none.vardelk")], 1,
             "vardelk: %s: No such file or directory.\n" % os.path.join(home, "none.vardelk")),
            (["--export", newer], 1,
             "vardelk: %s: It is of version 4; this program reads versions up to 1.\n" % newer),
            (["--export", good, "--output", os.path.join(home, "no", "t.dat")], 1,
             "vardelk: %s: No such file or directory.\n" % os.path.join(home, "no", "t.dat")),
            (["--export", good, "--format", "xml"], 2,
             "vardelk: --format takes tsv, csv or json, not xml\n"),
        ]:
            result = run(*args)
            expect("%s: exit %d" % (args, status), result.returncode == status)
            expect("%s: the message %r" % (args, result.stderr), result.stderr.decode() == message)
        expect("no settings and no recovery file",
               not os.path.exists(env["XDG_CONFIG_HOME"]) and not os.path.exists(env["XDG_STATE_HOME"]))
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
