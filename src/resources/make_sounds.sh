#!/bin/sh
# Makes the two embedded sounds into the folder given: CHIMES (one strike of
# a bell, about 2.2 s) and ALARM (a two-tone ring, about 0.9 s, looped while
# an alarm rings). Mono 16-bit PCM at 11025 Hz, the format of the voice
# packs: winmm plays it without a codec. -D: no dither, so every build makes
# the same bytes.
set -eu
out="$1"
mkdir -p "$out"
rate='-r 11025 -b 16 -c 1'
tmp="$out/sounds.tmp"
mkdir -p "$tmp"
# A bell: a fundamental and two inharmonic partials, each dying away.
sox -D -n $rate "$tmp/p1.wav" synth 2.2 sine 523.25 fade q 0.004 2.2 2.15 vol 0.45
sox -D -n $rate "$tmp/p2.wav" synth 2.2 sine 1254 fade q 0.004 1.4 1.35 vol 0.25
sox -D -n $rate "$tmp/p3.wav" synth 2.2 sine 2093 fade q 0.004 0.7 0.65 vol 0.12
sox -D -m "$tmp/p1.wav" "$tmp/p2.wav" "$tmp/p3.wav" $rate "$out/chimes.wav"
# A ring: two short beeps of two tones, then a pause up to 0.9 s.
sox -D -n $rate "$tmp/b1.wav" synth 0.2 sine 988 fade q 0.005 0.2 0.02 vol 0.5
sox -D -n $rate "$tmp/b2.wav" synth 0.2 sine 784 fade q 0.005 0.2 0.02 vol 0.5
sox -D -n $rate "$tmp/gap.wav" trim 0 0.1
sox -D -n $rate "$tmp/end.wav" trim 0 0.4
sox -D "$tmp/b1.wav" "$tmp/gap.wav" "$tmp/b2.wav" "$tmp/end.wav" $rate "$out/alarm.wav"
rm -rf "$tmp"
