#!/bin/sh
# Runs tests of a Wine test program in a process whose local time is
# SECONDS_BEFORE seconds before 04:00 right now (15 unless given: the start's
# guards have handed over when the hour comes; a negative number starts after
# the hour). A POSIX TZ for the one process: Wine takes it from the process's
# own environment only. The program finds the seconds in TW_SOUND_AT_FULL_HOUR.
#   at_full_hour.sh PROGRAM.exe GTEST_FILTER [SECONDS_BEFORE]
set -eu
before=${3:-15}
now=$(date -u +%s)
target=$((4 * 3600 - before))
offset=$(( ((target - now % 86400) % 86400 + 86400) % 86400 ))
tz=$(printf 'XYZ-%02d:%02d:%02d' $((offset / 3600)) $((offset / 60 % 60)) $((offset % 60)))
# Outside the program's folder, so no name is found through the current folder.
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
cd "$(dirname "$program")/.."
TZ="$tz" TW_SOUND_AT_FULL_HOUR="$before" exec wine "$program" --gtest_filter="$2"
