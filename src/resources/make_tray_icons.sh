#!/bin/sh
# Draws the five tray icons ICON1..ICON5 (16 x 16: grey, blue, green, pink,
# yellow), a small clock face each, into the folder given.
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
