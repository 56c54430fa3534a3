#!/usr/bin/env bash
# Speaks every row of an episode script that names a voice, from the row's English text, into
# OUT/<voice>.ogg. Each character has a voice of their own.
set -euo pipefail
out=$1
script=$2
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
voice_of() {
  case $1 in
    Noreth) echo "en+f3 -p 62 -s 150" ;;
    Pelo) echo "en+m3 -p 58 -s 170" ;;
    Kessrin) echo "en+f2 -p 38 -s 140" ;;
    Vanthe) echo "en+m7 -p 42 -s 130" ;;
    Morix) echo "en+m1 -p 30 -s 125" ;;
    *) echo "en -s 150" ;;
  esac
}
header=$(grep -v '^#' "$script" | sed -n 1p)
col() { echo "$header" | tr '\t' '\n' | grep -nx "$1" | cut -d: -f1; }
speaker_col=$(col speaker); text_col=$(col script_data); voice_col=$(col voice)
grep -v '^#' "$script" | tail -n +2 | while IFS= read -r line; do
  voice=$(echo "$line" | cut -f"$voice_col")
  [ -z "$voice" ] && continue
  speaker=$(echo "$line" | cut -f"$speaker_col")
  text=$(echo "$line" | cut -f"$text_col" | sed 's/\${USERNAME}\$/friend/g')
  read -r -a args <<< "$(voice_of "$speaker")"
  espeak-ng -v "${args[@]}" -w "$tmp/$voice.wav" "$text"
  sox "$tmp/$voice.wav" -r 44100 "$out/$voice.ogg" reverb 20 gain -n -2
done
