#!/usr/bin/env bash
# Installs what is missing and builds in build/: the program alone, which it then
# starts ("run"), or everything, whose tests it runs headless ("test").
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

# What the program needs to be built and to run.
packages=(cmake ninja-build g++ qt6-base-dev fonts-dejavu-core)
# The game library: Qt's SQLite driver, which nothing links but the played time
# needs, and zlib for the images' CRC-32.
packages+=(libqt6sql6-sqlite zlib1g-dev)
if [ "$mode" = run ]; then
  # The program alone: no tests, no benchmarks.
  options=(-DBUILD_TESTING=OFF)
  targets=(--target VexlorKit vexlor-log VexlorKitReadMe)
else
  options=(-DBUILD_TESTING=ON)
  targets=()
  # The end-to-end tests: an X server, a window manager, and tools that drive them.
  packages+=(python3 xvfb openbox xdotool wmctrl x11-utils xclip)
  # The start-up benchmark watches the X server itself.
  packages+=(libxcb1-dev)
  # The installed program's tests: the validators of its desktop entry and metadata,
  # and what "cpack -G DEB" needs to make the package (file, dpkg-shlibdeps); the
  # desktop's database of file types, and what asks it as a desktop does (xdg-mime,
  # and gio, which xdg-mime asks and which starts a desktop entry's command).
  packages+=(desktop-file-utils appstream dpkg-dev file shared-mime-info xdg-utils libglib2.0-bin)
  # The tests include a short run of the settings-file fuzzer, built with clang's libFuzzer.
  packages+=(clang libclang-rt-14-dev)
  # The install tests check the Debian package with lintian, as a distribution would.
  packages+=(lintian)
  # A headless Wayland compositor and Qt's Wayland plugin, to run the program under Wayland.
  packages+=(weston qt6-wayland)
  options+=(-DVEXLORKIT_FUZZ_TEST=ON)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "Some packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build build "${targets[@]}"

if [ "$mode" = run ]; then
  exec build/VexlorKit
fi
cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
