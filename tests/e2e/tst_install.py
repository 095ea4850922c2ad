"""VexlorKit installed as Linux software is: "cmake --install" into a temporary
prefix whose folders are then read-only, run by a user who may not write there
(nobody, through setpriv: the tests run as root, who may write anywhere), the
desktop entry and metadata checked by their validators, and the Debian package
that "cpack -G DEB" makes of the same files, checked by lintian.

ctest runs each test method as a test of its own (install_<name>), with the build
folder in VEXLORKIT_BUILD_DIR, CMake's commands in CMAKE_COMMAND and CPACK_COMMAND,
and the stand-in emulator in VEXLOR_STANDIN.
"""

import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import WAIT_SECONDS, Desktop, wait_until
from program import STANDIN, setting_keys, wait_for_exit, wait_for_standin_report

BUILD = os.environ["VEXLORKIT_BUILD_DIR"]
CMAKE = os.environ["CMAKE_COMMAND"]
CPACK = os.environ["CPACK_COMMAND"]

APP_ID = "org.vexlorkit.VexlorKit"
COMMAND = "vexlorkit"
USER = 65534  # nobody
MAIN_TITLE = "VexlorKit"
ABOUT_TITLE = "About VexlorKit..."
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
INSTALLED_FILES = sorted(
    [
        f"bin/{COMMAND}",
        "libexec/vexlorkit/vexlor-log",
        f"share/applications/{APP_ID}.desktop",
        f"share/applications/{APP_ID}.launch-image.desktop",
        f"share/mime/packages/{APP_ID}.xml",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        f"share/man/man1/{COMMAND}.1.gz",
        f"share/doc/{COMMAND}/copyright",
        f"share/doc/{COMMAND}/changelog.gz",
        "share/vexlorkit/VexlorKit.txt",
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    ]
    + [f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png" for size in ICON_SIZES]
)
# What the Debian package holds beyond them: lintian's override of the notes that
# are meant.
PACKAGE_FILES = sorted(INSTALLED_FILES + [f"share/lintian/overrides/{COMMAND}"])
# Those notes, which the override holds with their reasons. The program's own
# read-me is data that its Read Me page shows, found from the program's folder;
# /usr/share/doc is for documents that nothing reads.
LINTIAN_OVERRIDDEN = [
    ("O", "package-contains-documentation-outside-usr-share-doc", "[usr/share/vexlorkit/VexlorKit.txt]"),
    # The log's keeper is built fortified like the program, but each of its calls
    # that has a checked form is proven safe when it is compiled, so none is left
    # to check as it runs, which lintian cannot tell from a build without it.
    ("O", "hardening-no-fortify-functions", "[usr/libexec/vexlorkit/vexlor-log]"),
]
# The changelog's newest entry, whose date the package's files carry.
CHANGELOG_DATE = "2026-12-12 12:00"


def files_below(folder):
    """The regular files below folder, as paths relative to it."""
    found = []
    for parent, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(parent, name), folder) for name in names]
    return sorted(found)


def make_read_only(folder):
    for parent, folders, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            os.chmod(path, os.stat(path).st_mode & 0o555)
        os.chmod(parent, 0o555)


def run(command, timeout=WAIT_SECONDS, **options):
    return subprocess.run(command, capture_output=True, timeout=timeout, **options)


class Installed(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory(prefix="vexlorkit-install-"))
        # The user reaches the installed program and its own folder through this one.
        os.chmod(self.folder, 0o755)
        self.prefix = os.path.join(self.folder, "prefix")
        installed = run([CMAKE, "--install", BUILD, "--prefix", self.prefix])
        self.assertEqual(installed.returncode, 0, installed.stderr.decode(errors="replace"))
        make_read_only(self.prefix)
        self.program = os.path.join(self.prefix, "bin", COMMAND)

        # The user's home, temporary and runtime folders and its games; the
        # configuration folder is left for the program to make.
        self.user = os.path.join(self.folder, "user")
        for name in ("", "home", "tmp", "runtime", "games"):
            path = os.path.join(self.user, name)
            os.makedirs(path, mode=0o700, exist_ok=True)
            os.chown(path, USER, USER)
        self.config = os.path.join(self.user, "config")
        self.games = os.path.join(self.user, "games")
        self.standin = os.path.join(self.user, "vexlor")
        shutil.copy(STANDIN, self.standin)
        self.report = os.path.join(self.user, "standin.report")

    def user_environment(self):
        return dict(
            HOME=os.path.join(self.user, "home"),
            XDG_CONFIG_HOME=self.config,
            TMPDIR=os.path.join(self.user, "tmp"),
            XDG_RUNTIME_DIR=os.path.join(self.user, "runtime"),
            VEXLOR_STANDIN_REPORT=self.report,
            LC_ALL="C.UTF-8",
        )

    def as_user(self, *arguments):
        """The installed command with arguments, run as the user."""
        setpriv = ["setpriv", f"--reuid={USER}", f"--regid={USER}", "--clear-groups", "--pdeathsig", "TERM"]
        return setpriv + [self.program, *arguments]

    def run_without_display(self, *arguments):
        """Runs the installed command as the user, with no display and no Qt platform set."""
        environment = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("QT_", "XDG_", "DBUS_", "WAYLAND_"))
            and key not in ("DISPLAY", "XAUTHORITY", "TMPDIR", "HOME")
        }
        environment.update(self.user_environment())
        return run(self.as_user(*arguments), env=environment, cwd=self.user)

    def write_user_file(self, path, text):
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        os.chown(path, USER, USER)

    def ini_sections(self, path):
        sections = {}
        with open(path, encoding="utf-8") as file:
            for line in file.read().splitlines():
                if line.startswith("[") and line.endswith("]"):
                    section = sections.setdefault(line[1:-1], {})
                elif "=" in line:
                    key, value = line.split("=", 1)
                    section[key] = value
        return sections

    def start_on(self, desktop, *arguments):
        return desktop.spawn(self.as_user(*arguments), "vexlorkit.log", cwd=self.user, **self.user_environment())

    def close_and_wait(self, desktop, process, window):
        desktop.close_window(window, MAIN_TITLE, process.pid)
        # An error box at closing would keep the program from ending.
        self.assertEqual(wait_for_exit(process), 0)

    def test_settings_of_an_installed_copy_go_to_the_configuration_folder(self):
        desktop = self.enterContext(Desktop(self.folder, open_to_all_users=True))
        process = self.start_on(desktop)
        about = desktop.wait_for_window(ABOUT_TITLE, process.pid)
        desktop.activate(about)
        desktop.key("Return")
        desktop.wait_until_gone(about, ABOUT_TITLE, process.pid)
        window = desktop.wait_for_window(MAIN_TITLE, process.pid)
        desktop.activate(window)
        # The focus starts on the first field of the Paths page, the emulator's path.
        desktop.key("ctrl+a")
        desktop.type("/opt/vexlor/bin/vexlor")
        self.close_and_wait(desktop, process, window)

        ini = os.path.join(self.config, "VexlorKit", "VexlorKit.ini")
        self.assertEqual(self.ini_sections(ini)["Vexlor"]["VexlorPath"], "/opt/vexlor/bin/vexlor")
        self.assertEqual(files_below(self.prefix), INSTALLED_FILES)
        for made in (self.config, os.path.dirname(ini)):
            status = os.stat(made)
            self.assertEqual((status.st_uid, status.st_mode & 0o777), (USER, 0o700), made)

        # The second start reads it back: no first-run About box, and the path is
        # saved again as it was read.
        process = self.start_on(desktop)
        window = desktop.wait_for_window(MAIN_TITLE, process.pid)
        self.assertEqual(desktop.windows(ABOUT_TITLE, process.pid), [])
        self.close_and_wait(desktop, process, window)
        self.assertEqual(self.ini_sections(ini)["Vexlor"]["VexlorPath"], "/opt/vexlor/bin/vexlor")

    def test_settings_file_of_its_own_and_the_installed_read_me(self):
        one = os.path.join(self.games, "one.ini")
        self.write_user_file(one, f"[VexlorKit]\ncwd={self.games}\nPage=6\n")
        desktop = self.enterContext(Desktop(self.folder, open_to_all_users=True))
        # A relative name counts from the folder the program starts in.
        process = self.start_on(desktop, "--settings", "games/one.ini")
        window = desktop.wait_for_window(MAIN_TITLE, process.pid)
        desktop.activate(window)
        # The Read Me page shows, with the focus on its first "Full Window" button;
        # past it lies the memo that holds the program's own read-me.
        desktop.key("Tab", "ctrl+a", "ctrl+c")
        copied = wait_until(lambda: desktop.clipboard(), "the read-me on the clipboard")
        with open(os.path.join(self.prefix, "share", "vexlorkit", "VexlorKit.txt"), encoding="utf-8") as file:
            self.assertEqual(copied.splitlines(), file.read().splitlines())
        self.close_and_wait(desktop, process, window)

        sections = self.ini_sections(one)
        self.assertEqual(list(sections["Vexlor"]), setting_keys())
        self.assertEqual(sections["VexlorKit"]["cwd"], self.games)
        self.assertFalse(os.path.exists(self.config))

    def test_launch_starts_the_emulator_without_a_window(self):
        one = os.path.join(self.games, "one.ini")
        # No working folder stored: a first run, which in a window shows the About box.
        settings = f"[Vexlor]\nVexlorPath={self.standin}\nStartupDirectory={self.games}/\nVolume=12\n"
        self.write_user_file(one, settings)
        # No display, so no window could open.
        result = self.run_without_display("--launch", "--settings", one)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))

        report = wait_for_standin_report(self.report)
        responses = glob.glob(os.path.join(self.user, "tmp", "m2b*.tmp"))
        self.assertEqual(len(responses), 1, responses)
        self.assertEqual(report["arg"], [self.standin.encode(), b"@" + responses[0].encode()])
        self.assertEqual(report["cwd"], [self.games.encode()])
        # The response file outlives VexlorKit, for the emulator to read.
        with open(responses[0], "rb") as file:
            self.assertEqual(report.get("response"), [file.read()])
        self.assertIn(b"\r\n-volume 12\r\n", report["response"][0])
        self.assertEqual(os.stat(responses[0]).st_uid, USER)
        # Its output is logged through the installed keeper: into a pipe, not the log.
        log = os.stat(os.path.join(self.user, "home", ".local", "state", "VexlorKit", "vexlor.log"))
        streams = report["stdio"][0].split()
        self.assertEqual(streams[1], streams[2])
        self.assertNotEqual(streams[1], f"{log.st_dev}:{log.st_ino}".encode())
        with open(one, encoding="utf-8") as file:
            self.assertEqual(file.read(), settings)
        self.assertFalse(os.path.exists(self.config))

    def test_launch_that_fails_says_why(self):
        missing = os.path.join(self.user, "no such folder", "vexlor")
        self.write_user_file(os.path.join(self.games, "one.ini"), f"[Vexlor]\nVexlorPath={missing}\n")
        result = self.run_without_display("--launch", "--settings", "games/one.ini")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode(), f'Cannot start "{missing}": No such file or directory.\n')
        self.assertEqual(os.listdir(os.path.join(self.user, "tmp")), [])

    def test_command_line(self):
        version = self.run_without_display("--version")
        self.assertEqual((version.returncode, version.stderr), (0, b""))
        self.assertEqual(version.stdout.splitlines()[0], b"VexlorKit 1.1")
        shown = self.run_without_display("--help")
        self.assertEqual(shown.returncode, 0)
        for option in (b"--settings <file>", b"--launch", b"--wait", b"--version", b"--help"):
            self.assertIn(option, shown.stdout)
        for arguments, message in (
            (["--frob"], b"vexlorkit: Unknown option 'frob'.\n"),
            (["--settings"], b"vexlorkit: Missing value after '--settings'.\n"),
            (
                ["--launch", "/nowhere/game.ini"],
                b'vexlorkit: "/nowhere/game.ini" is no game image: the emulator takes cartridges (.rom, .col, .bin), '
                b"disks (.dsk) and cassettes (.cas, .ddp).\n",
            ),
            (["--wait"], b"vexlorkit: The option --wait is for --launch only.\n"),
            (["--version", "extra"], b"vexlorkit: Unexpected argument 'extra'.\n"),
            # Qt's own options are taken, with their values.
            (["-style"], b"vexlorkit: Missing value after '-style'.\n"),
        ):
            wrong = self.run_without_display(*arguments)
            self.assertEqual((wrong.returncode, wrong.stdout, wrong.stderr), (2, b"", message), arguments)
        # The window, with no display to open on.
        window = self.run_without_display()
        self.assertEqual(
            (window.returncode, window.stdout, window.stderr),
            (1, b"", b"vexlorkit: cannot open a display (could not connect to display); --launch needs none\n"),
        )

    def test_installed_files_pass_their_validators(self):
        self.assertEqual(files_below(self.prefix), INSTALLED_FILES)
        applications = os.path.join(self.prefix, "share", "applications")
        for name in os.listdir(applications):
            desktop_entry = run(["desktop-file-validate", os.path.join(applications, name)])
            self.assertEqual((desktop_entry.returncode, desktop_entry.stdout), (0, b""), (name, desktop_entry.stderr))
        # update-mime-database says what it cannot take in a file of types, yet
        # ends with 0; a folder out of the desktop's search path it notes as well.
        mime = os.path.join(self.folder, "mime")
        shutil.copytree(os.path.join(self.prefix, "share", "mime"), mime)
        types = run(["update-mime-database", mime], env=dict(os.environ, XDG_DATA_HOME=self.folder))
        self.assertEqual((types.returncode, types.stdout + types.stderr), (0, b""))
        metainfo = os.path.join(self.prefix, "share", "metainfo", f"{APP_ID}.metainfo.xml")
        appstream = run(["appstreamcli", "validate", "--no-net", metainfo])
        self.assertEqual(appstream.returncode, 0, appstream.stdout.decode(errors="replace"))

    def make_package(self, folder_name, **environment):
        """Makes the Debian package in a folder of its own, with SOURCE_DATE_EPOCH only as
        environment gives it, and gives its path."""
        packages = os.path.join(self.folder, folder_name)
        variables = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
        variables.update(environment)
        made = run([CPACK, "-G", "DEB", "-B", packages], cwd=BUILD, timeout=100, env=variables)
        self.assertEqual(made.returncode, 0, (made.stdout + made.stderr).decode(errors="replace"))
        debs = glob.glob(os.path.join(packages, "*.deb"))
        self.assertEqual(len(debs), 1, debs)
        return debs[0]

    def package_listing(self, deb):
        """The package's files and folders as {path below /usr: date}, the date in UTC."""
        listing = run(["dpkg-deb", "--contents", deb], env=dict(os.environ, TZ="UTC")).stdout.decode()
        # "-rwxr-xr-x root/root 300976 2026-12-12 15:41 ./usr/bin/vexlorkit"
        return {os.path.relpath(line.split()[5], "./usr"): " ".join(line.split()[3:5]) for line in listing.splitlines()}

    def test_debian_package_holds_the_installed_files(self):
        deb = self.make_package("packages")
        architecture = run(["dpkg", "--print-architecture"]).stdout.decode().strip()
        self.assertEqual(os.path.basename(deb), f"{COMMAND}_1.1_{architecture}.deb")

        listing = run(["dpkg-deb", "--contents", deb]).stdout.decode()
        files = sorted(
            os.path.relpath(line.split()[5], "./usr") for line in listing.splitlines() if not line.startswith("d")
        )
        self.assertEqual(files, PACKAGE_FILES)
        # Every file and folder carries the date of the changelog's newest entry.
        self.assertEqual(set(self.package_listing(deb).values()), {CHANGELOG_DATE})

        fields = {
            name: run(["dpkg-deb", "--field", deb, name]).stdout.decode().strip()
            for name in ("Package", "Version", "Section", "Depends", "Recommends", "Suggests", "Description")
        }
        self.assertEqual((fields["Package"], fields["Version"], fields["Section"]), (COMMAND, "1.1", "otherosfs"))
        # dpkg-shlibdeps's list: every library the program links, with its version;
        # and Qt's platform plugins, without which the window cannot open, and its
        # SQLite driver, without which no played time is kept.
        depends = dict(item.strip().partition(" ")[::2] for item in fields["Depends"].split(","))
        for library in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6"):
            self.assertRegex(depends.get(library, ""), r"^\(>= [0-9][^)]*\)$", fields["Depends"])
        self.assertIn("qt6-qpa-plugins", depends)
        self.assertIn("libqt6sql6-sqlite", depends)
        # A Wayland session runs it natively, and a GTK desktop lends it its look.
        self.assertEqual((fields["Recommends"], fields["Suggests"]), ("qt6-wayland", "qt6-gtk-platformtheme"))
        for line in fields["Description"].splitlines():
            self.assertLessEqual(len(line), 80, line)

        # The changelog's latest entry is this version.
        changelog = os.path.join(self.prefix, "share", "doc", COMMAND, "changelog.gz")
        with gzip.open(changelog, "rt", encoding="utf-8") as file:
            self.assertEqual(file.readline().split()[:2], [COMMAND, "(1.1)"])

    def test_debian_package_passes_lintian(self):
        if not shutil.which("lintian"):
            self.skipTest("lintian is not installed (./build.sh test installs it)")
        deb = self.make_package("packages")
        # Errors, warnings, the notes ("I:") that hardening is reported as, and the
        # overridden tags ("O:"): nothing but the overrides.
        checked = run(["lintian", "--display-info", "--show-overrides", deb], timeout=100)
        said = checked.stdout.decode(errors="replace")
        tags = re.findall(r"^([EWIPXO]): \S+: (\S+)(?: (.*))?$", said, re.MULTILINE)
        self.assertEqual(sorted(tags), sorted(LINTIAN_OVERRIDDEN), said)
        self.assertEqual(checked.returncode, 0, said + checked.stderr.decode(errors="replace"))

    def test_debian_package_is_reproducible(self):
        # Two packages of one build a minute apart are the same to the byte.
        first = self.make_package("first")
        time.sleep(61)
        second = self.make_package("second")
        self.assertEqual(run(["cmp", first, second]).returncode, 0, "the packages differ")
        # Where the packaging gives SOURCE_DATE_EPOCH, the files carry its date.
        dated = self.make_package("dated", SOURCE_DATE_EPOCH="1700000000")
        self.assertEqual(set(self.package_listing(dated).values()), {"2023-11-14 22:13"})


if __name__ == "__main__":
    sys.exit(unittest.main())
