#!/usr/bin/env bash
# Synthesises the lobby's music with sox into OUT (Ogg Vorbis): a slow lullaby in F major over soft
# pads, about forty seconds, made to loop.
set -euo pipefail
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

beat=0.6
files=()
i=0
for f in 349.2 440 523.3 - 587.3 523.3 440 - 392 440 349.2 - 293.7 349.2 392 - \
         349.2 440 523.3 - 698.5 659.3 587.3 - 523.3 440 392 - 349.2 - - -; do
  if [ "$f" = "-" ]; then
    sox -n -r 44100 -c 1 "$tmp/n$i.wav" trim 0 "$beat"
  else
    sox -n -r 44100 -c 1 "$tmp/n$i.wav" synth "$beat" pluck "$f" fade q 0.01 "$beat" 0.5 gain -15
  fi
  files+=("$tmp/n$i.wav")
  i=$((i + 1))
done
sox "${files[@]}" "$tmp/melody.wav"
len=$(soxi -D "$tmp/melody.wav")
quarter=$(echo "$len/4" | bc -l)
pads=()
j=0
for chord in "174.6 220 261.6" "146.8 174.6 220" "116.5 146.8 174.6" "130.8 164.8 196"; do
  args=()
  for f in $chord; do args+=(sine "$f"); done
  sox -n -r 44100 -c 1 "$tmp/pad$j.wav" synth "$quarter" "${args[@]}" tremolo 0.2 20 fade h 1.2 "$quarter" 1.2 gain -27
  pads+=("$tmp/pad$j.wav")
  j=$((j + 1))
done
sox "${pads[@]}" "$tmp/pads.wav"
sox -m "$tmp/melody.wav" "$tmp/pads.wav" "$tmp/one.wav"
sox "$tmp/one.wav" "$tmp/one.wav" "$tmp/loop.wav" reverb 55 50 90 gain -n -4
mkdir -p "$(dirname "$out")"
sox "$tmp/loop.wav" -C 4 "$out"
