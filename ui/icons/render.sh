#!/bin/sh
# Renders each SVG source of this folder into the PNG files compiled into the
# program, one per pixel ratio a 16-pixel icon is drawn at: name.png at 16 by 16
# pixels, name@1.25x.png at 20 by 20 and name@2x.png at 32 by 32. The build does not
# run this: after changing or adding an SVG, run ui/icons/render.sh (it needs
# rsvg-convert, Debian package librsvg2-bin), list new files in icons.qrc and
# commit the PNG files with their SVG.
set -eu
cd "$(dirname "$0")"
for svg in *.svg; do
    name=${svg%.svg}
    rsvg-convert --width 16 --height 16 --output "$name.png" "$svg"
    rsvg-convert --width 20 --height 20 --output "$name@1.25x.png" "$svg"
    rsvg-convert --width 32 --height 32 --output "$name@2x.png" "$svg"
done
