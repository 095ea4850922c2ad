"""The command lines that the README gives for front-ends, run as each front-end
runs them against an installed VexlorKit: the stand-in emulator gets the game's
image, and the command ends with the emulator's status.

ctest runs each test method as a test of its own (front_ends_<name>), with the
build folder in VEXLORKIT_BUILD_DIR, CMake's command in CMAKE_COMMAND and the
stand-in emulator in VEXLOR_STANDIN.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

from desktop import WAIT_SECONDS
from program import STANDIN, read_standin_report

BUILD = os.environ["VEXLORKIT_BUILD_DIR"]
CMAKE = os.environ["CMAKE_COMMAND"]
README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
EMULATOR_STATUS = 3


def front_ends_section():
    with open(README, encoding="utf-8") as file:
        text = file.read()
    return re.search(r"^## For front-ends\n(.*?)^## ", text, re.DOTALL | re.MULTILINE).group(1)


def command_of(pattern, flags=0):
    """The README's command that pattern finds in its section for front-ends."""
    found = re.search(pattern, front_ends_section(), re.MULTILINE | flags)
    if not found:
        raise AssertionError(f"the README has no {pattern}")
    return found.group(1)


def run(command, timeout=WAIT_SECONDS, **options):
    return subprocess.run(command, capture_output=True, timeout=timeout, **options)


class FrontEnds(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory(prefix="vexlorkit-front-ends-"))
        self.prefix = os.path.join(self.folder, "prefix")
        installed = run([CMAKE, "--install", BUILD, "--prefix", self.prefix])
        self.assertEqual(installed.returncode, 0, installed.stderr.decode(errors="replace"))
        self.home = os.path.join(self.folder, "home")
        self.games = os.path.join(self.folder, "my games")
        for folder in (self.home, self.games):
            os.makedirs(folder)
        standin = os.path.join(self.folder, "vexlor")
        shutil.copy(STANDIN, standin)
        # An installed copy that root runs keeps its settings in the configuration folder.
        config = os.path.join(self.folder, "config")
        os.makedirs(os.path.join(config, "VexlorKit"))
        with open(os.path.join(config, "VexlorKit", "VexlorKit.ini"), "w", encoding="utf-8") as file:
            file.write(f"[Vexlor]\nVexlorPath={standin}\nStartupDirectory={self.games}/\n")
        self.report = os.path.join(self.folder, "standin.report")
        self.environment = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("XDG_", "QT_")) and key not in ("DISPLAY", "WAYLAND_DISPLAY")
        }
        self.environment.update(
            HOME=self.home,
            XDG_CONFIG_HOME=config,
            XDG_STATE_HOME=os.path.join(self.folder, "state"),
            TMPDIR=self.folder,
            PATH=os.path.join(self.prefix, "bin") + os.pathsep + os.environ["PATH"],
            VEXLOR_STANDIN_REPORT=self.report,
            VEXLOR_STANDIN_EXIT=str(EMULATOR_STATUS),
            LC_ALL="C.UTF-8",
        )

    def test_each_front_ends_command_starts_the_game_and_ends_as_it_did(self):
        image = os.path.join(self.games, "Donkey Kong.col")
        with open(image, "wb") as file:
            file.write(b"\xaa\x55" + bytes(8) + b"\x24\x80" + bytes(64))
        script = os.path.join(self.folder, "play")
        with open(script, "w", encoding="utf-8") as file:
            file.write(command_of(r"^```sh\n(#!/bin/sh\n.*?)^```$", re.DOTALL))

        for front_end, command in (
            # ES-DE puts the path in with a backslash before each blank.
            ("EmulationStation-DE", command_of(r'<command label="VexlorKit">(.*)</command>')
             .replace("%ROM%", re.sub(r"([ '\"\\])", r"\\\1", image))),
            # Pegasus splits the line into arguments as a shell would.
            ("Pegasus", command_of(r"^launch: (.*)$").replace("{file.path}", image)),
            ("shell script", f"sh {shlex.quote(script)} {shlex.quote(image)}"),
        ):
            with self.subTest(front_end):
                if os.path.exists(self.report):
                    os.remove(self.report)
                ended = run(shlex.split(command), env=self.environment, cwd=self.home)
                said = ended.stderr.decode(errors="replace")
                self.assertEqual((ended.returncode, said), (EMULATOR_STATUS, ""))
                # --wait ended with the emulator, whose report is written by then.
                report = read_standin_report(self.report)
                # The cartridge's line is its path alone.
                self.assertIn(image.encode(), report["response"][0].split(b"\r\n"))


if __name__ == "__main__":
    sys.exit(unittest.main())
