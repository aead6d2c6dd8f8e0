#!/bin/sh
# The real program's music in an X server of its own, on a machine with no
# sound output (no PulseAudio server, an ALSA with no device): the music
# starts by itself at start-up and when the start button is clicked as soon
# as the window shows; standard error holds the game's one line about the
# silence, and the sound libraries' own lines only with --verbose.
# usage: music_x11.sh BUILD_DIR POKORIN_STAGES BOARD_DRIVER WATCH_OPENS OUT_DIR
set -eu
build=$1
stages=$2
driver=$3
watch_opens=$4
out_dir=$5
rm -rf "$out_dir"
mkdir -p "$out_dir/game"

game_pid=""
watch_pid=""
log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
xvfb_pid=""
stop_started_at_exit
start_xvfb
unset QT_QPA_PLATFORM

# The program folder as installed: the game, its music module and its sounds.
folder=$out_dir/game
for name in pokorin libpokorin-music.so se1.wav se2.wav se3.wav se4.wav se5.wav bgm.mid; do
  cp "$build/$name" "$folder/"
done
: >"$out_dir/alsa.conf"
export PULSE_SERVER="unix:$out_dir/no-such-server"
export ALSA_CONFIG_PATH="$out_dir/alsa.conf"
unset POKORIN_VERBOSE
silence_line="pokorin: no sound output (PulseAudio or ALSA) could be opened, so the music is silent"

# Starts the game with arguments $2..., its errors in $1.err and the files it
# opens in its folder in $1.opens; waits for its window.
start_game() {
  run=$1
  shift
  "$watch_opens" "$folder" >"$out_dir/$run.opens" 2>/dev/null &
  watch_pid=$!
  poll 'grep -q watching "$out_dir/$run.opens"' 50 || fail "$run: the folder watch did not start"
  "$folder/pokorin" "$@" >"$out_dir/$run.log" 2>"$out_dir/$run.err" &
  game_pid=$!
  poll '[ -n "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null)" ]' 150 ||
    fail "$run: the window never mapped"
}

# Ends the game by a signal, the clean way, and the watch.
end_game() {
  kill -TERM "$game_pid"
  poll '! kill -0 "$game_pid" 2>/dev/null' 30 || fail "$1: the game did not end on SIGTERM"
  wait "$game_pid" || true
  game_pid=""
  kill "$watch_pid" 2>/dev/null || true
  wait "$watch_pid" 2>/dev/null || true
  watch_pid=""
}

music_opened() { grep -qx bgm.mid "$out_dir/$1.opens"; }

# Left alone on the title screen, the game starts its music by itself.
start_game quiet
poll 'music_opened quiet' 30 || fail "quiet: the music never started without a press"
grep -qx libpokorin-music.so "$out_dir/quiet.opens" || fail "quiet: the music module was not loaded from the program folder"
sleep 0.5
end_game quiet
[ "$(cat "$out_dir/quiet.err")" = "$silence_line" ] ||
  fail "quiet: standard error is not the game's one line:
$(cat "$out_dir/quiet.err")"

# Asked to, the libraries tell what they tried.
start_game verbose --verbose
poll 'grep -q "^ALSA lib" "$out_dir/verbose.err"' 30 || fail "verbose: no ALSA line on standard error"
grep -q "^fluidsynth: " "$out_dir/verbose.err" || fail "verbose: no FluidSynth line on standard error"
grep -qx "$silence_line" "$out_dir/verbose.err" || fail "verbose: the game's own line is missing"
end_game verbose

# The start button clicked the moment the window shows: the game starts, with
# its music, and the cue's library says nothing either.
"$stages" dump | sed -n '2,11p' >"$out_dir/stage1.rows"
start_game press
left=262
top=184
xdotool mousemove $((left + 250)) $((top + 230)) click 1
"$driver" wait "$left" "$top" "$out_dir/stage1.rows" 20 "$out_dir/press.png" ||
  fail "press: stage 1 never came on the board"
music_opened press || fail "press: the music never started"
end_game press
[ "$(cat "$out_dir/press.err")" = "$silence_line" ] ||
  fail "press: standard error is not the game's one line:
$(cat "$out_dir/press.err")"
echo "music started at start-up and at an early press; standard error quiet unless asked"
