#!/bin/sh
# Draws the five tray icons ICON1..ICON5 (16 x 16: grey, blue, green, pink,
# yellow), a small clock face each, and the alarm's bell into the folder
# given.
set -eu
out="$1"
mkdir -p "$out"
n=1
for colour in '#9a9a9a' '#3a6fd8' '#3daa4a' '#e86fb0' '#e8c83a'; do
  convert -size 16x16 xc:none \
    -fill "$colour" -stroke '#202020' -strokewidth 1 -draw 'circle 7.5,7.5 7.5,0.5' \
    -stroke white -draw 'line 7.5,7.5 7.5,3' -draw 'line 7.5,7.5 11,7.5' \
    -define icon:auto-resize=16 "$out/tray_icon$n.ico"
  n=$((n + 1))
done
# The ringing alarm's bell "BELL", 16 x 16 for the tray and 32 x 32 for the
# ringing dialog: a golden bell with its clapper.
convert -size 32x32 xc:none -fill '#e8b020' -stroke '#503000' -strokewidth 1.5 \
  -draw 'path "M 16,3 C 9,3 8,10 8,16 L 8,21 L 4,25 L 28,25 L 24,21 L 24,16 C 24,10 23,3 16,3 Z"' \
  -fill '#503000' -stroke none -draw 'circle 16,28 16,25.5' \
  -fill '#fff0a0' -draw 'ellipse 12,12 1.5,5 0,360' \
  \( +clone -resize 16x16 \) "$out/bell.ico"
