#!/usr/bin/env bash
# Synthesises the sample's music and sound effects with sox into OUT/bgm and OUT/se (Ogg Vorbis).
set -euo pipefail
out=$1
mkdir -p "$out/bgm" "$out/se"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One soft plucked note: NAME FREQ SECONDS
note() { sox -n -r 44100 -c 1 "$tmp/$1.wav" synth "$3" pluck "$2" fade q 0.01 "$3" "$(echo "$3*0.9" | bc -l)" gain -14; }
# A held pad chord: NAME SECONDS FREQS...
pad() {
  local name=$1 len=$2; shift 2
  local args=()
  for f in "$@"; do args+=(sine "$f"); done
  sox -n -r 44100 -c 1 "$tmp/$name.wav" synth "$len" "${args[@]}" tremolo 0.2 20 fade h 1.5 "$len" 1.5 gain -26
}
# A melody from notes, one after another, over a chord pad, looped into a piece of about 48 s.
piece() {
  local name=$1 beat=$2; shift 2
  local chords=$1; shift
  local files=() i=0
  for f in "$@"; do
    if [ "$f" = "-" ]; then sox -n -r 44100 -c 1 "$tmp/rest$i.wav" trim 0 "$beat"; files+=("$tmp/rest$i.wav")
    else note "n$name$i" "$f" "$beat"; files+=("$tmp/n$name$i.wav"); fi
    i=$((i+1))
  done
  sox "${files[@]}" "$tmp/${name}_melody.wav"
  local len; len=$(soxi -D "$tmp/${name}_melody.wav")
  local parts=() j=0
  for chord in $chords; do
    pad "${name}_pad$j" "$(echo "$len/4" | bc -l)" ${chord//,/ }
    parts+=("$tmp/${name}_pad$j.wav"); j=$((j+1))
  done
  sox "${parts[@]}" "$tmp/${name}_pads.wav"
  sox -m "$tmp/${name}_melody.wav" "$tmp/${name}_pads.wav" "$tmp/${name}_one.wav"
  sox "$tmp/${name}_one.wav" "$tmp/${name}_one.wav" "$tmp/${name}_loop.wav" reverb 60 50 90 gain -n -3
  sox "$tmp/${name}_loop.wav" -C 4 "$out/bgm/$name.ogg"
}

# Harbour at dusk: D major, unhurried.
piece harbour_theme 0.5 "146.8,220,293.7 123.5,185,246.9 98,146.8,196 110,164.8,220" \
  587.3 659.3 740 - 880 740 659.3 587.3 493.9 - 587.3 659.3 740 659.3 587.3 - \
  493.9 587.3 659.3 - 740 659.3 587.3 493.9 440 - 493.9 587.3 440 - 392 - \
  587.3 659.3 740 - 880 987.8 880 740 659.3 - 740 659.3 587.3 - 587.3 -
# Night: A minor, slower and lower.
piece night_theme 0.7 "110,164.8,220 87.3,130.8,174.6 98,146.8,196 82.4,123.5,164.8" \
  440 - 523.3 493.9 440 - 392 - 349.2 392 440 - 329.6 - - - \
  440 - 523.3 587.3 523.3 - 493.9 440 392 - 440 - - - - - \
  329.6 392 440 - 493.9 523.3 493.9 440 392 - 329.6 - 440 - - -

# Effects.
sox -n -r 44100 -c 1 "$tmp/bell.wav" synth 3 sine 523.3 sine 1046.5 sine 1568 fade q 0.005 3 2.8 gain -8
sox "$tmp/bell.wav" "$out/se/bell.ogg" reverb 50
sox -n -r 44100 -c 1 "$out/se/wave.ogg" synth 4 brownnoise band 500 800 tremolo 0.35 70 fade h 0.8 4 1.4 gain -6
sox -n -r 44100 -c 1 "$tmp/door1.wav" synth 0.12 brownnoise lowpass 300 fade q 0.005 0.12 0.08 gain -2
sox -n -r 44100 -c 1 "$tmp/door2.wav" synth 0.5 sine 90 fade q 0.01 0.5 0.45 gain -6
sox -m "$tmp/door1.wav" "$tmp/door2.wav" "$out/se/door.ogg"
sox -n -r 44100 -c 1 "$tmp/ring.wav" synth 0.4 sine 880 sine 1320 tremolo 18 90 gain -10
sox -n -r 44100 -c 1 "$tmp/gap.wav" trim 0 0.25
sox "$tmp/ring.wav" "$tmp/ring.wav" "$tmp/gap.wav" "$tmp/ring.wav" "$tmp/ring.wav" "$out/se/phone_ring.ogg"
sox -n -r 44100 -c 1 "$out/se/page.ogg" synth 0.35 pinknoise highpass 2500 fade q 0.02 0.35 0.3 gain -10
sox -n -r 44100 -c 1 "$tmp/chime.wav" synth 2.5 pluck 1318.5 pluck 1760 fade q 0.005 2.5 2.3 gain -10
sox "$tmp/chime.wav" "$out/se/chime.ogg" reverb 70
