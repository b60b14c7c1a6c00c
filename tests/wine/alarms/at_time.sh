#!/bin/sh
# Runs tests of a Wine test program in a process whose local time is
# HH:MM:SS right now (a POSIX TZ for the one process: Wine takes it from the
# process's own environment only), so an alarm's minute comes seconds later.
#   at_time.sh PROGRAM.exe GTEST_FILTER HH:MM:SS
set -eu
now=$(date -u +%s)
h=${3%%:*}; rest=${3#*:}; m=${rest%%:*}; s=${rest#*:}
target=$(( ${h#0} * 3600 + ${m#0} * 60 + ${s#0} ))
offset=$(( ((target - now % 86400) % 86400 + 86400) % 86400 ))
tz=$(printf 'XYZ-%02d:%02d:%02d' $((offset / 3600)) $((offset / 60 % 60)) $((offset % 60)))
TZ="$tz" TW_ALARM_AT_TIME=1 exec wine "$1" --gtest_filter="$2"
