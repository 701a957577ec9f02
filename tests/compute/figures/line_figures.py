# SPDX-License-Identifier: MIT
"""Renders the line figures of the line tests into the folder given as the
first argument: curves to trace (labels "curve", "seed", "area") and lines
with crossings to snap to (labels "crossing", "line*", "area")."""
import os
import sys

import numpy as np

import figure_kit as kit

BLUE, RED, GREY = "#1f4fbf", "#d62728", "#808080"


def area_truth(figure, axes):
    left, top, right, bottom = kit.axes_rect(figure, axes)
    return np.array([left, right]), np.array([top, bottom])


def curve_figure(out_dir, name, xs, ys, width_px, style="-", colour=BLUE, dpi=100,
                 size=(800, 600), grid=None, extra=(), legend=False, seed_at=0.3,
                 limits=None):
    figure, axes = kit.new_figure(size[0], size[1], dpi)
    if grid is not None:
        axes.grid(True, color=grid[0], linewidth=kit.px(figure, grid[1]))
        axes.set_axisbelow(True)
    for exs, eys, ecolour, ewidth in extra:
        axes.plot(exs, eys, color=ecolour, linewidth=kit.px(figure, ewidth), label="other")
    axes.plot(xs, ys, style, color=colour, linewidth=kit.px(figure, width_px), label="curve")
    if limits:
        axes.set_xlim(*limits[0])
        axes.set_ylim(*limits[1])
    if legend:
        axes.legend(loc="upper right")
    figure.canvas.draw()
    cx, cy = kit.picture_xy(figure, axes, xs, ys)
    seed = int(seed_at * (len(xs) - 1))
    truth = {
        "curve": (cx, cy),
        "seed": (cx[seed:seed + 1], cy[seed:seed + 1]),
        "area": area_truth(figure, axes),
    }
    if grid is not None:
        # Each grid line from one side of the frame to the other.
        (x0, x1), (y0, y1) = axes.get_xlim(), axes.get_ylim()
        ends = [((v, v), (y0, y1)) for v in axes.get_xticks() if x0 <= v <= x1]
        ends += [((x0, x1), (v, v)) for v in axes.get_yticks() if y0 <= v <= y1]
        for k, (gx, gy) in enumerate(ends):
            truth["grid%d" % k] = kit.picture_xy(figure, axes, np.array(gx), np.array(gy))
    kit.save(figure, out_dir, name, truth)


def shallow_line(xs, ys, at, degrees, xlim, ylim, size=(800, 600)):
    """A straight line through the curve (xs, ys) at x = `at`, `degrees` off
    the curve's direction there as drawn (the axes of curve_figure at `size`
    with limits `xlim`, `ylim`)."""
    sx = 0.85 * size[0] / (xlim[1] - xlim[0])
    sy = 0.82 * size[1] / (ylim[1] - ylim[0])
    y0 = np.interp(at, xs, ys)
    slope = np.interp(at, xs, np.gradient(ys, xs))
    angle = np.arctan(slope * sy / sx) - np.radians(degrees)
    line_x = np.array([xlim[0], xlim[1]])
    return line_x, y0 + (line_x - at) * np.tan(angle) * sx / sy


def crossings_figure(out_dir, name, dpi=100, size=(800, 600)):
    """An axis with ticks through it and ticks on one side, and a frame
    corner, drawn as plain lines at exact positions."""
    figure, axes = kit.new_figure(size[0], size[1], dpi, frame=(0.0, 0.0, 1.0, 1.0))
    axes.set_axis_off()
    axes.set_xlim(-1, 11)
    axes.set_ylim(-1, 8)
    axis_width, tick_width = kit.px(figure, 1.5), kit.px(figure, 1.0)
    truth = {}
    # A frame corner at (0.13, 0.37): the x axis and the y axis meeting.
    x0, y0 = 0.13, 0.37
    axes.plot([x0, 10.2, ], [y0, y0], color="black", linewidth=axis_width, solid_capstyle="butt")
    axes.plot([x0, x0], [y0, 7.1], color="black", linewidth=axis_width, solid_capstyle="butt")
    points = [(x0, y0)]
    # Ticks through the x axis, and ticks standing on the y axis.
    for k in range(1, 10):
        x = k + 0.037 * k
        axes.plot([x, x], [y0 - 0.15, y0 + 0.15], color="black", linewidth=tick_width)
        points.append((x, y0))
    for k in range(1, 7):
        y = y0 + k + 0.041 * k
        axes.plot([x0, x0 + 0.14], [y, y], color="black", linewidth=tick_width)
        points.append((x0, y))
    # A free line, for snapping across a line where no crossing is near.
    line_x = np.array([2.0, 9.5])
    line_y = np.array([2.0, 6.3])
    axes.plot(line_x, line_y, color="#3050a0", linewidth=kit.px(figure, 2.0))
    figure.canvas.draw()
    px, py = kit.picture_xy(figure, axes, np.array([p[0] for p in points]),
                            np.array([p[1] for p in points]))
    truth["crossing"] = (px, py)
    truth["line"] = kit.picture_xy(figure, axes, line_x, line_y)
    truth["axis"] = kit.picture_xy(figure, axes, np.array([x0, 10.2]), np.array([y0, y0]))
    kit.save(figure, out_dir, name, truth)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    t = np.linspace(0.0, 10.0, 2000)
    wave = 0.35 * t + 0.9 * np.sin(t * 1.3) + 0.2 * np.sin(t * 3.1)
    grid = ("#d0d0d0", 1.0)
    for width in (1, 2, 3):
        curve_figure(out_dir, "curve_w%d" % width, t, wave, width, grid=grid)
    # Crossings: a curve of another colour and a straight line of the same.
    curve_figure(out_dir, "crossings", t, wave, 1.5, grid=grid, legend=True, seed_at=0.15,
                 extra=[(t, 4.0 - 0.5 * t + 0.6 * np.cos(t * 1.7), RED, 1.5),
                        (t, 0.42 * t - 0.4, BLUE, 1.5)])
    # A straight line of the same colour crossing the curve at 35 degrees.
    shallow_x, shallow_y = shallow_line(t, wave, 6.0, 35.0, (0.0, 10.0), (-1.0, 5.0))
    curve_figure(out_dir, "shallow_crossing", t, wave, 1.5, grid=grid, seed_at=0.3,
                 extra=[(shallow_x, shallow_y, BLUE, 1.5)], limits=((0, 10), (-1, 5)))
    # Loops: an ellipse (closed) and a hysteresis loop, each drawn as one path.
    a = np.linspace(0.0, 2.0 * np.pi, 3000)
    curve_figure(out_dir, "ellipse", 5 + 3.7 * np.cos(a + 0.3), 2 + 1.6 * np.sin(a), 1.5,
                 grid=grid, limits=((0, 10), (-0.5, 4.5)))
    h = np.linspace(-1.0, 1.0, 1500)
    up, down = np.tanh((h - 0.25) * 4.0), np.tanh((h + 0.25) * 4.0)
    loop_x = np.concatenate([h, h[::-1]])
    loop_y = np.concatenate([up, down[::-1]])
    curve_figure(out_dir, "hysteresis", loop_x, loop_y, 1.5, grid=grid, seed_at=0.2,
                 limits=((-1.2, 1.2), (-1.3, 1.3)))
    curve_figure(out_dir, "dashed", t, wave, 1.5, style="--", grid=grid)
    curve_figure(out_dir, "dotted", t, wave, 2.0, style=":", grid=grid)
    # A grey curve on a grid of the same grey.
    curve_figure(out_dir, "grey_grid", t, wave, 1.5, colour=GREY, grid=(GREY, 1.0))
    kit.jpeg(out_dir, "curve_w2", 60, "curve_w2_jpeg60")
    kit.jpeg(out_dir, "crossings", 60, "crossings_jpeg60")
    curve_figure(out_dir, "curve_150dpi", t, wave, 2.0, dpi=150, size=(1200, 900), grid=grid)
    kit.scan(out_dir, "curve_150dpi", "curve_scan")
    for suffix in (".ppm", ".truth"):
        os.remove(os.path.join(out_dir, "curve_150dpi" + suffix))
    crossings_figure(out_dir, "ticks")
    kit.jpeg(out_dir, "ticks", 60, "ticks_jpeg60")
    crossings_figure(out_dir, "ticks_150dpi", dpi=150, size=(1200, 900))
    kit.scan(out_dir, "ticks_150dpi", "ticks_scan")
    for suffix in (".ppm", ".truth"):
        os.remove(os.path.join(out_dir, "ticks_150dpi" + suffix))


if __name__ == "__main__":
    main()
