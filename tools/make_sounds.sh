#!/usr/bin/env bash
# Makes the game's five sounds in resources/sounds/ (their output is committed):
#   BeepTimer         a short bright beep for the last seconds
#   StartGameSound    a rising three-note start
#   Correct           a cheerful two-note "correct"
#   WrongOrNext       a soft low "pass" blip
#   GameOverZorbello  a longer game-over jingle (about two seconds)
# Synthesised with sox, peak-normalised below full scale (no clipping), encoded with lame.
# Needs the Debian packages sox and lame (only to remake the files, not to build or play).
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/resources/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=44100

# note NAME FREQUENCY SECONDS [GAIN_DB]: a soft-edged tone with a little of its octave for brightness.
note() {
  local name=$1 freq=$2 len=$3 gain=${4:-0}
  sox -n -r $rate -c 1 -b 16 "$work/$name.a.wav" synth "$len" sine "$freq" fade q 0.005 "$len" 0.06
  sox -n -r $rate -c 1 -b 16 "$work/$name.b.wav" synth "$len" sine "$(awk -v f="$freq" 'BEGIN { print f * 2 }')" \
    fade q 0.005 "$len" 0.08 gain -12
  sox -m "$work/$name.a.wav" "$work/$name.b.wav" "$work/$name.wav" gain "$gain"
}

# finish NAME PEAK_DB FILES...: joins the parts and writes NAME.mp3 with its peak at PEAK_DB.
finish() {
  local name=$1 peak=$2
  shift 2
  sox "$@" "$work/$name.joined.wav"
  sox "$work/$name.joined.wav" "$work/$name.final.wav" norm "$peak"
  lame --quiet -b 96 -m m --resample 44.1 "$work/$name.final.wav" "$out/$name.mp3"
}

note beep 1568 0.12
finish BeepTimer -1 "$work/beep.wav"

note s1 523.25 0.14
note s2 659.25 0.14
note s3 783.99 0.36
finish StartGameSound -1 "$work/s1.wav" "$work/s2.wav" "$work/s3.wav"

note c1 659.25 0.11
note c2 987.77 0.32
finish Correct -1 "$work/c1.wav" "$work/c2.wav"

# A low sine gliding down, gently, so that a pass is heard but does not scold.
sox -n -r $rate -c 1 -b 16 "$work/pass.wav" synth 0.22 sine 330-200 fade q 0.01 0.22 0.12
finish WrongOrNext -6 "$work/pass.wav"

note g1 392.00 0.16
note g2 523.25 0.16
note g3 659.25 0.16
note g4 783.99 0.30
note g5 659.25 0.16
note g6 1046.50 0.90
sox -n -r $rate -c 1 -b 16 "$work/gap.wav" trim 0 0.06
finish GameOverZorbello -1 "$work/g1.wav" "$work/g2.wav" "$work/g3.wav" "$work/g4.wav" "$work/gap.wav" \
  "$work/g5.wav" "$work/g6.wav"

for f in "$out"/*.mp3; do
  printf '%s: %ss\n' "$(basename "$f")" "$(soxi -D "$f")"
done
