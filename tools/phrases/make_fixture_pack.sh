#!/bin/sh
# make_fixture_pack.sh WINDRES GCC OUT.dll
# A resource-only module as the cross tools make one: three WAVE resources,
# an icon-less string table, no code.
set -eu
windres="$1" gcc="$2" out="$3"
dir="$(dirname "$out")"
mkdir -p "$dir"
printf 'RIFF' >"$dir/word.wav"
cat >"$dir/names.rc" <<'RC'
"1H" WAVE word.wav
TI WAVE word.wav
"H1" WAVE word.wav
STRINGTABLE
BEGIN
  1 "fixture"
END
RC
(cd "$dir" && "$windres" -O coff -i names.rc -o names.res)
"$gcc" -shared -nostdlib -s -Wl,-e,0 -o "$out" "$dir/names.res"
