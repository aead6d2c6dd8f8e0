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

log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
begin_game_test

# Play: the start button, three steps on stage 1, then Escape and Yes.
"$stages" dump | sed -n '2,11p' >"$out_dir/stage1.rows"
"$stages" play 1 LDR | sed -n '1,10p' >"$out_dir/stage1-moved.rows"
start_game play
xprop -id "$window_id" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' ||
  fail "play: the window asks for a task-bar entry"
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

# Dragged while the player walks: the window keeps the spot it was taken by
# under the pointer, though the moves come during the steps' pauses.
start_game drag
press_start
"$driver" wait "$left" "$top" "$out_dir/stage1.rows" 20 "$out_dir/drag-start.png" ||
  fail "drag: stage 1 never came on the board"
for drag in 1 2; do
  window_geometry "$window_id"
  grab_x=$((X + 60))
  grab_y=$((Y + 300))
  xdotool keydown Right
  xdotool mousemove "$grab_x" "$grab_y" mousedown 1
  for move in $(seq 20); do
    xdotool mousemove_relative -- 7 -3
    sleep 0.03
  done
  xdotool mouseup 1
  xdotool keyup Right
  sleep 0.5
  window_geometry "$window_id"
  [ "$X" -eq $((grab_x + 140 - 60)) ] && [ "$Y" -eq $((grab_y - 60 - 300)) ] ||
    fail "drag $drag: the window went to ($X, $Y), not ($((grab_x + 80)), $((grab_y - 360))) under the pointer"
done
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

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

# Brings a new game to state $1: the title screen, the circle wipe of the
# first press, the opening message after it, or the quit box open.
reach() {
  start_game "$2"
  case $1 in
    title) ;;
    wipe)
      press_start
      sleep 0.5
      ;;
    message)
      press_start
      "$driver" wait "$left" "$top" "$out_dir/stage1.rows" 20 "$out_dir/$2.png" || fail "$2: stage 1 never came"
      ;;
    box)
      xdotool mousemove $((left + 435)) $((top + 110)) click 1
      poll '[ -n "$(quit_box)" ]' 50 || fail "$2: no quit box opened"
      ;;
  esac
}

# The window manager's close and the window destroyed by another program
# end the game the clean way, within a second, whatever it is doing.
for state in title wipe message box; do
  reach "$state" "close-$state"
  "$send_close" "$window_id"
  expect_exit 0 10 "the window manager's close, $state"
  reach "$state" "destroyed-$state"
  xdotool windowclose "$window_id"
  expect_exit 0 10 "the window destroyed, $state"
done

# No display at all: one line, a plain failure, no core dump.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$out_dir/no-display.out" 2>"$out_dir/no-display.err" || status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "without a display: status $status"
[ "$(wc -l <"$out_dir/no-display.err")" -eq 1 ] || fail "without a display: not one line: $(cat "$out_dir/no-display.err")"

# The display going away mid-game: status 1 and one line.
reach message lost-display
lines=$(wc -l <"$out_dir/lost-display.log")
kill "$xvfb_pid"
xvfb_pid=""
expect_exit 1 10 "the display lost"
said=$(tail -n +$((lines + 1)) "$out_dir/lost-display.log")
[ "$(echo "$said" | wc -l)" -eq 1 ] && echo "$said" | grep -q '^pokorin: .*display' ||
  fail "the display lost: not one line of the game's own: $said"
echo "screenshots in $out_dir"
