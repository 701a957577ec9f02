# SPDX-License-Identifier: MIT
"""Figures with known truth for the image-analysis tests.

A figure is drawn by matplotlib (Agg, anti-aliased) and written as a binary
PPM beside a truth file. Truth positions come from matplotlib's own transform
and are given in the program's picture coordinates: a pixel's centre at whole
numbers, y growing downwards. matplotlib's display coordinates put a pixel's
centre at whole + 0.5 and grow upwards, hence picture_xy().

A truth file has one row per point, "label x y"; the points of one label, in
order, form that label's polyline (a curve, a rectangle's two corners, ...).

Degraded copies (JPEG, a scan) are made by ImageMagick; scan() maps truth
through the same rotation that ImageMagick applies.
"""
import math
import os
import subprocess

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

# Lines are drawn where their data lies, not moved to whole pixels.
matplotlib.rcParams["path.snap"] = False

CONVERT = "/usr/bin/convert"


def new_figure(width, height, dpi=100, frame=(0.1, 0.1, 0.85, 0.82)):
    """A figure of width x height pixels with one axes at `frame` (fractions)."""
    figure = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    axes = figure.add_axes(frame)
    return figure, axes


def px(figure, points):
    """Line width in points for `points` picture pixels at the figure's dpi."""
    return points * 72.0 / figure.dpi


def picture_xy(figure, axes, xs, ys):
    """Data positions -> picture positions (pixel centres at whole numbers, y down)."""
    display = axes.transData.transform(np.column_stack([xs, ys]))
    height = figure.get_figheight() * figure.dpi
    return display[:, 0] - 0.5, height - display[:, 1] - 0.5


def axes_rect(figure, axes):
    """The axes' frame in picture positions: (left, top, right, bottom)."""
    x0, y0, x1, y1 = axes.get_window_extent().extents
    height = figure.get_figheight() * figure.dpi
    return x0 - 0.5, height - y1 - 0.5, x1 - 0.5, height - y0 - 0.5


def write_ppm(path, rgb):
    # The sets of figures render side by side into one folder: whichever
    # writes first makes it.
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rgb = np.ascontiguousarray(rgb[:, :, :3], dtype=np.uint8)
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (rgb.shape[1], rgb.shape[0]))
        f.write(rgb.tobytes())


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    return np.frombuffer(fields[4][: width * height * 3], np.uint8).reshape(height, width, 3)


def save(figure, out_dir, name, truth):
    """Renders `figure` to out_dir/name.ppm and writes truth {label: (xs, ys)}."""
    figure.canvas.draw()
    rgb = np.asarray(figure.canvas.buffer_rgba())
    write_ppm(os.path.join(out_dir, name + ".ppm"), rgb)
    plt.close(figure)
    write_truth(os.path.join(out_dir, name + ".truth"), truth)


def write_truth(path, truth):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        for label, (xs, ys) in truth.items():
            for x, y in zip(xs, ys):
                f.write("%s %.5f %.5f\n" % (label, x, y))


def read_truth(path):
    truth = {}
    with open(path) as f:
        for row in f:
            label, x, y = row.split()
            truth.setdefault(label, ([], []))
            truth[label][0].append(float(x))
            truth[label][1].append(float(y))
    return {k: (np.array(v[0]), np.array(v[1])) for k, v in truth.items()}


def _convert(args):
    subprocess.run([CONVERT] + args, check=True)


def jpeg(out_dir, name, quality, copy):
    """out_dir/copy.ppm: name.ppm through a JPEG of `quality`; truth unchanged."""
    source = os.path.join(out_dir, name)
    temporary = os.path.join(out_dir, copy + ".jpg")
    _convert([source + ".ppm", "-quality", str(quality), temporary])
    _convert([temporary, os.path.join(out_dir, copy + ".ppm")])
    os.remove(temporary)
    write_truth(os.path.join(out_dir, copy + ".truth"), read_truth(source + ".truth"))


def scan(out_dir, name, copy, degrees=2.0, blur=0.7, noise=0.35, seed=5):
    """out_dir/copy.ppm: name.ppm rotated by `degrees` clockwise about its
    centre, blurred (Gaussian sigma `blur` px) and with noise, as a scanner
    gives it; truth rotated the same way."""
    source = os.path.join(out_dir, name)
    _convert([source + ".ppm", "-background", "white", "-virtual-pixel", "white",
              "-distort", "SRT", str(degrees), "-gaussian-blur", "0x%g" % blur,
              "-seed", str(seed), "-attenuate", str(noise), "+noise", "Gaussian",
              os.path.join(out_dir, copy + ".ppm")])
    height, width = read_ppm(source + ".ppm").shape[:2]
    # ImageMagick rotates about the picture's centre in coordinates where a
    # pixel's centre is at whole + 0.5; a positive angle turns clockwise with
    # y down.
    cx, cy = width / 2.0 - 0.5, height / 2.0 - 0.5
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    rotated = {}
    for label, (xs, ys) in read_truth(source + ".truth").items():
        dx, dy = xs - cx, ys - cy
        rotated[label] = (cx + c * dx - s * dy, cy + s * dx + c * dy)
    write_truth(os.path.join(out_dir, copy + ".truth"), rotated)
