"""The desktop's file types of the images VexlorKit takes, and the hidden desktop
entry that opens them: "cmake --install" into the user's own data folder, where
it brings the desktop's caches up to date itself; then xdg-mime, as a desktop
asks it, names each image's type and the hidden entry as the program that opens
it, and the entry's command, run as the desktop runs it, starts the emulator.

xdg-mime is told the desktop is GNOME, so that it asks gio, which reads the
shared MIME database (without a desktop it asks "file", which does not). The
user's folders are all the test's own; the system's data folder is read, as a
desktop reads it, so that a clash with a type it defines would show.

ctest runs each test method as a test of its own (file_types_<name>), with the
build folder in VEXLORKIT_BUILD_DIR, CMake's command in CMAKE_COMMAND and the
stand-in emulator in VEXLOR_STANDIN.
"""

import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from desktop import WAIT_SECONDS
from program import STANDIN, wait_for_standin_report

BUILD = os.environ["VEXLORKIT_BUILD_DIR"]
CMAKE = os.environ["CMAKE_COMMAND"]

APP_ID = "org.vexlorkit.VexlorKit"
IMAGE_ENTRY = f"{APP_ID}.launch-image.desktop"
MIME_NAMESPACE = "{http://www.freedesktop.org/standards/shared-mime-info}"
CARTRIDGE = "application/x-colecovision-rom"
DISK = "application/x-coleco-adam-disk"
CASSETTE = "application/x-coleco-adam-cassette"
UNKNOWN = "application/octet-stream"
SYSTEM_DATA = "/usr/share"


def cartridge(signature, start):
    """The first bytes of a cartridge: its signature, four pointers, then the
    address its game starts at."""
    return signature + bytes(8) + start.to_bytes(2, "little") + bytes(64)


# The 55 AA that begins every PC expansion ROM, here one of x86-64 UEFI firmware:
# its size, the mark F1 0E, a subsystem, then the machine, 8664.
PC_EXPANSION_ROM = b"\x55\xaa\x40\x00\xf1\x0e\x00\x00\x0b\x00\x64\x86" + bytes(64)

# Another program that defines types for .dsk and .cas, as emulators of other
# machines do: its types must win over ours.
OTHER_PROGRAM_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-disk"><glob pattern="*.dsk"/></mime-type>
  <mime-type type="application/x-other-cassette"><glob pattern="*.cas"/></mime-type>
</mime-info>
"""


def run(command, timeout=WAIT_SECONDS, **options):
    return subprocess.run(command, capture_output=True, timeout=timeout, **options)


def said(result):
    return (result.stdout + result.stderr).decode(errors="replace")


def caches_in(share):
    """Which of the two caches there are in the data folder share."""
    return {
        "mime": os.path.exists(os.path.join(share, "mime", "mime.cache")),
        "applications": os.path.exists(os.path.join(share, "applications", "mimeinfo.cache")),
    }


class FileTypes(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory(prefix="vexlorkit-types-"))
        self.home = os.path.join(self.folder, "home")
        self.config = os.path.join(self.folder, "config")
        self.games = os.path.join(self.folder, "games")
        for folder in (self.home, self.config, self.games):
            os.makedirs(folder)
        # Installed for the user alone, as the README shows: ~/.local.
        self.prefix = os.path.join(self.home, ".local")
        self.share = os.path.join(self.prefix, "share")
        installed = self.install(self.prefix)
        self.assertEqual(installed.returncode, 0, said(installed))
        self.assertEqual(caches_in(self.share), {"mime": True, "applications": True}, said(installed))

    def install(self, prefix, **environment):
        """cmake --install into prefix, with the test's home and the environment given."""
        clean = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        clean.update(HOME=self.home, **environment)
        return run([CMAKE, "--install", BUILD, "--prefix", prefix], env=clean)

    def desktop_environment(self, data_folders=(SYSTEM_DATA,)):
        """A GNOME desktop's environment, every folder of the user's the test's own."""
        environment = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("XDG_", "DBUS_", "QT_")) and key not in ("DISPLAY", "WAYLAND_DISPLAY")
        }
        environment.update(
            HOME=self.home,
            XDG_CURRENT_DESKTOP="GNOME",
            XDG_DATA_HOME=self.share,
            XDG_DATA_DIRS=":".join(data_folders),
            XDG_CONFIG_HOME=self.config,
            XDG_CONFIG_DIRS=os.path.join(self.folder, "no-system-config"),
            XDG_STATE_HOME=os.path.join(self.folder, "state"),
            TMPDIR=self.folder,
            # gio reads local files itself, asking no daemon of a session.
            GIO_USE_VFS="local",
            PATH=os.path.join(self.prefix, "bin") + os.pathsep + os.environ["PATH"],
            LC_ALL="C.UTF-8",
        )
        return environment

    def xdg_mime(self, *arguments, data_folders=(SYSTEM_DATA,)):
        result = run(["xdg-mime", "query", *arguments], env=self.desktop_environment(data_folders))
        self.assertEqual(result.returncode, 0, said(result))
        return result.stdout.decode().strip()

    def write_image(self, name, content):
        path = os.path.join(self.games, name)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def installed_types(self):
        tree = ElementTree.parse(os.path.join(self.share, "mime", "packages", f"{APP_ID}.xml"))
        return sorted(element.get("type") for element in tree.getroot().iter(f"{MIME_NAMESPACE}mime-type"))

    def test_caches_are_made_only_for_the_users_own_data_folder(self):
        home_share = os.path.join(self.home, ".local", "share")
        own = os.path.join(self.folder, "own")
        other = os.path.join(self.folder, "other")
        stage = os.path.join(self.folder, "stage")
        for what, prefix, environment, share, made in (
            ("XDG_DATA_HOME names it", own, {"XDG_DATA_HOME": os.path.join(own, "share")}, own + "/share", True),
            ("a relative XDG_DATA_HOME counts for none", self.prefix, {"XDG_DATA_HOME": "share"}, home_share, True),
            ("another prefix", other, {"XDG_DATA_HOME": home_share}, other + "/share", False),
            # A staged tree, such as the Debian package is made from, holds no caches.
            ("staged", self.prefix, {"DESTDIR": stage}, stage + home_share, False),
        ):
            with self.subTest(what):
                # The user's own folder too: a staged install must not touch it.
                for folder in (share, self.share):
                    for cache in ("mime/mime.cache", "applications/mimeinfo.cache"):
                        if os.path.exists(os.path.join(folder, cache)):
                            os.remove(os.path.join(folder, cache))
                installed = self.install(prefix, **environment)
                self.assertEqual(installed.returncode, 0, said(installed))
                self.assertEqual(caches_in(share), {"mime": made, "applications": made}, said(installed))
                if share != self.share:
                    self.assertEqual(caches_in(self.share), {"mime": False, "applications": False})

    def test_each_image_has_its_type(self):
        # Another program's types for .dsk and .cas, in a data folder of its own.
        other = os.path.join(self.folder, "other-program")
        os.makedirs(os.path.join(other, "mime", "packages"))
        with open(os.path.join(other, "mime", "packages", "other.xml"), "w", encoding="utf-8") as file:
            file.write(OTHER_PROGRAM_TYPES)
        updated = run(["update-mime-database", os.path.join(other, "mime")])
        self.assertEqual(updated.returncode, 0, said(updated))

        for name, content, alone, beside_other in (
            ("Donkey Kong.col", cartridge(b"\xaa\x55", 0x8024), CARTRIDGE, CARTRIDGE),
            # Names are matched regardless of case, and a .col needs no signature.
            ("TITLE.COL", cartridge(b"\x55\xaa", 0x8024), CARTRIDGE, CARTRIDGE),
            # .rom and .bin are cartridges by their signature and start address alone.
            ("game.rom", cartridge(b"\xaa\x55", 0x8024), CARTRIDGE, CARTRIDGE),
            ("game.bin", cartridge(b"\xaa\x55", 0xFFF0), CARTRIDGE, CARTRIDGE),
            ("bios.rom", bytes(80), UNKNOWN, UNKNOWN),
            ("starts below the cartridge.rom", cartridge(b"\xaa\x55", 0x7FFF), UNKNOWN, UNKNOWN),
            ("skips the title screen.rom", cartridge(b"\x55\xaa", 0x8024), UNKNOWN, UNKNOWN),
            ("network card.rom", PC_EXPANSION_ROM, UNKNOWN, UNKNOWN),
            ("network card.bin", PC_EXPANSION_ROM, UNKNOWN, UNKNOWN),
            ("Work.dsk", bytes(80), DISK, "application/x-other-disk"),
            ("BACKUP.DSK", bytes(80), DISK, "application/x-other-disk"),
            ("Tape.ddp", bytes(80), CASSETTE, CASSETTE),
            ("tape.cas", bytes(80), CASSETTE, "application/x-other-cassette"),
        ):
            with self.subTest(name):
                path = self.write_image(name, content)
                self.assertEqual(self.xdg_mime("filetype", path), alone)
                with_other = self.xdg_mime("filetype", path, data_folders=(other, SYSTEM_DATA))
                self.assertEqual(with_other, beside_other)

    def test_the_hidden_entry_opens_every_type(self):
        types = self.installed_types()
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(self.share, "applications", IMAGE_ENTRY), encoding="utf-8")
        fields = entry["Desktop Entry"]
        self.assertEqual(sorted(filter(None, fields["MimeType"].split(";"))), types)
        self.assertEqual(fields["NoDisplay"], "true")
        for mime_type in types:
            with self.subTest(mime_type):
                self.assertEqual(self.xdg_mime("default", mime_type), IMAGE_ENTRY)
        # Software centres learn the same types from the metadata.
        metainfo = ElementTree.parse(os.path.join(self.share, "metainfo", f"{APP_ID}.metainfo.xml"))
        self.assertEqual(sorted(element.text for element in metainfo.iter("mediatype")), types)

    def test_opening_an_image_as_a_desktop_does_starts_the_game(self):
        # Needs the images of the command line: "vexlorkit --launch IMAGE".
        standin = os.path.join(self.folder, "vexlor")
        shutil.copy(STANDIN, standin)
        settings = os.path.join(self.config, "VexlorKit", "VexlorKit.ini")
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as file:
            file.write(f"[Vexlor]\nVexlorPath={standin}\nStartupDirectory={self.games}/\n")
        image = self.write_image("Donkey Kong.col", cartridge(b"\xaa\x55", 0x8024))
        report = os.path.join(self.folder, "standin.report")

        # gio launches as the desktop does: the entry's Exec, with %f the image.
        entry = os.path.join(self.share, "applications", IMAGE_ENTRY)
        environment = dict(self.desktop_environment(), VEXLOR_STANDIN_REPORT=report)
        # It ends at once; its output, and VexlorKit's, ends when VexlorKit does.
        launched = run(["gio", "launch", entry, image], env=environment, cwd=self.home)
        self.assertEqual((launched.returncode, launched.stderr), (0, b""), said(launched))

        options = wait_for_standin_report(report)["response"][0].split(b"\r\n")
        # The cartridge's line is its path alone; with no other image set, the
        # automatic mode picks the console.
        self.assertIn(image.encode(), options)
        self.assertIn(b"-cv", options)


if __name__ == "__main__":
    sys.exit(unittest.main())
