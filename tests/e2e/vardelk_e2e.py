# SPDX-License-Identifier: MIT
"""Drives the installed vardelk binary on a private X server, as a user would.

Each scenario opens a `Desktop`: its own Xvfb on a display number the server
picks itself (-displayfd), its own temporary home with XDG_CONFIG_HOME for the
settings file, and nothing of the calling environment's Qt variables. Input
goes through the X server only (xdotool moves, clicks and keys), the clipboard
through xclip, pictures of the screen through ImageMagick's `import`.

There is no window manager: windows do not activate by themselves and nobody
answers _NET_CLOSE_WINDOW, so a close request is sent the way a window manager
sends it, as a WM_PROTOCOLS / WM_DELETE_WINDOW client message (python-xlib).
With VARDELK_E2E_WM=openbox (CTest's "wm" label) the same scenario runs once
more under that window manager, which frames, places and focuses the windows
as on a user's desktop. Window origins come from XTranslateCoordinates either
way: xdotool reports a framed client's origin off by the frame.

Every wait polls a condition with a bound; nothing relies on a fixed sleep.
"""

import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

MAIN_TITLE = "Graphic to X-Y data converter ver 1.11"
SCREEN = (1280, 1024)

# Controls of the main window: (left, top, width, height) in pixels of its
# client area. The series rows lie inside the group box at (832, 272).
CONTROLS = {
    "picture": (0, 0, 825, 609),
    "clipboard": (832, 8, 129, 33),
    "bmp": (832, 40, 129, 33),
    "xaxis": (832, 80, 57, 33),
    "xmin": (888, 80, 73, 33),
    "xmax": (888, 112, 73, 33),
    "xlog": (832, 112, 49, 26),
    "xlabel": (856, 144, 105, 25),
    "yaxis": (832, 176, 57, 33),
    "ymin": (888, 176, 73, 33),
    "ymax": (888, 208, 73, 33),
    "ylog": (832, 208, 49, 26),
    "ylabel": (856, 240, 105, 25),
    "start": (832, 496, 129, 41),
    "undo": (832, 536, 65, 33),
    "redo": (896, 536, 65, 33),
    "save": (832, 568, 129, 41),
    "end": (832, 608, 129, 41),
    "header": (96, 616, 649, 33),
    "name": (152, 648, 593, 33),
}
for _r in range(7):
    CONTROLS[f"series{_r + 1}"] = (832 + 8, 272 + 24 + 24 * _r, 33, 25)
    CONTROLS[f"save{_r + 1}"] = (832 + 48, 272 + 24 + 24 * _r, 57, 25)

BLUE = (0, 0, 255)
RED = (255, 0, 0)


class E2EFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


def wait_until(probe, what, timeout=10.0, interval=0.03):
    """Calls probe() until it returns a true value, which is returned.

    Raises E2EFailure naming `what` when `timeout` seconds pass first.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EFailure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------- pictures


def write_bmp(path, width, height, pixel):
    """Writes a 24-bit BMP; pixel(x, y) gives (r, g, b) with y from the top."""
    row_size = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        rows.append(bytes(row))
    write_bmp_rows(path, width, height, rows)


def write_bmp_rows(path, width, height, rows):
    """Writes a 24-bit BMP from its rows as stored: bottom row first, each
    in blue, green, red order and padded to a multiple of 4 bytes."""
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(path, width, height, pixel):
    """Writes an 8-bit RGB PNG; pixel(x, y) gives (r, g, b)."""
    raw = b"".join(
        b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)
    )

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


def graph_paper(width, height, ink=(0, 0, 0), paper=(255, 255, 255)):
    """A plain test graph: a frame of axes 40 pixels in from the left and bottom."""

    def pixel(x, y):
        on_axis = (x == 40 and y <= height - 40) or (y == height - 40 and x >= 40)
        return ink if on_axis else paper

    return pixel


class Screenshot:
    """The whole screen as RGB bytes, taken with `import -window root`."""

    def __init__(self, env, path=None, size=SCREEN):
        self.width, self.height = size
        out = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30, check=True)
        self.data = out.stdout
        check(len(self.data) == self.width * self.height * 3,
              f"screenshot has {len(self.data)} bytes, not {self.width}x{self.height}x3")
        if path:
            subprocess.run(["import", "-window", "root", path], env=env, timeout=30, check=True)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def region(self, x0, y0, x1, y1):
        """The RGB bytes of the rectangle [x0, x1) x [y0, y1), row by row."""
        return b"".join(self.data[(y * self.width + x0) * 3:(y * self.width + x1) * 3]
                        for y in range(y0, y1))

    def circle_quarters(self, colour, x, y):
        """Pixels of exactly `colour` on a ring of radius 3 to 5.5 around (x, y),
        counted in each quarter: a mark of radius 4 puts some in all four."""
        quarters = [0, 0, 0, 0]
        for dx in range(-6, 7):
            for dy in range(-6, 7):
                if 9 <= dx * dx + dy * dy <= 30 and self.pixel(x + dx, y + dy) == colour:
                    quarters[(dx > 0) * 2 + (dy > 0)] += 1
        return quarters

    def has_circle(self, colour, x, y):
        return min(self.circle_quarters(colour, x, y)) > 0

    def count(self, colour, x0, y0, x1, y1):
        """Pixels of exactly `colour` in the rectangle [x0, x1) x [y0, y1)."""
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.pixel(x, y) == colour)


# ---------------------------------------------------------------- X server


class BackgroundProcess:
    """A server the scenario starts (self.process), with its log at self.log_path."""

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def first_line(self, read_end, program, what):
        """The first line that the server writes to the pipe `read_end` once
        it is ready (its display number, its address), within 20 s; closes
        the pipe."""
        line = b""
        deadline = time.monotonic() + 20
        try:
            while not line.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
                check(ready, f"{program} did not report {what} within 20 s")
                piece = os.read(read_end, 256)
                check(piece, f"{program} ended before it was ready: {self.log()}")
                line += piece
        finally:
            os.close(read_end)
        return line.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)


class XServer(BackgroundProcess):
    def __init__(self, workdir, env, size):
        read_end, write_end = os.pipe()
        self.log_path = os.path.join(workdir, "xvfb.log")
        # -r: no key repeats. A key whose release comes late (xdotool held up
        # on a busy machine) would otherwise type its character again and again.
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{size[0]}x{size[1]}x24", "-dpi", "96", "-nolisten", "tcp", "-noreset",
                 "-r"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env)
        os.close(write_end)
        self.display = ":" + self.first_line(read_end, "Xvfb", "a display number")


class WindowManager(BackgroundProcess):
    """A window manager on the X server: running and managing once the
    constructor returns, that is once it owns the WM_S0 selection and has
    announced itself on the root window (_NET_SUPPORTING_WM_CHECK)."""

    def __init__(self, program, workdir, env):
        from Xlib import display
        self.log_path = os.path.join(workdir, f"{program}.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([program, "--sm-disable"], stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=log, env=env)
        d = display.Display(env["DISPLAY"])
        try:
            selection = d.intern_atom("WM_S0")
            check_atom = d.intern_atom("_NET_SUPPORTING_WM_CHECK")

            def managing():
                check(self.process.poll() is None, f"{program} ended: {self.log()}")
                return (d.get_selection_owner(selection) != 0 and
                        d.screen().root.get_full_property(check_atom, 0) is not None)

            wait_until(managing, f"{program} to manage the screen", 20)
        finally:
            d.close()


class SessionBus(BackgroundProcess):
    """A D-Bus session bus of the desktop's own with the accessibility bus
    behind it (at-spi-bus-launcher), as a desktop with a screen reader has;
    `address` is the session bus's."""

    def __init__(self, workdir, env):
        read_end, write_end = os.pipe()
        self.log_path = os.path.join(workdir, "dbus.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nosyslog",
                 f"--print-address={write_end}"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env)
        os.close(write_end)
        self.address = self.first_line(read_end, "dbus-daemon", "its address")
        with open(self.log_path, "ab") as log:
            self.launcher = subprocess.Popen(
                ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                env=dict(env, DBUS_SESSION_BUS_ADDRESS=self.address))

    def stop(self):
        if self.launcher.poll() is None:
            self.launcher.terminate()
            self.launcher.wait(10)
        super().stop()


class ScreenReader:
    """The controls of the programs on the desktop as a screen reader finds
    them through the accessibility bus (AT-SPI over D-Bus): by accessible
    name, with their place on the screen, their text and their state."""

    ACCESSIBLE = "org.a11y.atspi.Accessible"
    ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")

    def __init__(self, address):
        import dbus
        self.dbus = dbus
        session = dbus.bus.BusConnection(address)
        bus = session.get_object("org.a11y.Bus", "/org/a11y/bus")
        self.bus = dbus.bus.BusConnection(bus.GetAddress(dbus_interface="org.a11y.Bus"))

    def _call(self, node, method, interface, *args):
        return getattr(self.bus.get_object(*node), method)(*args, dbus_interface=interface)

    def _children(self, node):
        return [(str(n), str(p)) for n, p in self._call(node, "GetChildren", self.ACCESSIBLE)]

    def _name(self, node):
        return str(self._call(node, "Get", "org.freedesktop.DBus.Properties",
                              self.ACCESSIBLE, "Name"))

    def find(self, window, name):
        """The control named `name` inside the top-level window named
        `window`, or None while there is none."""
        def below(node, inside):
            for child in self._children(node):
                own = self._name(child)
                if inside and own == name:
                    return child
                found = below(child, inside or own == window)
                if found:
                    return found
            return None
        try:
            return below(self.ROOT, False)
        except self.dbus.exceptions.DBusException:
            return None  # a program still building its tree

    def wait(self, window, name, timeout=10):
        return wait_until(lambda: self.find(window, name),
                          f'the control "{name}" of the window "{window}"', timeout)

    def extents(self, node):
        """(x, y, width, height) of a control on the screen."""
        return tuple(int(v) for v in self._call(node, "GetExtents", "org.a11y.atspi.Component",
                                                self.dbus.UInt32(0)))

    def centre(self, node):
        x, y, w, h = self.extents(node)
        return x + w // 2, y + h // 2

    def description(self, window, name):
        """The accessible description of the control `name` of `window`, or
        None while it cannot be read (the control not there yet)."""
        node = self.find(window, name)
        try:
            return node and str(self._call(node, "Get", "org.freedesktop.DBus.Properties",
                                           self.ACCESSIBLE, "Description"))
        except self.dbus.exceptions.DBusException:
            return None

    def enabled(self, node):
        """Whether the control takes input (the AT-SPI state "enabled")."""
        low = self._call(node, "GetState", self.ACCESSIBLE)[0]
        return bool(int(low) & (1 << 8))


# ---------------------------------------------------------------- desktop


class Desktop:
    """A private X server with a temporary home; a context manager.

    On an exception inside the `with` block it keeps a screenshot, the window
    list and the logs (see keep_artifacts) and prints where.
    """

    def __init__(self, name, binary=None, screen=SCREEN, screen_reader=False):
        self.screen_size = screen
        self.screen_reader = screen_reader
        self.window_manager = os.environ.get("VARDELK_E2E_WM") or None
        self.name = f"{name}-{self.window_manager}" if self.window_manager else name
        self.binary = binary or sys.argv[1]
        check(os.access(self.binary, os.X_OK), f"no program at {self.binary}")
        self.dir = tempfile.mkdtemp(prefix=f"vardelk-e2e-{self.name}-")
        self.home = os.path.join(self.dir, "home")
        self.config = os.path.join(self.dir, "config")
        runtime = os.path.join(self.dir, "runtime")
        for d in (self.home, self.config, runtime):
            os.makedirs(d, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "LC_", "LANG", "DISPLAY", "WAYLAND"))}
        env.update(HOME=self.home, XDG_CONFIG_HOME=self.config, XDG_RUNTIME_DIR=runtime,
                   LANG="C.UTF-8", TZ="UTC", QT_QPA_PLATFORM="xcb")
        self.env = env
        self.apps = []
        self.server = None
        self.manager = None
        self.session_bus = None
        self.reader = None

    def __enter__(self):
        self.server = XServer(self.dir, self.env, self.screen_size)
        self.env["DISPLAY"] = self.server.display
        try:
            if self.window_manager:
                self.manager = WindowManager(self.window_manager, self.dir, self.env)
            if self.screen_reader:
                # The programs started here show their controls on the
                # accessibility bus, as with a screen reader running.
                self.session_bus = SessionBus(self.dir, self.env)
                self.env.update(DBUS_SESSION_BUS_ADDRESS=self.session_bus.address,
                                QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
                self.reader = ScreenReader(self.session_bus.address)
        except BaseException:
            for service in (self.session_bus, self.manager, self.server):
                if service:
                    service.stop()
            raise
        return self

    def __exit__(self, kind, value, tb):
        target = self.keep_artifacts() if kind is not None else None
        for app in self.apps:
            app.kill()
        if self.session_bus:
            self.session_bus.stop()
        if self.manager:
            self.manager.stop()
        # xclip serves the clipboard from the background until the server goes.
        self.server.stop()
        if target != self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def keep_artifacts(self):
        """Keeps what shows a failure: a screenshot, the window list and the
        logs, in $VARDELK_E2E_ARTIFACTS/<name>, or else in the temporary
        directory, which then stays. Returns the folder."""
        where = os.environ.get("VARDELK_E2E_ARTIFACTS")
        target = os.path.join(where, self.name) if where else self.dir
        if where:
            shutil.rmtree(target, ignore_errors=True)
        os.makedirs(target, exist_ok=True)
        try:
            Screenshot(self.env, os.path.join(target, "screen.png"), self.screen_size)
            tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, timeout=10,
                                  capture_output=True, text=True).stdout
            with open(os.path.join(target, "windows.txt"), "w") as f:
                f.write(tree)
        except Exception as e:  # the failure itself matters more than its pictures
            print(f"could not take the failure screenshot: {e}", file=sys.stderr)
        if where:
            logs = [app.log_path for app in self.apps] + [self.server.log_path]
            for log in logs + ([self.manager.log_path] if self.manager else []):
                shutil.copy(log, target)
        for app in self.apps:
            print(f"--- program output ---\n{app.output()}", file=sys.stderr)
        print(f"e2e artifacts of {self.name}: {target}", file=sys.stderr)
        return target

    # -- programs and windows

    def start(self, *args, cwd=None, wait=True, size=(972, 690)):
        """Starts the program; waits for its main window unless `wait` is false,
        and checks that its client area is `size` unless that is None."""
        app = App(self, args, cwd or self.home)
        self.apps.append(app)
        if wait:
            app.wait_for_main_window(size=size)
        return app

    def start_on_graph(self, name, width, height):
        """Writes graph paper of `width` x `height` as the BMP file `name`, starts
        the program with it on the command line and waits until it is shown."""
        picture = graph_paper(width, height)
        path = self.path(name)
        write_bmp(path, width, height, picture)
        app = self.start(path)
        app.wait_picture(width, height, picture)
        return app

    def answer(self, window, key, title):
        """Answers a dialog with a key and waits until it has gone."""
        self.focus(window)
        self.key(key)
        self.wait_no_window(title)

    def run(self, *cmd, input=None, timeout=20, check_rc=True):
        done = subprocess.run(cmd, env=self.env, input=input, capture_output=True, timeout=timeout)
        if check_rc and done.returncode != 0:
            raise E2EFailure(f"{' '.join(cmd)} failed ({done.returncode}): "
                             f"{done.stderr.decode(errors='replace')}")
        return done

    def xdotool(self, *args):
        return self.run("xdotool", *map(str, args)).stdout.decode()

    def windows(self, title):
        """Ids of the visible windows whose title is exactly `title`."""
        for _ in range(20):
            done = self.run("xdotool", "search", "--onlyvisible", "--name",
                            "^" + re.escape(title) + "$", check_rc=False)
            # A window destroyed while xdotool reads it ends the search with an
            # X error and no answer: that says nothing about the windows, so ask again.
            if b"X Error" not in done.stderr:
                return [int(w) for w in done.stdout.split()]
        raise E2EFailure(f"xdotool search keeps failing: {done.stderr.decode(errors='replace')}")

    def wait_window(self, title, timeout=10):
        ids = wait_until(lambda: self.windows(title), f'a window titled "{title}"', timeout)
        check(len(ids) == 1, f'{len(ids)} windows titled "{title}"')
        return ids[0]

    def wait_new_window(self, title, known, timeout=10):
        """Waits for a window titled `title` whose id is not among `known`."""
        ids = wait_until(lambda: [w for w in self.windows(title) if w not in known],
                         f'a new window titled "{title}"', timeout)
        check(len(ids) == 1, f'{len(ids)} new windows titled "{title}"')
        return ids[0]

    def wait_no_window(self, title, timeout=10):
        wait_until(lambda: not self.windows(title), f'the window "{title}" to close', timeout)

    def x_display(self):
        """A python-xlib connection to the server; a context manager."""
        from contextlib import closing
        from Xlib import display
        return closing(display.Display(self.env["DISPLAY"]))

    def geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        with self.x_display() as d:
            w = d.create_resource_object("window", window)
            size = w.get_geometry()
            origin = d.screen().root.translate_coords(w, 0, 0)
            return origin.x, origin.y, size.width, size.height

    def frame_geometry(self, window):
        """(x, y, width, height) of a window with the frame the window manager
        gives it (_NET_FRAME_EXTENTS); the client's own without one."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.window_property(window, "_NET_FRAME_EXTENTS") or (0,) * 4
        return x - left, y - top, width + left + right, height + top + bottom

    def window_property(self, window, name):
        """The values of a 32-bit window property, or None when it is not set."""
        from Xlib import X
        with self.x_display() as d:
            w = d.create_resource_object("window", window)
            prop = w.get_full_property(d.intern_atom(name), X.AnyPropertyType)
            return list(prop.value) if prop is not None else None

    def window_atoms(self, window, name):
        """The names of the atoms in a window property; empty when it is not set."""
        atoms = self.window_property(window, name) or []
        with self.x_display() as d:
            return {d.get_atom_name(a) for a in atoms}

    def allowed_actions(self, window):
        """What the window manager lets the user do with a window
        (_NET_WM_ALLOWED_ACTIONS without its prefix: "MAXIMIZE_HORZ", "CLOSE")."""
        return {a.removeprefix("_NET_WM_ACTION_")
                for a in self.window_atoms(window, "_NET_WM_ALLOWED_ACTIONS")}

    def focus(self, window):
        """Gives the keyboard to a window, as a window manager would on a click."""
        self.xdotool("windowfocus", "--sync", window)

    def wait_keyboard(self, window, timeout=10):
        """Waits until a freshly shown window has the keyboard, so that no key
        typed for it goes to the window below while it is still settling."""
        def focused():
            self.focus(window)
            return self.xdotool("getwindowfocus").strip() == str(window)
        wait_until(focused, f"the keyboard in window {window}", timeout)

    def close_request(self, window):
        """Asks a window to close, the way a window manager's close box does."""
        from Xlib import X, display, protocol
        d = display.Display(self.env["DISPLAY"])
        try:
            w = d.create_resource_object("window", window)
            protocols = d.intern_atom("WM_PROTOCOLS")
            delete = d.intern_atom("WM_DELETE_WINDOW")
            check(delete in (w.get_wm_protocols() or []),
                  "the window does not take WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=w, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            w.send_event(event, event_mask=X.NoEventMask)
            d.sync()
        finally:
            d.close()

    def drop(self, window, x, y, offers, timeout=10, stall=False):
        """Drags `offers` ({mime type: bytes}, at most three types) from a
        program of the test's own onto `window` and drops it at the screen
        position (x, y), speaking XDND version 5 as a file manager does: enter,
        position, the target's status, drop, the target's request for the data
        (served from the XdndSelection), finished. Returns whether the target
        accepted the drop. With `stall`, the source stops answering once it has
        dropped: the drop is sent, nothing more is served, and the source's
        open connection is returned (close it to end the source)."""
        from Xlib import X, Xatom, display, protocol
        check(0 < len(offers) <= 3, "XdndEnter carries one to three types")
        d = display.Display(self.env["DISPLAY"])
        stalled = False
        try:
            atom = d.intern_atom
            source = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
            target = d.create_resource_object("window", window)
            types = {atom(mime): data for mime, data in offers.items()}
            source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)
            check(d.get_selection_owner(atom("XdndSelection")) == source,
                  "the test's drag source does not own XdndSelection")

            def send(kind, data):
                event = protocol.event.ClientMessage(window=target, client_type=atom(kind),
                                                     data=(32, data))
                target.send_event(event, event_mask=X.NoEventMask)
                d.flush()

            # Data larger than one part goes in parts (INCR), as X clients
            # send large selections: each part once the requestor deleted
            # the one before, an empty part at the end.
            part = 64 * 1024
            transfers = {}  # (requestor, property): (target, data still to send)

            def answer(kind):
                """Serves data requests until a client message `kind` arrives."""
                deadline = time.monotonic() + timeout
                while time.monotonic() < deadline:
                    if not d.pending_events():
                        select.select([d.fileno()], [], [], 0.05)
                        continue
                    e = d.next_event()
                    if e.type == X.ClientMessage and e.client_type == atom(kind):
                        return e.data[1]
                    if e.type == X.PropertyNotify and e.state == X.PropertyDelete:
                        key = (e.window.id, e.atom)
                        if key in transfers:
                            target_type, rest = transfers[key]
                            e.window.change_property(e.atom, target_type, 8, rest[:part])
                            if rest:
                                transfers[key] = (target_type, rest[part:])
                            else:
                                del transfers[key]
                            d.flush()
                    if e.type == X.SelectionRequest:
                        served = e.target in types and e.property != X.NONE
                        if served and len(types[e.target]) > part:
                            e.requestor.change_attributes(event_mask=X.PropertyChangeMask)
                            e.requestor.change_property(e.property, atom("INCR"), 32,
                                                        [len(types[e.target])])
                            transfers[(e.requestor.id, e.property)] = (e.target, types[e.target])
                        elif served:
                            e.requestor.change_property(e.property, e.target, 8, types[e.target])
                        elif e.target == atom("TARGETS") and e.property != X.NONE:
                            e.requestor.change_property(e.property, Xatom.ATOM, 32, list(types))
                            served = True
                        notify = protocol.event.SelectionNotify(
                            time=e.time, requestor=e.requestor, selection=e.selection,
                            target=e.target, property=e.property if served else X.NONE)
                        e.requestor.send_event(notify)
                        d.flush()
                raise E2EFailure(f"no {kind} from the drop target within {timeout:g} s")

            type_atoms = list(types) + [X.NONE] * (3 - len(types))
            send("XdndEnter", [source.id, 5 << 24] + type_atoms)
            copy = atom("XdndActionCopy")
            send("XdndPosition", [source.id, 0, (x << 16) | y, X.CurrentTime, copy])
            accepted = answer("XdndStatus")[1] & 1
            if not accepted:
                send("XdndLeave", [source.id, 0, 0, 0, 0])
                return False
            send("XdndDrop", [source.id, 0, X.CurrentTime, 0, 0])
            if stall:
                stalled = True
                return d
            return bool(answer("XdndFinished")[1] & 1)
        finally:
            if not stalled:
                d.close()

    # -- input

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def key(self, *keys):
        self.xdotool("key", "--delay", 20, *keys)

    def type(self, text):
        self.bind_keys(text)
        self.xdotool("type", "--delay", 10, "--", text)

    def bind_keys(self, text):
        """Gives each character of `text` that the keyboard map lacks ("é") a
        key of its own, for good. xdotool binds such a character to a spare
        key for the moment of the key press only; a program that reads the
        map after that (a busy one, on a loaded machine) gets a key without
        a character and drops it."""
        non_ascii = [c for c in dict.fromkeys(text) if ord(c) >= 0x80]
        if not non_ascii:
            return
        with self.x_display() as d:
            first = d.display.info.min_keycode
            keymap = d.get_keyboard_mapping(first, d.display.info.max_keycode - first + 1)
            bound = {sym for syms in keymap for sym in syms}
            spare = [first + i for i, syms in enumerate(keymap) if not any(syms)]
            for char in non_ascii:
                # Latin-1 keysyms are the code points; the others are 0x1000000 above them.
                sym = ord(char) if ord(char) < 0x100 else 0x1000000 + ord(char)
                if sym not in bound:
                    check(spare, f"no spare key left for {char!r}")
                    d.change_keyboard_mapping(spare.pop(0), [(sym, sym)])
                    bound.add(sym)
            d.sync()

    # -- what the user sees and gets

    def screenshot(self, path=None):
        return Screenshot(self.env, path, self.screen_size)

    def clipboard_text(self):
        """The clipboard's text as bytes, or None while nothing offers text."""
        done = self.run("xclip", "-o", "-selection", "clipboard", check_rc=False, timeout=10)
        return done.stdout if done.returncode == 0 else None

    def wait_clipboard(self, probe, what, timeout=10):
        return wait_until(lambda: (lambda t: t if t is not None and probe(t) else None)(
            self.clipboard_text()), what, timeout)

    def put_clipboard_file(self, path, mime):
        """Offers a file on the clipboard as `mime`; xclip serves it from the background."""
        subprocess.run(["xclip", "-selection", "clipboard", "-t", mime, "-i", path], env=self.env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10, check=True)
        wait_until(lambda: mime.encode() in self.run(
            "xclip", "-o", "-selection", "clipboard", "-t", "TARGETS", check_rc=False).stdout,
            f"the clipboard to offer {mime}")

    def put_clipboard_text(self, data):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=data, env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10,
                       check=True)
        wait_until(lambda: self.clipboard_text() == data, "xclip to own the clipboard")

    def settings_path(self):
        return os.path.join(self.config, "vardelk", "win.ini")

    def window_geometry_path(self):
        """The file in which the program keeps its main window's size and place."""
        return os.path.join(self.config, "vardelk", "main-window.ini")

    def settings(self):
        """The keys of section VARDELK of the settings file in their order, as texts."""
        with open(self.settings_path(), encoding="utf-8") as f:
            text = f.read()
        section = None
        values = {}
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
            elif section == "VARDELK" and "=" in line:
                key, value = line.split("=", 1)
                values[key] = value
        return values

    def path(self, *parts):
        return os.path.join(self.dir, *parts)


class App:
    """One run of the program under a Desktop."""

    def __init__(self, desktop, args, cwd):
        self.desk = desktop
        self.log_path = desktop.path(f"vardelk-{len(desktop.apps)}.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([desktop.binary, *args], cwd=cwd, env=desktop.env,
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.window = None
        self.origin = (0, 0)

    def output(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def wait_for_main_window(self, timeout=20, size=(972, 690)):
        def shown():
            check(self.process.poll() is None,
                  f"vardelk ended ({self.process.returncode}) before its window showed: "
                  f"{self.output()}")
            return self.desk.windows(MAIN_TITLE)

        ids = wait_until(shown, "the main window", timeout)
        check(len(ids) == 1, f"{len(ids)} main windows")
        self.window = ids[0]
        x, y, w, h = self.desk.geometry(self.window)
        check(size is None or (w, h) == size, f"main window is {w}x{h}, not {size}")
        self.origin = (x, y)
        # The first paint follows the map; wait until the window shows its controls.
        wait_until(lambda: self.desk.screenshot().pixel(*self.screen(850, 620)) != (0, 0, 0),
                   "the main window to be painted")

    def screen(self, x, y):
        """Screen position of a point of the main window's client area."""
        return self.origin[0] + x, self.origin[1] + y

    def control_centre(self, name):
        left, top, width, height = CONTROLS[name]
        return left + width // 2, top + height // 2

    def click(self, name, button=1):
        self.desk.click(*self.screen(*self.control_centre(name)), button)

    def click_tick(self, name):
        """Clicks the square of a check box (a few pixels in from its left edge)."""
        left, top, _, height = CONTROLS[name]
        self.desk.click(*self.screen(left + 7, top + height // 2))

    def control_image(self, name):
        """What a control shows, as RGB bytes."""
        left, top, width, height = CONTROLS[name]
        x0, y0 = self.screen(left, top)
        return self.desk.screenshot().region(x0, y0, x0 + width, y0 + height)

    def picture_area(self):
        """What the picture area shows, as RGB bytes."""
        x0, y0 = self.screen(0, 0)
        return self.desk.screenshot().region(x0, y0, x0 + 825, y0 + 609)

    def quiet_picture_area(self):
        """What the picture area shows once the passing messages over it (the
        zoom, a sampled series' count) have gone: they last two seconds."""
        time.sleep(2.3)
        return self.picture_area()

    def click_picture(self, x, y, button=1):
        self.desk.click(*self.screen(x, y), button)

    def move_picture(self, x, y):
        self.desk.move(*self.screen(x, y))

    def set_text(self, name, text):
        """Replaces the text of a box: click into it, select all, type."""
        self.click(name)
        self.desk.key("ctrl+a")
        self.desk.type(text)

    def calibrate(self, cal, ticks=True):
        """Types the axis values, ticks the log boxes (unless `ticks` is false:
        the caller has ticked them), clicks the reference points."""
        self.set_text("xmin", repr(cal.x_values[0]))
        self.set_text("xmax", repr(cal.x_values[1]))
        self.set_text("ymin", repr(cal.y_values[0]))
        self.set_text("ymax", repr(cal.y_values[1]))
        if cal.x_log and ticks:
            self.click_tick("xlog")
        if cal.y_log and ticks:
            self.click_tick("ylog")
        self.click("xaxis")
        for p in cal.x_points:
            self.click_picture(*p)
        self.click("yaxis")
        for p in cal.y_points:
            self.click_picture(*p)

    def sample(self, *points):
        """Clicks the points one after the other (samples while sampling is on)."""
        for p in points:
            self.click_picture(*p)

    def wait_picture(self, width, height, pixel, what="the loaded picture"):
        """Waits until the picture area shows exactly the given picture at its top left."""
        expected = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))

        def shown():
            shot = self.desk.screenshot()
            x0, y0 = self.screen(0, 0)
            return shot.region(x0, y0, x0 + width, y0 + height) == expected

        wait_until(shown, what)

    def wait_marks(self, colour, shown=(), hidden=(), what="the marks", timeout=10.0):
        """Waits until circles of `colour` are drawn at the picture points
        `shown` and at none of the points `hidden`."""

        def drawn():
            shot = self.desk.screenshot()
            return (all(shot.has_circle(colour, *self.screen(*p)) for p in shown) and
                    not any(shot.has_circle(colour, *self.screen(*p)) for p in hidden))

        wait_until(drawn, what, timeout)

    def open_preview(self):
        """Presses "S&ave" and waits for the preview; returns its window."""
        self.click("save")
        return self.desk.wait_window("Preview")

    def output_to_clipboard(self):
        """"S&ave", then "&Clipboard" in the preview; returns the clipboard's
        text with the UTC seconds before and after."""
        self.desk.put_clipboard_text(b"")
        before = time.time()
        preview = self.open_preview()
        self.desk.answer(preview, "alt+c", "Preview")
        text = self.desk.wait_clipboard(lambda t: t.startswith(b"% made by"),
                                        "the output table on the clipboard")
        return text, before, time.time()

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=10):
        wait_until(lambda: not self.alive(), "vardelk to end", timeout)
        return self.process.returncode

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.wait(10)


# ---------------------------------------------------------------- expected values


def axis_parameter(a, b, p):
    dx, dy = b[0] - a[0], b[1] - a[1]
    return (dx * (p[0] - a[0]) + dy * (p[1] - a[1])) / (dx * dx + dy * dy)


def axis_value(a, b, low, high, log, p):
    import math
    t = axis_parameter(a, b, p)
    if log:
        return math.exp(math.log(low) + t * math.log(high / low))
    return low + (high - low) * t


PATTERNS = ["", "0.0000", "0.000", "0.00", "0.0", "0",
            "0.0000E-0", "0.000E-0", "0.00E-0", "0.0E-0", "0E-0"]


def format_value(value, index):
    """The text of a value under one of the fixed-point or exponent patterns."""
    pattern = PATTERNS[index]
    check(pattern, "the general pattern is not computed here")
    decimals = len(pattern.split(".")[1].split("E")[0]) if "." in pattern else 0
    if "E" not in pattern:
        return f"{value:.{decimals}f}"
    mantissa, exponent = f"{value:.{decimals}e}".split("e")
    return f"{mantissa}E{int(exponent)}"


TITLE_LINE = re.compile(rb"% made by VARDELK \(VARDELK developers\) ver1\.11  "
                        rb"(\d\d)/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d) \r\n")


def check_title_line(text, before, after):
    """Checks the title line of an output table and its time against the UTC
    seconds `before` and `after` the table was made; returns the rest."""
    m = TITLE_LINE.match(text)
    check(m, f"title line not as expected: {text[:120]!r}")
    stamp = time.strftime("%y/%m/%d %H:%M:%S", time.gmtime(before))
    made = "{}/{}/{} {}:{}:{}".format(*(g.decode() for g in m.groups()))
    allowed = {time.strftime("%y/%m/%d %H:%M:%S", time.gmtime(t))
               for t in range(int(before), int(after) + 1)}
    check(made in allowed, f"title time {made} is outside {stamp} .. {max(allowed)}")
    return text[m.end():]


class Calibration:
    """Two clicked points and two typed values per axis, as the user gave them."""

    def __init__(self, x_points, x_values, y_points, y_values, x_log=False, y_log=False):
        self.x_points, self.x_values, self.x_log = x_points, x_values, x_log
        self.y_points, self.y_values, self.y_log = y_points, y_values, y_log

    def values(self, p):
        return (axis_value(*self.x_points, *self.x_values, self.x_log, p),
                axis_value(*self.y_points, *self.y_values, self.y_log, p))


def expected_table(calibration, series, x_form, y_form, header=""):
    """The output table after the title line, as bytes.

    `series` lists the ticked series in order, each as (name, [sample points]).
    """
    lines = []
    if header:
        lines.append("% " + header)
    names = "".join(f"\t{name}\t" for name, _ in series if name)
    if names:
        lines.append("% " + names)
    for r in range(max((len(points) for _, points in series), default=0)):
        row = ""
        for _, points in series:
            if r < len(points):
                x, y = calibration.values(points[r])
                row += f"{format_value(x, x_form)}\t{format_value(y, y_form)}\t"
            else:
                row += "|\t|\t"
        lines.append(row)
    return "".join(line + "\r\n" for line in lines).encode()


def check_equal(actual, expected, what):
    if actual != expected:
        raise E2EFailure(f"{what} differs:\n expected {expected!r}\n actual   {actual!r}")


def run(scenario):
    """Runs a scenario function; prints a one-line verdict and sets the exit code."""
    try:
        scenario()
    except E2EFailure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
    print("passed")


# Keep Ctrl+C from leaving Xvfb behind: the Desktop's __exit__ stops it.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
