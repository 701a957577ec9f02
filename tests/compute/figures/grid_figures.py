# SPDX-License-Identifier: MIT
"""Renders the grid figures of the calibration grid tests into the folder
given as the first argument: a plot with a linear X axis from 0 to 10 and a
logarithmic Y axis from 1 to 10000, its grid drawn at every tick, and a
scanned copy of it. The truth names each grid line by its axis and value
("gridx_4", "gridy_100", from one side of the frame to the other) and the
grid crossings a user would take as reference points ("x0y1", "x8y1",
"x0y1000")."""
import os
import sys

import numpy as np

import figure_kit as kit


def grid_figure(out_dir, name):
    figure, axes = kit.new_figure(800, 600)
    axes.set_xlim(0, 10)
    axes.set_ylim(1, 1e4)
    axes.set_yscale("log")
    axes.set_xticks([0, 2, 4, 6, 8, 10])
    axes.set_yticks([1, 10, 100, 1000, 10000])
    axes.grid(True, color="#b0b0b0", linewidth=kit.px(figure, 1.0))
    axes.plot(np.linspace(0, 10, 50), np.exp(np.linspace(0, 8, 50)), color="#1f4fbf")
    figure.canvas.draw()
    truth = {}
    for v in (0, 2, 4, 6, 8, 10):
        truth["gridx_%d" % v] = kit.picture_xy(figure, axes, np.array([v, v]),
                                               np.array([1, 1e4]))
    for v in (1, 10, 100, 1000, 10000):
        truth["gridy_%d" % v] = kit.picture_xy(figure, axes, np.array([0, 10]),
                                               np.array([v, v]))
    for x, y in ((0, 1), (8, 1), (0, 1000)):
        truth["x%dy%d" % (x, y)] = kit.picture_xy(figure, axes, np.array([x]), np.array([y]))
    kit.save(figure, out_dir, name, truth)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    grid_figure(out_dir, "grid_linear_log")
    kit.scan(out_dir, "grid_linear_log", "grid_linear_log_scan")


if __name__ == "__main__":
    main()
