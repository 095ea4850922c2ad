"""VexlorKit started as a user starts it, in an X server with a window manager,
and driven with keys and clicks: the first run, launching the emulator (the
stand-in), typed text kept at closing (also when a signal ends the program, when
signals come while a failed save asks what to do, and when the display is lost), a
launch that fails, an emulator that stops at once, the program's icon on its
windows, set-ups made and switched with the keys, the keyboard alone, and a game
played from a folder added on the Games page.

ctest runs each test method as a test of its own (e2e_<name>), with the paths of
the built program and the stand-in in VEXLORKIT_PROGRAM and VEXLOR_STANDIN.
"""

import glob
import os
import re
import shutil
import signal
import sys
import tempfile
import time
import unittest

from desktop import CLOSE_AGAIN_SECONDS, WAIT_SECONDS, Desktop, wait_until
from program import STANDIN, ProgramFolder, setting_keys, wait_for_exit, wait_for_standin_report

MAIN_TITLE = "VexlorKit"
ABOUT_TITLE = "About VexlorKit..."
EARLY_STOP_TITLE = "Vexlor Stopped"
# An emulator that ends this soon after its start, and not well, is reported.
EARLY_STOP_SECONDS = 5
ICON_SIZES = [(size, size) for size in (16, 24, 32, 48, 64, 128, 256)]
SECTION_ORDER = ["Vexlor", "VexlorKit"]
WINDOW_KEYS = ["cwd", "Left", "Top", "Page"]
TYPED_PATH = "/opt/vexlor/bin/vexlor"


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory(prefix="vexlorkit-e2e-"))
        self.desktop = self.enterContext(Desktop(self.folder))
        self.program = ProgramFolder(self.folder)
        self.games = os.path.join(self.folder, "games")
        os.mkdir(self.games)

    def start(self, **standin):
        return self.program.start(self.desktop, **standin)

    def start_to_main_window(self, **standin):
        """Starts the program, waits for its main window and gives it the focus."""
        process = self.start(**standin)
        window = self.desktop.wait_for_window(MAIN_TITLE, process.pid)
        self.desktop.activate(window)
        return process, window

    def close_and_wait(self, process, window, request=None):
        """Closes the window, by default as the window manager asks it to, and waits
        for the program to end well."""
        self.desktop.close_window(window, MAIN_TITLE, process.pid, request)
        self.assertEqual(wait_for_exit(process), 0)

    def write_launch_settings(self, vexlor_path):
        """Settings that launch vexlor_path in the games folder, with the volume at 12."""
        self.program.write_ini(
            "[Vexlor]\n"
            f"VexlorPath={vexlor_path}\n"
            f"StartupDirectory={self.games}/\n"
            "Volume=12\n"
            "[VexlorKit]\n"
            f"cwd={self.program.path}\n"
        )

    def assert_standin_launched(self):
        report = wait_for_standin_report(self.program.report_path)
        responses = glob.glob(os.path.join(self.folder, "tmp", "m2b*.tmp"))
        self.assertEqual(len(responses), 1, responses)
        self.assertEqual(report["arg"], [STANDIN.encode(), b"@" + responses[0].encode()])
        self.assertEqual(report["cwd"], [self.games.encode()])
        with open(responses[0], "rb") as file:
            self.assertEqual(report.get("response"), [file.read()])
        self.assertIn(b"\r\n-volume 12\r\n", report["response"][0])

    def test_first_run_shows_the_about_box_then_saves_every_setting(self):
        process = self.start()
        about = self.desktop.wait_for_window(ABOUT_TITLE, process.pid)
        self.assertEqual(self.desktop.windows(MAIN_TITLE, process.pid), [])

        self.desktop.activate(about)
        self.desktop.key("Return")
        self.desktop.wait_until_gone(about, ABOUT_TITLE, process.pid)
        window = self.desktop.wait_for_window(MAIN_TITLE, process.pid)
        self.close_and_wait(process, window)

        sections = self.program.ini_sections()
        self.assertEqual([name for name, _ in sections], SECTION_ORDER)
        self.assertEqual(list(sections[0][1]), setting_keys())
        self.assertEqual(list(sections[1][1]), WINDOW_KEYS)
        self.assertEqual(sections[1][1]["cwd"], self.program.path)
        self.assertEqual(sections[1][1]["Page"], "0")

        # The next start goes straight to the main window, where the last one was.
        process, window = self.start_to_main_window()
        self.assertEqual(self.desktop.windows(ABOUT_TITLE, process.pid), [])
        self.close_and_wait(process, window)
        self.assertEqual(dict(self.program.ini_sections())["VexlorKit"], sections[1][1])

    def test_launch_button_starts_the_emulator(self):
        self.write_launch_settings(STANDIN)
        process, window = self.start_to_main_window()
        # "Launch Vexlor" is the first button of the strip along the window's foot.
        left, top, _, height = self.desktop.geometry(window)
        self.desktop.click(left + 30, top + height - 18)
        self.assert_standin_launched()
        self.close_and_wait(process, window)

    def test_enter_right_after_start_up_launches(self):
        self.write_launch_settings(STANDIN)
        process, window = self.start_to_main_window()
        self.desktop.key("Return")
        self.assert_standin_launched()
        self.close_and_wait(process, window)

    def type_path_then_close(self, close):
        self.program.write_ini(f"[VexlorKit]\ncwd={self.program.path}\nPage=0\n")
        process, window = self.start_to_main_window()
        # The focus starts on the first field of the Paths page, the emulator's path.
        self.desktop.key("ctrl+a")
        self.desktop.type("/opt/vexlor/bin/vexlor")
        self.close_and_wait(process, window, lambda: close(process, window))
        self.assertEqual(self.program.ini_value("Vexlor", "VexlorPath"), "/opt/vexlor/bin/vexlor")

    def test_typed_text_is_saved_when_alt_f4_closes(self):
        # The window keeps the focus: a lost key is simply pressed again.
        self.type_path_then_close(lambda process, window: self.desktop.key("alt+F4"))

    def test_typed_text_is_saved_when_a_signal_ends_the_session(self):
        def terminate(process, window):
            # Copied back, the path shows that the window has taken every key;
            # a signal overtakes keys still on their way. One signal is enough.
            if process.returncode is None and not getattr(terminate, "sent", False):
                self.desktop.key("ctrl+a", "ctrl+c")
                wait_until(
                    lambda: self.desktop.clipboard() == "/opt/vexlor/bin/vexlor", "the typed path on the clipboard"
                )
                os.kill(process.pid, signal.SIGTERM)
                terminate.sent = True

        self.type_path_then_close(terminate)

    def test_every_window_carries_the_program_icon(self):
        def wait_for_icon(window):
            # The icon follows the first window's first picture; until then the
            # window has Qt's own, of 48 by 48 pixels.
            wait_until(lambda: self.desktop.icon_sizes(window) == ICON_SIZES, f"an icon of the sizes {ICON_SIZES}")

        process = self.start()
        about = self.desktop.wait_for_window(ABOUT_TITLE, process.pid)
        wait_for_icon(about)
        self.desktop.activate(about)
        self.desktop.key("Return")
        window = self.desktop.wait_for_window(MAIN_TITLE, process.pid)
        wait_for_icon(window)
        self.close_and_wait(process, window)

    def test_typed_text_is_saved_when_the_close_box_closes(self):
        # Where the close box stands is measured once, before the first click.
        close_box = []

        def click_close_box(process, window):
            if not close_box:
                # The close box is the rightmost button of openbox's title bar.
                left, top, width, _ = self.desktop.geometry(window)
                _, right_frame, title_bar, _ = self.desktop.frame(window)
                close_box.append((left + width + right_frame - title_bar // 2, top - title_bar // 2))
            self.desktop.click(*close_box[0])

        self.type_path_then_close(click_close_box)

    def type_path_until_taken(self):
        """Types the emulator's path on the Paths page, and waits until the window has
        taken every key: copied back, the path shows it. It stays uncommitted, as the
        focus stays in its field, where the window starts."""
        self.desktop.key("ctrl+a")
        self.desktop.type(TYPED_PATH)
        self.desktop.key("ctrl+a", "ctrl+c")
        wait_until(lambda: self.desktop.clipboard() == TYPED_PATH, "the typed path on the clipboard")

    def start_until_a_failed_save_asks(self):
        """The window on a settings file in a folder of its own, a path typed, then the
        folder removed and the window closed: the save fails and the box that offers
        Retry and Discard shows. Gives the program and the settings file's folder."""
        settings = os.path.join(self.folder, "settings")
        os.mkdir(settings)
        ini = os.path.join(settings, "adventure.ini")
        with open(ini, "w", encoding="utf-8") as file:
            file.write(f"[VexlorKit]\ncwd={self.program.path}\nPage=0\n")
        process = self.program.start(self.desktop, "--settings", ini)
        window = self.desktop.wait_for_window(MAIN_TITLE, process.pid)
        self.desktop.activate(window)
        self.type_path_until_taken()
        shutil.rmtree(settings)
        self.desktop.close_window(window, MAIN_TITLE, process.pid)
        self.desktop.wait_for_window(MAIN_TITLE, process.pid)
        return process, settings

    def test_signals_while_a_failed_save_asks_keep_the_settings_in_a_rescue_copy(self):
        process, settings = self.start_until_a_failed_save_asks()
        # A logout: the session manager's signal, and another as it waits.
        os.kill(process.pid, signal.SIGTERM)
        time.sleep(0.2)
        os.kill(process.pid, signal.SIGTERM)
        self.assertEqual(wait_for_exit(process), 3)
        self.assertFalse(os.path.exists(settings))
        rescues = glob.glob(os.path.join(self.folder, "home", ".local", "state", "VexlorKit", "VexlorKit-rescued-*"))
        self.assertEqual(len(rescues), 1, rescues)
        self.assertRegex(os.path.basename(rescues[0]), r"^VexlorKit-rescued-adventure-\d{4}-\d\d-\d\d-\d{6}\.ini$")
        self.assertEqual(dict(ProgramFolder.read_sections(rescues[0]))["Vexlor"]["VexlorPath"], TYPED_PATH)
        with open(os.path.join(self.folder, "VexlorKit.log"), encoding="utf-8", errors="replace") as log:
            self.assertIn(f"The settings are kept in {rescues[0]} instead.\n", log.read())

    def test_a_signal_while_a_failed_save_asks_saves_once_the_cause_is_gone(self):
        process, settings = self.start_until_a_failed_save_asks()
        os.mkdir(settings)
        os.kill(process.pid, signal.SIGTERM)
        self.assertEqual(wait_for_exit(process), 0)
        saved = dict(ProgramFolder.read_sections(os.path.join(settings, "adventure.ini")))
        self.assertEqual(saved["Vexlor"]["VexlorPath"], TYPED_PATH)
        self.assertEqual(glob.glob(os.path.join(self.folder, "home", ".local", "state", "VexlorKit", "*")), [])

    def test_a_lost_display_saves_what_the_window_holds(self):
        self.program.write_ini(f"[VexlorKit]\ncwd={self.program.path}\nPage=0\n")
        process, _ = self.start_to_main_window()
        self.type_path_until_taken()
        self.desktop.stop_server()
        # Qt's own status for a broken connection to the X server.
        self.assertEqual(wait_for_exit(process), 1)
        self.assertEqual(self.program.ini_value("Vexlor", "VexlorPath"), TYPED_PATH)

    def test_a_lone_stored_coordinate_keeps_the_other_one_placed(self):
        def stored_place(window_section):
            self.program.write_ini(f"[VexlorKit]\ncwd={self.program.path}\n{window_section}")
            process, window = self.start_to_main_window()
            # The window moves a lone coordinate once openbox has placed it: the
            # place must settle before the window closes, on a busy machine too.
            def settled():
                first = self.desktop.geometry(window)
                time.sleep(0.3)
                return first == self.desktop.geometry(window)

            wait_until(settled, "the window's place to settle")
            self.close_and_wait(process, window)
            keys = dict(self.program.ini_sections())["VexlorKit"]
            return int(keys["Left"]), int(keys["Top"])

        # With nothing stored, openbox places the window in the middle of the screen.
        left, top = stored_place("")
        self.assertGreater(top, 0)
        self.assertEqual(stored_place(f"Left={left + 40}\n"), (left + 40, top))
        self.assertEqual(stored_place(f"Left=far\nTop={top + 30}\n"), (left, top + 30))

    def test_keys_alone_turn_pages_reach_fields_and_move_radio_checks(self):
        self.program.write_ini(f"[VexlorKit]\ncwd={self.program.path}\nPage=0\n")
        process, window = self.start_to_main_window()
        # From the tabs round to the Read Me page and back, then on to Images; the X
        # server turns Shift+Tab into a key of its own.
        self.desktop.key("ctrl+shift+Tab", "ctrl+Page_Down", "ctrl+Tab", "alt+f", "ctrl+a")
        self.desktop.type("/snaps/one.snp")
        # The Miscellanious page: the printer type and the expansion module's device
        # each one on with the arrow keys; then back to the Video/Sound page.
        self.desktop.key("alt+n", "alt+t", "Down", "alt+w", "Down", "ctrl+Page_Up")
        self.close_and_wait(process, window)
        sections = dict(self.program.ini_sections())
        self.assertEqual(
            [sections["Vexlor"][key] for key in ("Snapshot", "PrinterType", "ExpansionModuleDevice")],
            ["/snaps/one.snp", "2", "1"],
        )
        self.assertEqual(sections["VexlorKit"]["Page"], "2")

    def test_failed_launch_says_why(self):
        missing = os.path.join(self.folder, "no such folder", "vexlor")
        self.write_launch_settings(missing)
        process, window = self.start_to_main_window()
        self.desktop.key("Return")

        box = self.desktop.wait_for_window(MAIN_TITLE, process.pid, other_than=[window])
        self.desktop.activate(box)
        # A message box copies its title, text and buttons between dashed lines.
        self.desktop.key("ctrl+c")
        copied = wait_until(lambda: self.desktop.clipboard(), "the error box's text on the clipboard")
        lines = [line for line in copied.splitlines() if line and not line.startswith("---")]
        self.assertEqual(lines, [MAIN_TITLE, f'Cannot start "{missing}": No such file or directory.', "OK"])

        self.desktop.key("Return")
        self.desktop.wait_until_gone(box, MAIN_TITLE, process.pid)
        self.assertEqual(self.desktop.windows(MAIN_TITLE, process.pid), [window])
        self.assertFalse(os.path.exists(self.program.report_path))
        self.close_and_wait(process, window)

    def open_setup_menu(self, process):
        """Alt+S opens the set-ups' menu, a window of its own that each opening makes anew."""
        shown = lambda: set(
            self.desktop.run("xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", "").split()
        )
        before = shown()
        # A button takes no click for a tenth of a second after its last one,
        # which a switch, seen through the title, may not yet be: Alt+S again.
        for attempt in range(WAIT_SECONDS // CLOSE_AGAIN_SECONDS):
            self.desktop.key("alt+s")
            try:
                wait_until(lambda: shown() - before, "the set-ups' menu", CLOSE_AGAIN_SECONDS)
                return
            except AssertionError:
                pass
        raise AssertionError("the set-ups' menu did not open")

    def switch_setup(self, process, window, downs, title):
        """Chooses the set-up that many items down the menu, and waits for the title that names it."""
        self.open_setup_menu(process)
        self.desktop.key(*["Down"] * downs, "Return")
        wait_until(lambda: self.desktop.windows(title, process.pid) == [window], f'the title "{title}"')

    def test_set_ups_are_made_and_switched_with_the_keys(self):
        self.program.write_ini(f"[Vexlor]\nVolume=12\n[VexlorKit]\ncwd={self.program.path}\nPage=0\n")
        process, window = self.start_to_main_window()
        # The focus starts on the first field of the Paths page, the emulator's path.
        self.desktop.key("ctrl+a")
        self.desktop.type("/opt/usual/vexlor")

        # "New Set-up…" takes the settings in the window, what is being typed too.
        self.open_setup_menu(process)
        self.desktop.key("n")
        dialog = self.desktop.wait_for_window("New Set-up", process.pid)
        self.desktop.activate(dialog)
        self.desktop.type("Donkey Kong")
        # OK takes the name once the set-ups' folder has been seen to have room for it.
        self.desktop.close_window(dialog, "New Set-up", process.pid, lambda: self.desktop.key("Return"))
        kong_title = f"{MAIN_TITLE} — Donkey Kong"
        wait_until(lambda: self.desktop.windows(kong_title, process.pid) == [window], "the new set-up's title")

        # The focus is back on the set-up's button: Tab goes round to the tabs and on to the path.
        self.desktop.key("Tab", "Tab", "Tab", "ctrl+a")
        self.desktop.type("/opt/kong/vexlor")
        self.desktop.key("ctrl+a", "ctrl+c")
        wait_until(lambda: self.desktop.clipboard() == "/opt/kong/vexlor", "the typed path on the clipboard")

        # "Default" is the first item, the set-up the second.
        self.switch_setup(process, window, 1, MAIN_TITLE)
        self.switch_setup(process, window, 2, kong_title)
        self.switch_setup(process, window, 1, MAIN_TITLE)
        self.switch_setup(process, window, 2, kong_title)
        self.close_and_wait(process, window)

        usual = dict(self.program.ini_sections())
        self.assertEqual(usual["Vexlor"]["VexlorPath"], "/opt/usual/vexlor")
        self.assertEqual(usual["VexlorKit"]["Setup"], "Donkey Kong")
        self.assertEqual(os.listdir(os.path.join(self.program.path, "setups")), ["Donkey Kong.ini"])
        kong = ProgramFolder.read_sections(os.path.join(self.program.path, "setups", "Donkey Kong.ini"))
        self.assertEqual([name for name, _ in kong], SECTION_ORDER)
        self.assertEqual(list(kong[0][1]), setting_keys())
        self.assertEqual(kong[0][1]["VexlorPath"], "/opt/kong/vexlor")
        self.assertEqual(kong[0][1]["Volume"], "12")
        self.assertEqual(list(kong[1][1]), WINDOW_KEYS)

        # The next start opens the set-up last edited.
        process = self.start()
        window = self.desktop.wait_for_window(kong_title, process.pid)

    def test_an_emulator_that_stops_at_once_says_why(self):
        line = "vexlor: cannot open cart.rom: Not a cartridge image"
        self.write_launch_settings(STANDIN)
        process, window = self.start_to_main_window(VEXLOR_STANDIN_EXIT="3", VEXLOR_STANDIN_STDERR=line + "\n")
        self.desktop.key("Return")

        box = self.desktop.wait_for_window(EARLY_STOP_TITLE, process.pid)
        self.desktop.activate(box)
        # Ctrl+C copies the whole message, as the error box does.
        self.desktop.key("ctrl+c")
        copied = wait_until(lambda: self.desktop.clipboard(), "the message's text on the clipboard")
        self.assertRegex(
            copied.splitlines()[0],
            rf'^"{re.escape(STANDIN)}" stopped after (less than )?\d+\.\d seconds with exit status 3\.$',
        )
        self.assertIn(f"Its last output:\n{line}\n", copied)

        # The message is no modal box: the main window still closes while it shows.
        self.close_and_wait(process, window)

    def test_the_message_waits_behind_a_program_the_user_has_moved_on_to(self):
        self.write_launch_settings(STANDIN)
        process, window = self.start_to_main_window(VEXLOR_STANDIN_LINGER_MS="60000")
        self.desktop.key("Return")
        report = wait_for_standin_report(self.program.report_path)
        # xmessage names no process id on its window: it is found by its class.
        self.desktop.spawn(["xmessage", "another program"], "xmessage.log")
        other_window = int(
            wait_until(
                lambda: self.desktop.run("xdotool", "search", "--onlyvisible", "--class", "^Xmessage$").split(),
                "the other program's window",
            )[0]
        )
        self.desktop.activate(other_window)
        # The emulator dies now: within its first seconds, unless the machine was
        # too slow to get here in time, which tells nothing.
        started = float(report["time"][0])
        if time.time() - started > EARLY_STOP_SECONDS - 1:
            os.kill(int(report["pid"][0]), signal.SIGKILL)
            self.skipTest("the other program took too long to take the focus")
        os.kill(int(report["pid"][0]), signal.SIGTERM)

        self.desktop.wait_for_window(EARLY_STOP_TITLE, process.pid)
        self.assertEqual(self.desktop.run("xdotool", "getactivewindow").strip(), str(other_window))
        self.close_and_wait(process, window)

    def test_a_game_in_a_folder_added_plays_with_the_keys(self):
        collection = os.path.join(self.folder, "collection")
        os.makedirs(os.path.join(collection, "adam"))
        for name in ("Zaxxon (1983)(Coleco).rom", "Frogger (USA).col", os.path.join("adam", "SmartBASIC (1983)(Coleco).dsk")):
            with open(os.path.join(collection, name), "wb") as file:
                file.write(b"image")
        # The window's own disk, which the game's takes the place of in the play alone.
        self.program.write_ini(
            f"[Vexlor]\nVexlorPath={STANDIN}\nStartupDirectory={self.games}/\nDiskA=/owned/disk.dsk\nEmuMode=1\n"
            f"[VexlorKit]\ncwd={self.program.path}\n"
        )
        process, window = self.start_to_main_window()

        # "Add Folder…" can be pressed once the page has read its list.
        self.desktop.key("alt+g")
        dialog = None
        for attempt in range(WAIT_SECONDS // CLOSE_AGAIN_SECONDS):
            self.desktop.key("alt+d")
            try:
                dialog = self.desktop.windows("Add Folder", process.pid) or wait_until(
                    lambda: self.desktop.windows("Add Folder", process.pid), "the folder dialog", CLOSE_AGAIN_SECONDS
                )
                break
            except AssertionError:
                pass
        self.assertTrue(dialog, "the folder dialog did not open")
        self.desktop.activate(dialog[0])
        self.desktop.key("ctrl+a")
        self.desktop.type(collection)
        # The first Enter may only close the completion's list.
        self.desktop.close_window(dialog[0], "Add Folder", process.pid, lambda: self.desktop.key("Return"))

        self.desktop.key("alt+f")
        self.desktop.type("basic SMART")
        # Enter plays the first game shown, once the scan has listed it.
        disk = os.path.join(collection, "adam", "SmartBASIC (1983)(Coleco).dsk")
        for attempt in range(WAIT_SECONDS // CLOSE_AGAIN_SECONDS):
            self.desktop.key("Return")
            try:
                report = wait_for_standin_report(self.program.report_path, CLOSE_AGAIN_SECONDS)
                break
            except AssertionError:
                pass
        else:
            raise AssertionError("Enter started no game")
        lines = report["response"][0].split(b"\r\n")
        self.assertIn(b"-diska " + disk.encode(), lines)
        self.assertIn(b"-adam", lines)
        self.assertEqual([line for line in lines if line.startswith((b"-disk", b"-tape"))], [b"-diska " + disk.encode()])
        self.close_and_wait(process, window)

        sections = dict(self.program.ini_sections())
        self.assertEqual([sections["Vexlor"][key] for key in ("DiskA", "EmuMode")], ["/owned/disk.dsk", "1"])
        self.assertEqual(sections["VexlorKit"]["GameFolder1"], collection)


if __name__ == "__main__":
    sys.exit(unittest.main())
