# SPDX-License-Identifier: MIT
"""Renders the marker figures of the marker tests into the folder given as
the first argument. Markers are drawn as patches at exact positions (point
markers would sit on whole pixels); each truth label "shape:size:series" holds
the centres of the markers of that shape, size in pixels and series, where a
plotting tool puts the data point: a triangle's at the middle of its bounding
box. Other labels: "bar" (a solid block), "frame" (a point on the frame's
edge), "area" (the frame's corners)."""
import math
import os
import random
import sys

import matplotlib
from matplotlib.patches import Circle, Polygon, Rectangle
from matplotlib.transforms import IdentityTransform
import numpy as np

import figure_kit as kit

SHAPES = ["circle", "open_circle", "square", "diamond", "plus", "cross", "triangle_up",
          "triangle_down"]
BLUE, RED, GREEN = "#1f77b4", "#d62728", "#2ca02c"


def shape_patch(shape, x, y, size, colour):
    """A patch of `shape`, `size` pixels across, whose data point is at
    display position (x, y)."""
    h = size / 2
    # Agg would snap rectilinear outlines to whole pixels and lose their position.
    kw = dict(transform=IdentityTransform(), antialiased=True, snap=False)
    if shape == "circle":
        return Circle((x, y), h, facecolor=colour, linewidth=0, **kw)
    if shape == "open_circle":
        pen = 1.2  # pixels
        return Circle((x, y), h - pen / 2, facecolor="none", edgecolor=colour,
                      linewidth=pen * 72 / 100, **kw)
    if shape == "square":
        pts = [(-h, -h), (h, -h), (h, h), (-h, h)]
    elif shape == "diamond":
        pts = [(0, -h), (h, 0), (0, h), (-h, 0)]
    elif shape in ("plus", "cross"):
        t = max(1.0, size / 5) / 2
        pts = [(-t, -h), (t, -h), (t, -t), (h, -t), (h, t), (t, t), (t, h), (-t, h), (-t, t),
               (-h, t), (-h, -t), (-t, -t)]
        if shape == "cross":
            # Turned by 45 degrees and shrunk so that its arms span `size` too.
            c = math.sqrt(0.5)
            pts = [((px - py) * c, (px + py) * c) for px, py in pts]
    elif shape == "triangle_up":  # display y grows upward
        pts = [(0, h), (-h, -h), (h, -h)]
    elif shape == "triangle_down":
        pts = [(0, -h), (-h, h), (h, h)]
    else:
        raise ValueError(shape)
    return Polygon([(x + px, y + py) for px, py in pts], closed=True, facecolor=colour,
                   linewidth=0, **kw)


class Truth:
    """Truth labels of markers, from display positions."""

    def __init__(self, figure):
        self.height = figure.get_figheight() * figure.dpi
        self.labels = {}

    def add(self, label, dx, dy):
        # Display positions put a pixel's centre at whole + 0.5, y upward.
        xs, ys = self.labels.setdefault(label, ([], []))
        xs.append(dx - 0.5)
        ys.append(self.height - dy - 0.5)

    def result(self):
        return {k: (np.array(v[0]), np.array(v[1])) for k, v in self.labels.items()}


def shapes_figure(out_dir):
    """Every shape at every size 4..15 px, twice, at random fractional
    positions, blue on white."""
    rng = random.Random(18)
    figure = kit.plt.figure(figsize=(9, 5.6), dpi=100)
    truth = Truth(figure)
    for si, shape in enumerate(SHAPES):
        for size in range(4, 16):
            for k in range(2):
                dx = 30 + (size - 4) * 70 + k * 32 + rng.random()
                dy = truth.height - (30 + si * 65) - rng.random()
                figure.add_artist(shape_patch(shape, dx, dy, size, BLUE))
                truth.add(f"{shape}:{size}:0", dx, dy)
    kit.save(figure, out_dir, "marker_shapes", truth.result())


def plot_figure(out_dir):
    """A real plot: frame, ticks, labels, a light grey grid, two series of
    markers with lines through them, a legend inside the frame, a solid bar
    below the frame."""
    rng = random.Random(19)
    figure, axes = kit.new_figure(800, 600)
    axes.set_xlim(0, 10)
    axes.set_ylim(-1.5, 1.5)
    axes.grid(True, color="#d8d8d8", linewidth=kit.px(figure, 1))
    axes.set_axisbelow(True)
    axes.set_xlabel("time (s)")
    axes.set_ylabel("amplitude")
    truth = Truth(figure)
    xs = np.linspace(0.4, 9.6, 24) + [rng.uniform(-0.05, 0.05) for _ in range(24)]
    series = [(RED, "circle", 8, np.sin(xs)), (GREEN, "square", 7, 0.6 * np.cos(xs) - 0.4)]
    for s, (colour, shape, size, ys) in enumerate(series):
        axes.plot(xs, ys, color=colour, linewidth=kit.px(figure, 1), zorder=2)
        for x, y in zip(xs, ys):
            dx, dy = axes.transData.transform((x, y))
            patch = shape_patch(shape, dx, dy, size, colour)
            patch.set_zorder(3)
            figure.add_artist(patch)
            truth.add(f"{shape}:{size}:{s}", dx, dy)
    axes.legend(loc="upper right", handles=[
        matplotlib.lines.Line2D([], [], color=c, marker="o" if sh == "circle" else "s",
                                markersize=6, label=f"series {i + 1}")
        for i, (c, sh, _, _) in enumerate(series)])
    figure.add_artist(Rectangle((10, 8), 40, 26, facecolor=RED, linewidth=0,
                                transform=IdentityTransform()))
    truth.add("bar", 30, 21)
    truth.add("frame", *axes.transAxes.transform((0, 0.5)))
    left, top, right, bottom = kit.axes_rect(figure, axes)
    truth.labels["area"] = ([left, right], [top, bottom])
    kit.save(figure, out_dir, "marker_plot", truth.result())


def extract_figure(out_dir):
    """Three series on a black frame with a grid of the first series' own
    colour and a legend inside the frame: blue circles (three pairs of them
    overlapping), red squares, black diamonds. Truth "area" holds the frame's
    corners."""
    rng = random.Random(20)
    figure, axes = kit.new_figure(800, 600)
    axes.set_xlim(0, 10)
    axes.set_ylim(0, 10)
    axes.grid(True, color=BLUE, linewidth=kit.px(figure, 1))
    axes.set_axisbelow(True)
    series = [(BLUE, "circle", 9, 40), (RED, "square", 8, 20), ("#000000", "diamond", 10, 15)]
    legend = axes.legend(loc="upper right", handles=[
        matplotlib.lines.Line2D([], [], color=c, linestyle="none", markersize=7,
                                marker={"circle": "o", "square": "s", "diamond": "D"}[sh],
                                label=f"series {i + 1}")
        for i, (c, sh, _, _) in enumerate(series)])
    figure.canvas.draw()
    lx0, ly0, lx1, ly1 = legend.get_window_extent().extents
    x0, y0, x1, y1 = axes.get_window_extent().extents
    truth = Truth(figure)
    placed = []

    def free(x, y, apart):
        if lx0 - 12 < x < lx1 + 12 and ly0 - 12 < y < ly1 + 12:
            return False
        return all(math.hypot(x - px, y - py) >= apart for px, py in placed)

    def place(colour, shape, size, s, x, y):
        patch = shape_patch(shape, x, y, size, colour)
        patch.set_zorder(3)
        figure.add_artist(patch)
        placed.append((x, y))
        truth.add(f"{shape}:{size}:{s}", x, y)

    for s, (colour, shape, size, count) in enumerate(series):
        n = 0
        while n < count:
            x, y = rng.uniform(x0 + 14, x1 - 14), rng.uniform(y0 + 14, y1 - 14)
            if free(x, y, 22):
                place(colour, shape, size, s, x, y)
                n += 1
    # Pairs of circles that overlap, their centres 7 pixels apart.
    n = 0
    while n < 3:
        x, y = rng.uniform(x0 + 20, x1 - 20), rng.uniform(y0 + 20, y1 - 20)
        angle = rng.uniform(0, math.pi)
        x2, y2 = x + 7 * math.cos(angle), y + 7 * math.sin(angle)
        if free(x, y, 26) and free(x2, y2, 26):
            place(BLUE, "circle", 9, 0, x, y)
            place(BLUE, "circle", 9, 0, x2, y2)
            n += 1
    left, top, right, bottom = kit.axes_rect(figure, axes)
    truth.labels["area"] = ([left, right], [top, bottom])
    kit.save(figure, out_dir, "marker_extract", truth.result())


def line_plot_figure(out_dir):
    """Marker and line plots of every shape at 4, 8 and 15 px: one series a
    shape and size, its line (1 px, the markers' colour) through five
    markers, on a light grey grid inside the frame. Truth "area" holds the
    frame's corners."""
    rng = random.Random(21)
    # Sizes whole in inches: a height of 4.6 in renders as 459 rows, not 460.
    figure, axes = kit.new_figure(600, 450, frame=(0.03, 0.03, 0.94, 0.94))
    axes.set_xlim(0, 1)
    axes.set_ylim(0, 1)
    axes.grid(True, color="#d8d8d8", linewidth=kit.px(figure, 1))
    axes.set_axisbelow(True)
    axes.set_xticklabels([])
    axes.set_yticklabels([])
    figure.canvas.draw()
    x0, y0, x1, y1 = axes.get_window_extent().extents
    truth = Truth(figure)
    shapes = ["circle", "open_circle", "square", "diamond", "plus", "cross", "triangle_up"]
    for si, shape in enumerate(shapes):
        for ci, size in enumerate((4, 8, 15)):
            left = x0 + 24 + ci * (x1 - x0 - 30) / 3
            top = y1 - 34 - si * (y1 - y0 - 40) / len(shapes)
            xs = [left + k * 38 + rng.random() for k in range(5)]
            ys = [top - 14 * ((k % 2) + 0.3 * rng.random()) for k in range(5)]
            figure.add_artist(matplotlib.lines.Line2D(xs, ys, color=BLUE, linewidth=kit.px(figure, 1),
                                                      transform=IdentityTransform(), zorder=2))
            for x, y in zip(xs, ys):
                patch = shape_patch(shape, x, y, size, BLUE)
                patch.set_zorder(3)
                figure.add_artist(patch)
                truth.add(f"{shape}:{size}:0", x, y)
    left, top, right, bottom = kit.axes_rect(figure, axes)
    truth.labels["area"] = ([left, right], [top, bottom])
    kit.save(figure, out_dir, "marker_lines", truth.result())


def rows_figure(out_dir):
    """Black markers side by side in rows, less than their size apart (so
    that they sit as close as a word's letters, on one baseline), on a black
    frame with a legend of the same black inside it: circles of 8 px, squares
    of 7 px and diamonds of 10 px, a row each. Truth "area" holds the frame's
    corners."""
    rng = random.Random(21)
    figure, axes = kit.new_figure(500, 360)
    axes.set_xlim(0, 10)
    axes.set_ylim(0, 10)
    rows = [("circle", 8, 12), ("square", 7, 11), ("diamond", 10, 14)]
    axes.legend(loc="upper right", handles=[
        matplotlib.lines.Line2D([], [], color="#000000", linestyle="none", markersize=7,
                                marker={"circle": "o", "square": "s", "diamond": "D"}[sh],
                                label=f"series {i + 1}")
        for i, (sh, _, _) in enumerate(rows)])
    figure.canvas.draw()
    x0, y0, x1, y1 = axes.get_window_extent().extents
    truth = Truth(figure)
    for s, (shape, size, step) in enumerate(rows):
        x, y = x0 + 30 + rng.uniform(0, 1), y0 + 40 + 50 * s + rng.uniform(0, 1)
        for i in range(8):
            patch = shape_patch(shape, x + i * step, y, size, "#000000")
            patch.set_zorder(3)
            figure.add_artist(patch)
            truth.add(f"{shape}:{size}:{s}", x + i * step, y)
    left, top, right, bottom = kit.axes_rect(figure, axes)
    truth.labels["area"] = ([left, right], [top, bottom])
    kit.save(figure, out_dir, "marker_rows", truth.result())


if __name__ == "__main__":
    out = sys.argv[1]
    # The figure sets render side by side; whichever starts first makes the folder.
    os.makedirs(out, exist_ok=True)
    shapes_figure(out)
    plot_figure(out)
    kit.jpeg(out, "marker_plot", 60, "marker_plot_q60")
    kit.scan(out, "marker_plot", "marker_plot_scan")
    for quality in (40, 60, 75):
        kit.jpeg(out, "marker_shapes", quality, f"marker_shapes_q{quality}")
    kit.scan(out, "marker_shapes", "marker_shapes_scan")
    extract_figure(out)
    kit.jpeg(out, "marker_extract", 60, "marker_extract_q60")
    kit.scan(out, "marker_extract", "marker_extract_scan")
    line_plot_figure(out)
    kit.jpeg(out, "marker_lines", 60, "marker_lines_q60")
    kit.scan(out, "marker_lines", "marker_lines_scan")
    rows_figure(out)
    kit.jpeg(out, "marker_rows", 60, "marker_rows_q60")
    kit.scan(out, "marker_rows", "marker_rows_scan")
