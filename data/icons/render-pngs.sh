#!/bin/sh
# Renders the icon's PNG sizes from the SVG. Run after changing the SVG, and commit
# the PNGs: the build installs them as they are (rsvg-convert: apt-get install librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" org.vexlorkit.VexlorKit.svg \
        --output "org.vexlorkit.VexlorKit-$size.png"
done
