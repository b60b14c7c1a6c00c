#!/bin/sh
# Runs tests of a Wine test program in a process whose local time is 03:59:45
# right now, so the plugin it starts sees the full hour of 04:00 fifteen
# seconds later, after the start's guards have handed over. A POSIX TZ for
# the one process: Wine takes it from the process's own environment only.
#   at_full_hour.sh PROGRAM.exe GTEST_FILTER
set -eu
now=$(date -u +%s)
target=$((3 * 3600 + 59 * 60 + 45))
offset=$(( ((target - now % 86400) % 86400 + 86400) % 86400 ))
tz=$(printf 'XYZ-%02d:%02d:%02d' $((offset / 3600)) $((offset / 60 % 60)) $((offset % 60)))
# Outside the program's folder, so no name is found through the current folder.
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
cd "$(dirname "$program")/.."
TZ="$tz" TW_SOUND_AT_FULL_HOUR=1 exec wine "$program" --gtest_filter="$2"
