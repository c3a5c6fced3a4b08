#!/usr/bin/env bash
# Synthesises one sound of the content pack with sox and encodes it with lame.
#   make_sound.sh <resource name> <output.mp3>
# The resource name ("music/effects/coin_effect.mp3") selects the recipe below.
# Everything is generated from oscillators and noise; melodies come from a
# fixed seed so every build produces the same notes.
set -euo pipefail

name="$1"
out="$2"
SOX="${SOX:-sox}"
LAME="${LAME:-lame}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$(dirname "$out")"
RATE=44100

s() { "$SOX" -q -V1 "$@"; }

# tone <file> <seconds> <type> <note or frequency> [extra sox effects...]
tone() {
  local f="$1" d="$2" t="$3" n="$4"
  shift 4
  s -n -r $RATE -c 1 "$f" synth "$d" "$t" "$n" "$@"
}

# A soft plucked note with a gentle decay.
pluck() { tone "$1" "$2" pluck "$3" fade q 0.005 "$2" "$(awk "BEGIN{print $2*0.7}")" gain -4; }
# A bell-like sine with a fast attack and a long tail.
bell() { tone "$1" "$2" sine "$3" fade q 0.003 "$2" "$(awk "BEGIN{print $2*0.9}")" gain -6; }

cat_files() { local o="$1"; shift; s "$@" "$o"; }
mix_files() { local o="$1"; shift; s -m "$@" "$o"; }

# melody <out.wav> <seed> <note seconds> <count> <notes...>: a walk over the
# given scale, mostly by steps, with a longer note closing each phrase.
melody() {
  local o="$1" seed="$2" dur="$3" count="$4"
  shift 4
  local scale=("$@") n=${#scale[@]} idx=$((${#scale[@]} / 2)) i files=()
  RANDOM=$seed
  for ((i = 0; i < count; i++)); do
    local step=$((RANDOM % 5 - 2))
    idx=$((idx + step))
    ((idx < 0)) && idx=1
    ((idx >= n)) && idx=$((n - 2))
    local d="$dur"
    if ((i % 8 == 7)); then d=$(awk "BEGIN{print $dur*2}"); fi
    if ((RANDOM % 7 == 0)) && ((i % 8 != 7)); then
      tone "$tmp/m$i.wav" "$d" sine 1 gain -100   # a rest
    else
      pluck "$tmp/m$i.wav" "$d" "${scale[$idx]}"
    fi
    files+=("$tmp/m$i.wav")
  done
  cat_files "$o" "${files[@]}"
}

# pad <out.wav> <seconds per chord> <chords as "n1 n2 n3" strings...>
pad() {
  local o="$1" d="$2"
  shift 2
  local i=0 files=()
  for chord in "$@"; do
    local parts=()
    for n in $chord; do
      tone "$tmp/p${i}_$n.wav" "$d" sine "$n" fade h 0.8 "$d" 0.8 gain -14
      parts+=("$tmp/p${i}_$n.wav")
    done
    mix_files "$tmp/pc$i.wav" "${parts[@]}"
    files+=("$tmp/pc$i.wav")
    i=$((i + 1))
  done
  cat_files "$o" "${files[@]}"
}

# music <seed> <note seconds> <notes in melody> <chord seconds> <scale> -- <chords>
music() {
  local seed="$1" dur="$2" count="$3" cd="$4"
  shift 4
  local scale=()
  while [ "$1" != "--" ]; do scale+=("$1"); shift; done
  shift
  melody "$tmp/mel.wav" "$seed" "$dur" "$count" "${scale[@]}"
  pad "$tmp/pad.wav" "$cd" "$@" "$@"
  mix_files "$tmp/raw.wav" -v 1.0 "$tmp/mel.wav" -v 0.9 "$tmp/pad.wav"
  # The chords repeat; the tune decides where the track ends.
  s "$tmp/raw.wav" "$tmp/cut.wav" trim 0 "$(awk "BEGIN{print $("$SOX" --i -D "$tmp/mel.wav") + 1}")"
  finish "$tmp/cut.wav" 1.0 2.0
}

# finish <in.wav> <fade-in> <fade-out>: room, fades and level of a music track.
# The fade needs the track's length spelled out: after other effects sox
# cannot always tell it.
finish() {
  local len
  len="$("$SOX" --i -D "$1")"
  s "$1" "$tmp/out.wav" gain -4 reverb 45 50 80 fade q "$2" "$len" "$3" norm -3
}

case "$name" in
  music/menu/sea.mp3)
    # Waves: brown noise swelling slowly, under a calm pentatonic tune.
    s -n -r $RATE -c 1 "$tmp/sea.wav" synth 24 brownnoise tremolo 0.12 90 lowpass 900 gain -10
    melody "$tmp/mel.wav" 11 0.5 44 C4 D4 E4 G4 A4 C5 D5 E5
    pad "$tmp/pad.wav" 4 "C3 G3 E4" "A2 E3 C4" "F2 C3 A3" "G2 D3 B3" "C3 G3 E4" "G2 D3 B3"
    mix_files "$tmp/raw.wav" -v 0.8 "$tmp/sea.wav" -v 1.0 "$tmp/mel.wav" -v 0.9 "$tmp/pad.wav"
    s "$tmp/raw.wav" "$tmp/cut.wav" trim 0 24
    finish "$tmp/cut.wav" 1.5 2.5
    ;;
  music/locations/harbour.mp3)
    music 21 0.45 40 4 D4 E4 F#4 A4 B4 D5 E5 F#5 -- "D3 A3 F#4" "B2 F#3 D4" "G2 D3 B3" "A2 E3 C#4" "D3 A3 F#4"
    ;;
  music/locations/market.mp3)
    music 32 0.3 64 2.4 G4 A4 B4 D5 E5 G5 A5 B5 -- "G3 D4 B4" "E3 B3 G4" "C3 G3 E4" "D3 A3 F#4"
    ;;
  music/locations/library.mp3)
    music 43 0.6 32 4.8 A3 C4 D4 E4 G4 A4 C5 D5 -- "A2 E3 C4" "F2 C3 A3" "C3 G3 E4" "G2 D3 B3"
    ;;
  music/locations/garden.mp3)
    music 54 0.4 48 3.2 F4 G4 A4 C5 D5 F5 G5 A5 -- "F3 C4 A4" "D3 A3 F4" "A#2 F3 D4" "C3 G3 E4"
    ;;
  music/locations/workshop.mp3)
    # A clockwork pulse under the tune.
    music 65 0.35 56 2.8 E4 F#4 G#4 B4 C#5 E5 F#5 G#5 -- "E3 B3 G#4" "C#3 G#3 E4" "A2 E3 C#4" "B2 F#3 D#4"
    s -n -r $RATE -c 1 "$tmp/tick.wav" synth 0.02 square 1800 fade q 0 0.02 0.018 pad 0 0.33 gain -20 repeat 59
    mix_files "$tmp/mixed.wav" "$tmp/out.wav" "$tmp/tick.wav"
    s "$tmp/mixed.wav" "$tmp/out.wav" norm -3
    ;;
  music/locations/lighthouse.mp3)
    music 76 0.55 36 4.4 C4 D4 E4 G4 A4 C5 D5 E5 G5 -- "C3 G3 E4" "A2 E3 C4" "D3 A3 F4" "G2 D3 B3" "F2 C3 A3"
    ;;
  music/effects/object_found.mp3)
    bell "$tmp/a.wav" 0.25 E5; bell "$tmp/b.wav" 0.5 B5
    cat_files "$tmp/c.wav" "$tmp/a.wav" "$tmp/b.wav"
    s "$tmp/c.wav" "$tmp/out.wav" reverb 30 norm -4
    ;;
  music/effects/coin_effect.mp3)
    bell "$tmp/a.wav" 0.08 B5; bell "$tmp/b.wav" 0.4 E6
    cat_files "$tmp/c.wav" "$tmp/a.wav" "$tmp/b.wav"
    s "$tmp/c.wav" "$tmp/out.wav" reverb 20 norm -5
    ;;
  music/effects/game_scene/click_miss.mp3)
    tone "$tmp/a.wav" 0.12 sine 160-90 fade q 0.002 0.12 0.1
    s "$tmp/a.wav" "$tmp/out.wav" lowpass 600 norm -6
    ;;
  music/effects/common/sound_yes.mp3)
    pluck "$tmp/a.wav" 0.1 C5; pluck "$tmp/b.wav" 0.3 G5
    cat_files "$tmp/c.wav" "$tmp/a.wav" "$tmp/b.wav"
    s "$tmp/c.wav" "$tmp/out.wav" reverb 20 norm -5
    ;;
  music/effects/common/sound_no.mp3)
    pluck "$tmp/a.wav" 0.12 A4; pluck "$tmp/b.wav" 0.3 E4
    cat_files "$tmp/c.wav" "$tmp/a.wav" "$tmp/b.wav"
    s "$tmp/c.wav" "$tmp/out.wav" lowpass 2500 norm -7
    ;;
  music/effects/common/you_win_handled.mp3)
    pluck "$tmp/a.wav" 0.14 C5; pluck "$tmp/b.wav" 0.14 E5; pluck "$tmp/c.wav" 0.14 G5; bell "$tmp/d.wav" 0.9 C6
    cat_files "$tmp/e.wav" "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" "$tmp/d.wav"
    s "$tmp/e.wav" "$tmp/out.wav" reverb 40 norm -3
    ;;
  music/effects/click_on_diary.mp3)
    s -n -r $RATE -c 1 "$tmp/a.wav" synth 0.14 brownnoise bandpass 1200 600 fade q 0.005 0.14 0.12
    s "$tmp/a.wav" "$tmp/out.wav" norm -6
    ;;
  music/effects/click_on_first_suget_item.mp3)
    bell "$tmp/a.wav" 0.6 G5
    s "$tmp/a.wav" "$tmp/out.wav" reverb 50 norm -5
    ;;
  music/effects/coffee.mp3)
    # A short pour followed by a warm "ahh" chord.
    s -n -r $RATE -c 1 "$tmp/a.wav" synth 0.5 pinknoise bandpass 700 400 tremolo 18 60 fade q 0.05 0.5 0.2
    pluck "$tmp/b.wav" 0.5 F4; pluck "$tmp/c.wav" 0.5 A4
    mix_files "$tmp/d.wav" "$tmp/b.wav" "$tmp/c.wav"
    cat_files "$tmp/e.wav" "$tmp/a.wav" "$tmp/d.wav"
    s "$tmp/e.wav" "$tmp/out.wav" reverb 30 norm -5
    ;;
  music/effects/sound_before_open_bank.mp3)
    for n in C5 E5 G5; do tone "$tmp/$n.wav" 0.7 sine "$n" tremolo 9 30 fade q 0.05 0.7 0.5 gain -8; done
    mix_files "$tmp/a.wav" "$tmp/C5.wav" "$tmp/E5.wav" "$tmp/G5.wav"
    s "$tmp/a.wav" "$tmp/out.wav" reverb 40 norm -5
    ;;
  music/effects/sound_change_bank_tab.mp3)
    tone "$tmp/a.wav" 0.04 square 1300 fade q 0 0.04 0.035 lowpass 3000
    s "$tmp/a.wav" "$tmp/out.wav" norm -9
    ;;
  music/effects/sound_change_tab_inventory_or_store.mp3)
    tone "$tmp/a.wav" 0.05 triangle 900 fade q 0 0.05 0.045
    s "$tmp/a.wav" "$tmp/out.wav" norm -8
    ;;
  music/effects/sound_change_page_diary.mp3)
    s -n -r $RATE -c 1 "$tmp/a.wav" synth 0.3 whitenoise bandpass 2500 1500 fade h 0.12 0.3 0.15
    s "$tmp/a.wav" "$tmp/out.wav" norm -9
    ;;
  music/effects/sound_in_location.mp3)
    s -n -r $RATE -c 1 "$tmp/a.wav" synth 0.5 pinknoise bandpass 1400 900 tremolo 3 40 fade h 0.2 0.5 0.3 gain -6
    bell "$tmp/b.wav" 0.5 A5
    cat_files "$tmp/c.wav" "$tmp/a.wav" "$tmp/b.wav"
    s "$tmp/c.wav" "$tmp/out.wav" reverb 40 norm -4
    ;;
  music/effects/sound_monocle.mp3)
    tone "$tmp/a.wav" 0.5 sine 1500-3200 tremolo 14 50 fade q 0.02 0.5 0.3
    s "$tmp/a.wav" "$tmp/out.wav" reverb 50 norm -7
    ;;
  music/effects/sound_on_end_time.mp3)
    tone "$tmp/t.wav" 0.03 square 2200 fade q 0 0.03 0.028 pad 0 0.27 gain -6
    s "$tmp/t.wav" "$tmp/ticks.wav" repeat 5
    bell "$tmp/b.wav" 0.8 A4
    cat_files "$tmp/c.wav" "$tmp/ticks.wav" "$tmp/b.wav"
    s "$tmp/c.wav" "$tmp/out.wav" lowpass 5000 norm -4
    ;;
  music/effects/sound_out_from_inventory.mp3)
    s -n -r $RATE -c 1 "$tmp/a.wav" synth 0.3 pinknoise bandpass 1100 700 fade h 0.05 0.3 0.2
    s "$tmp/a.wav" "$tmp/out.wav" norm -8
    ;;
  music/effects/try_close_from_location.mp3)
    pluck "$tmp/a.wav" 0.2 A3
    s "$tmp/a.wav" "$tmp/out.wav" norm -8
    ;;
  music/effects/watch.mp3)
    tone "$tmp/t1.wav" 0.03 square 1800 fade q 0 0.03 0.028 pad 0 0.15 gain -8
    tone "$tmp/t2.wav" 0.03 square 1300 fade q 0 0.03 0.028 pad 0 0.15 gain -8
    tone "$tmp/sp.wav" 0.5 sine 2000-3000 tremolo 12 40 fade q 0.01 0.5 0.3 gain -8
    cat_files "$tmp/c.wav" "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/sp.wav"
    s "$tmp/c.wav" "$tmp/out.wav" reverb 30 norm -5
    ;;
  *)
    echo "make_sound.sh: no recipe for $name" >&2
    exit 1
    ;;
esac

# Mono, 44.1 kHz, variable bit rate: small files that still sound clean.
"$LAME" --quiet -V 5 "$tmp/out.wav" "$out.part"
mv "$out.part" "$out"
