"""The About box and the read-me viewer under a window manager (openbox in an Xvfb
of each test's own): where their frames stand, which title-bar buttons the
windows ask for, and the key that closes the viewer.

ctest runs each test method as a test of its own (e2e_<name>), like tst_e2e.py.
"""

import re
import sys
import tempfile
import unittest

from desktop import Desktop, wait_until
from program import ProgramFolder

MAIN_TITLE = "VexlorKit"
ABOUT_TITLE = "About VexlorKit..."
VIEWER_TITLE = "VexlorKit Read Me"
SCREEN = (1024, 768)  # Xvfb's, with nothing on it that takes a part away
SETTLE_SECONDS = 5  # for a window to take its final place once it shows

# The Motif hints a window sets (_MOTIF_WM_HINTS: flags, functions, decorations).
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x08, 0x10
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


class SecondaryWindows(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory(prefix="vexlorkit-e2e-"))
        self.desktop = self.enterContext(Desktop(self.folder))
        self.program = ProgramFolder(self.folder)

    def outer(self, window):
        """The window's frame, title bar included: left, top, width and height."""
        left, top, width, height = self.desktop.geometry(window)
        frame_left, frame_right, frame_top, frame_bottom = self.desktop.frame(window)
        return (left - frame_left, top - frame_top, width + frame_left + frame_right, height + frame_top + frame_bottom)

    def assert_settles(self, window, wanted, what):
        """The window's outer rectangle comes to satisfy wanted, and stays so."""
        try:
            wait_until(lambda: wanted(self.outer(window)), what, SETTLE_SECONDS)
        except AssertionError:
            self.fail(f"{what}: the frame stands at {self.outer(window)}")
        self.assertTrue(wanted(self.outer(window)), what)

    def assert_centred(self, window):
        def centred(outer):
            left, top, width, height = outer
            return abs(2 * left + width - SCREEN[0]) <= 2 and abs(2 * top + height - SCREEN[1]) <= 2

        self.assert_settles(window, centred, "the About box centred on the screen by its frame")

    def assert_buttons(self, window, minimize):
        """The window asks for no maximize button, and for minimize only if minimize."""
        hints = self.desktop.run("xprop", "-id", str(window), "_MOTIF_WM_HINTS").split("=")[-1]
        _, functions, decorations = (int(value, 0) for value in hints.split(",")[:3])
        self.assertFalse(functions & MWM_FUNC_MAXIMIZE or decorations & MWM_DECOR_MAXIMIZE, hints)
        self.assertEqual(bool(functions & MWM_FUNC_MINIMIZE), minimize, hints)
        self.assertEqual(bool(decorations & MWM_DECOR_MINIMIZE), minimize, hints)
        # openbox takes the hints for what the window may do.
        actions = self.desktop.run("xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS")
        self.assertNotIn("MAXIMIZE", actions)

    def test_about_box_is_centred_by_its_frame_and_offers_no_maximize(self):
        process = self.program.start(self.desktop)
        # The first run shows it before the main window, whose frame is not known yet.
        about = self.desktop.wait_for_window(ABOUT_TITLE, process.pid)
        self.assert_centred(about)
        self.assert_buttons(about, minimize=False)
        self.desktop.activate(about)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(about, ABOUT_TITLE, process.pid)

        window = self.desktop.wait_for_window(MAIN_TITLE, process.pid)
        self.assert_buttons(window, minimize=True)
        # Its size is fixed: the least size the window system is given is the most.
        hints = self.desktop.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
        least = re.search(r"minimum size: (\d+) by (\d+)", hints)
        most = re.search(r"maximum size: (\d+) by (\d+)", hints)
        self.assertTrue(least and most, hints)
        self.assertEqual(least.groups(), most.groups(), hints)
        # "About..." sits alone at the right end of the button strip.
        left, top, width, height = self.desktop.geometry(window)
        self.desktop.click(left + width - 40, top + height - 18)
        about = self.desktop.wait_for_window(ABOUT_TITLE, process.pid)
        self.assert_centred(about)
        self.desktop.activate(about)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(about, ABOUT_TITLE, process.pid)

    def test_read_me_viewer_keeps_its_outer_size_and_closes_on_escape(self):
        self.program.write_ini(f"[VexlorKit]\ncwd={self.program.path}\nPage=6\n")
        process = self.program.start(self.desktop)
        window = self.desktop.wait_for_window(MAIN_TITLE, process.pid)
        self.desktop.activate(window)
        # The focus starts on the upper "Full Window" button of the Read Me page.
        self.desktop.key("Return")
        viewer = self.desktop.wait_for_window(VIEWER_TITLE, process.pid)
        # openbox gives a resizable window a taller frame than the fixed main window.
        self.assert_settles(viewer, lambda outer: outer == (109, 90, 643, 435), "the viewer at 109, 90, 643 by 435")

        self.desktop.activate(viewer)
        # Escape closes it, as it closes every other box.
        self.desktop.close_window(viewer, VIEWER_TITLE, process.pid, lambda: self.desktop.key("Escape"))
        self.desktop.close_window(window, MAIN_TITLE, process.pid)


if __name__ == "__main__":
    sys.exit(unittest.main())
