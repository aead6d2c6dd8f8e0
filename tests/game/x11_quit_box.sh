#!/bin/sh
# The quit box answered No by every route, on the title screen and in play,
# with and without a window manager: the game goes on where it was, and the
# keys act again. Escape held through the box asks again, and the keyboard's
# repeat of it never answers the box. Yes ends the game.
# usage: x11_quit_box.sh POKORIN POKORIN_STAGES BOARD_DRIVER OUT_DIR
set -eu
game=$1
stages=$2
driver=$3
out_dir=$4

log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
begin_game_test

"$stages" dump | sed -n '2,11p' >"$out_dir/stage1.rows"
"$stages" play 1 L | sed -n '1,10p' >"$out_dir/stage1-L.rows"
"$stages" play 1 LD | sed -n '1,10p' >"$out_dir/stage1-LD.rows"
"$stages" play 1 LDR | sed -n '1,10p' >"$out_dir/stage1-LDR.rows"

# Waits for the quit box to open; sets box_id.
expect_box() {
  box_id=""
  poll 'box_id=$(quit_box); [ -n "$box_id" ]' 50 || fail "$1: no quit box opened"
}

# Waits for the quit box to go, then checks the game goes on without one.
expect_no_box() {
  poll '[ -z "$(quit_box)" ]' 30 || fail "$1: the quit box stayed open"
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || fail "$1: the game ended on a No"
  [ -z "$(quit_box)" ] || fail "$1: the quit box opened again by itself"
}

# Clicks the box's No button, the right one of the two at its bottom.
click_no() {
  # The box takes its size and place once shown; a moment for that.
  sleep 0.3
  window_geometry "$box_id"
  xdotool mousemove $((X + WIDTH - 51)) $((Y + HEIGHT - 24)) click 1
}

board_is() {
  "$driver" wait "$left" "$top" "$out_dir/$1.rows" "$2" "$out_dir/$3.png" || fail "$3: the board is not $1"
}

# Keys typed into another program's window (here a second game, set aside
# where it covers none of the board) do nothing here; once this window is
# clicked again they act again.
keys_of_another_window() {
  "$game" >"$out_dir/$1-other.log" 2>&1 &
  other_pid=$!
  other=""
  poll 'other=$(xdotool search --onlyvisible --pid "$other_pid" 2>/dev/null | head -n 1); [ -n "$other" ]' 150 ||
    fail "$1: the other window never mapped"
  xdotool windowmove "$other" 700 500
  sleep 0.5
  xdotool mousemove 750 700 click 1
  sleep 0.3
  tap Right
  tap Escape
  sleep 0.5
  [ -z "$(quit_box)" ] || fail "$1: Escape typed into another window opened the quit box"
  board_is stage1-LDR 2 "$1-other-window-typed"
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null || true
  xdotool mousemove $((left + 50)) $((top + 200)) click 1
  sleep 0.3
}

# $1 names the run: with or without a window manager.
answer_no_everywhere() {
  run=$1
  start_game "$run"
  # The title screen: the quit button, No by a click. The title music goes
  # on and the start button still starts the game.
  xdotool mousemove $((left + 435)) $((top + 110)) click 1
  expect_box "$run title"
  click_no
  expect_no_box "$run title, No clicked"
  # Escape pressed on the title screen is kept through the click that
  # starts the game and asks at the first tick.
  tap Escape
  sleep 0.3
  [ -z "$(quit_box)" ] || fail "$run: Escape on the title screen asked at once"
  press_start
  expect_box "$run title Escape, at the first tick"
  click_no
  expect_no_box "$run title Escape, No clicked"
  board_is stage1 20 "$run-started"

  # In play: Escape, then No by Escape on the box; the arrows act again.
  tap Escape
  expect_box "$run play"
  tap Escape
  expect_no_box "$run play, Escape on the box"
  board_is stage1 2 "$run-after-escape-no"
  "$driver" play "$left" "$top" L || fail "$run: the arrows are dead after No by Escape"

  # No from the keyboard's N, the button's own key.
  tap Escape
  expect_box "$run play"
  tap n
  expect_no_box "$run play, N on the box"
  board_is stage1-L 2 "$run-after-n"
  "$driver" play "$left" "$top" D || fail "$run: the arrows are dead after No by N"

  # Escape held: the box opens once and the keyboard's repeat of the held
  # key leaves it open. No while Escape is still held: the next tick asks
  # again. Letting go answers nothing.
  xdotool keydown Escape
  expect_box "$run held Escape"
  first_box=$box_id
  sleep 1
  [ "$(quit_box)" = "$first_box" ] ||
    fail "$run: the held Escape's repeat answered the box ($first_box, now $(xdotool search --onlyvisible --pid "$game_pid" | tr '\n' ' '))"
  click_no
  poll '[ -n "$(quit_box)" ] && [ "$(quit_box)" != "$first_box" ]' 30 ||
    fail "$run: No with Escape still held did not ask again"
  box_id=$(quit_box)
  xdotool keyup Escape
  sleep 0.5
  [ "$(quit_box)" = "$box_id" ] || fail "$run: letting Escape go answered the box"
  click_no
  expect_no_box "$run held Escape, let go, No clicked"
  board_is stage1-LD 2 "$run-after-held-escape"
  "$driver" play "$left" "$top" R || fail "$run: the arrows are dead after the held Escape"
  board_is stage1-LDR 2 "$run-played-on"
  keys_of_another_window "$run"

  tap Escape
  expect_box "$run play"
  xdotool key Return
  expect_exit 0 30 "$run: Escape and Yes"
}

answer_no_everywhere bare
start_openbox
# A window manager keeps the game out of the task bar it manages.
start_game wm-taskbar
xprop -id "$window_id" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' ||
  fail "wm: the managed window asks for a task-bar entry"
kill "$game_pid"
expect_exit 0 10 "wm: SIGTERM"
answer_no_everywhere wm
