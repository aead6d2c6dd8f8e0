#!/bin/sh
# When the cues sound, as a player hears them: the real program in an X server
# of its own plays through a PulseAudio server of its own into a null sink,
# whose monitor is recorded. The game is played with real clicks and keys: the
# first press of the start button (se2), a step onto a hint cell (se4), then
# stage 1 to its clear (se3 on the way, se1 and se2 at the door), then quit.
# Each cue the game asks for must be heard within TOLERANCE_MS of the ask;
# every delay is printed.
# usage: cue_timing.sh POKORIN CUE_MODULE POKORIN_STAGES BOARD_DRIVER CUE_RECORDER OUT_DIR TOLERANCE_MS
set -eu
game=$1
module=$2
stages=$3
driver=$4
recorder=$5
out_dir=$6
tolerance_ms=$7
rm -rf "$out_dir"
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

game_pid=""
pulse_pid=""
recorder_pid=""
xvfb_pid=""
log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
stop_started_at_exit
start_xvfb
unset QT_QPA_PLATFORM

# A sound server of the test's own, in folders of its own, whose one sink
# plays into nothing.
pulse_dir=$out_dir/pulse
mkdir -p "$pulse_dir"
export XDG_RUNTIME_DIR="$pulse_dir" HOME="$pulse_dir"
export PULSE_SERVER="unix:$pulse_dir/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
  -L "module-null-sink sink_name=cues rate=48000" \
  -L "module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
  >"$out_dir/pulseaudio.log" 2>&1 &
pulse_pid=$!
poll 'pactl info >/dev/null 2>&1' 100 || fail "PulseAudio did not start"

# The program folder: the game, its cue module and tones for cues, and no
# music, so that the recording holds the cues alone.
program=$out_dir/program
mkdir -p "$program"
cp "$game" "$module" "$program/"
"$recorder" tones "$program" || fail "cannot write the tones"

"$recorder" record "$out_dir/stop" "$out_dir/onsets.txt" 2>"$out_dir/recorder.log" &
recorder_pid=$!
poll '[ -f "$out_dir/onsets.txt.ready" ]' 100 || fail "the recording never began"

POKORIN_CUE_LOG=$out_dir/cues.txt "$program/pokorin" >"$out_dir/game.log" 2>&1 &
game_pid=$!
poll '[ -n "$(xdotool search --onlyvisible --pid "$game_pid" --name "^tonkoton\$" 2>/dev/null)" ]' 150 ||
  fail "the window never mapped"

# The window is centred on the 1024 x 768 screen.
left=262
top=184
"$stages" dump | sed -n '2,11p' >"$out_dir/stage1.rows"
"$stages" dump | sed -n '14,23p' >"$out_dir/stage2.rows"
solution=$("$stages" solve 1 | head -n 1)
# Every move but the last steps the player one cell; the last pushes the key
# into the door, and stage 2 comes.
all_but_last=${solution%?}
last=${solution#"$all_but_last"}
[ "$last" = U ] || fail "stage 1's solution no longer ends with Up: $solution"

# Pressed the moment the window shows: the cue player is then made only
# moments before the first cue.
xdotool mousemove $((left + 250)) $((top + 230)) click 1
"$driver" wait "$left" "$top" "$out_dir/stage1.rows" 20 "$out_dir/stage1.png" ||
  fail "stage 1 never came on the board"
"$driver" play "$left" "$top" "$all_but_last" >"$out_dir/driver.log" 2>&1 || fail "stage 1 could not be played"
xdotool keydown Up
sleep 0.06
xdotool keyup Up
"$driver" wait "$left" "$top" "$out_dir/stage2.rows" 20 "$out_dir/stage2.png" || fail "stage 2 never came"
sleep 0.5
# Between cues nothing streams: the game is idle as without its cues.
pactl list sink-inputs >"$out_dir/streams.txt"
grep -q 'Corked: no' "$out_dir/streams.txt" && fail "a sound stream still runs with no cue playing: $(cat "$out_dir/streams.txt")"
touch "$out_dir/stop"
wait "$recorder_pid" || fail "the recording failed"
recorder_pid=""

# Escape and Yes end the game cleanly with its cue player live on a real
# sound server.
xdotool keydown Escape
sleep 0.06
xdotool keyup Escape
poll '[ "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l)" -ge 2 ]' 100 ||
  fail "Escape opened no quit box"
xdotool key Return
poll '! kill -0 "$game_pid" 2>/dev/null' 30 || fail "Escape and Yes: still running after 3 s"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "Escape and Yes: ended with status $status"

asked=$(cut -d' ' -f2 "$out_dir/cues.txt" | tr '\n' ' ')
case "$asked" in
  "se2 se4 "*"se1 se2 ") ;;
  *) fail "the game asked for the cues $asked" ;;
esac
status=0
"$recorder" match "$out_dir/cues.txt" "$out_dir/onsets.txt" "$tolerance_ms" >"$out_dir/delays.txt" || status=$?
cat "$out_dir/delays.txt"
[ "$status" -eq 0 ] || fail "a cue sounded late (tolerance $tolerance_ms ms)"
