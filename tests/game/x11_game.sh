#!/bin/sh
# The real program in an X server of its own: started, played with real
# clicks and keys in real time, and ended by Escape and Yes, by the window
# manager's close and by signals. Screenshots are kept in OUT_DIR.
# usage: x11_game.sh POKORIN POKORIN_STAGES SCREEN_GRAB BOARD_DRIVER SEND_CLOSE OUT_DIR
set -eu
game=$1
stages=$2
grab=$3
driver=$4
send_close=$5
out_dir=$6
mkdir -p "$out_dir"
rm -f "$out_dir"/*.png "$out_dir"/*.log

game_pid=""
log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
xvfb_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM
start_xvfb
unset QT_QPA_PLATFORM

# Play: the start button, three steps on stage 1, then Escape and Yes.
"$stages" dump | sed -n '2,11p' >"$out_dir/stage1.rows"
"$stages" play 1 LDR | sed -n '1,10p' >"$out_dir/stage1-moved.rows"
start_game play
press_start
"$driver" wait "$left" "$top" "$out_dir/stage1.rows" 20 "$out_dir/intro.png" ||
  fail "play: stage 1 never came on the board"
"$driver" play "$left" "$top" LDR || fail "play: left, down, right did not step the player"
"$driver" wait "$left" "$top" "$out_dir/stage1-moved.rows" 5 "$out_dir/moved.png" ||
  fail "play: the board is not stage 1 after left, down, right"
tap Escape
poll '[ -n "$(quit_box)" ]' 100 || fail "play: Escape opened no quit box"
sleep 0.2
"$grab" "$out_dir/quit-box.png" >/dev/null
xdotool key Return
expect_exit 0 30 "play: Escape and Yes"

# Asked to end from outside: by each signal, on the title screen and during
# the intro, and by the window manager's close; cleanly, within a second.
for signal in TERM INT HUP; do
  start_game "signal-$signal"
  kill "-$signal" "$game_pid"
  expect_exit 0 10 "SIG$signal on the title screen"
done
start_game signal-intro
press_start
sleep 0.5
kill -TERM "$game_pid"
expect_exit 0 10 "SIGTERM during the intro"
start_game close
"$send_close" "$window_id"
expect_exit 0 10 "the window manager's close"

# No display at all: one line, a plain failure, no core dump.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$out_dir/no-display.out" 2>"$out_dir/no-display.err" || status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "without a display: status $status"
[ "$(wc -l <"$out_dir/no-display.err")" -eq 1 ] || fail "without a display: not one line: $(cat "$out_dir/no-display.err")"
echo "screenshots in $out_dir"
