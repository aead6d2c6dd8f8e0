#!/bin/sh
# The real program in an X server of its own, under a real mouse: the
# pointer over each picture button (the disabled hint toggle included) and
# over the background, and the hint toggles clicked at a player's pace.
# usage: x11_pointers.sh POKORIN POINTER_GRAB SCREEN_GRAB OUT_DIR
set -eu
game=$1
pointer_grab=$2
screen_grab=$3
out_dir=$4
mkdir -p "$out_dir"
rm -f "$out_dir"/*.png "$out_dir"/*.log

log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
program_pid=""
xvfb_pid=""
stop_started_at_exit
start_xvfb
unset QT_QPA_PLATFORM

# The window is centred on the 1024 x 768 screen.
left=262
top=184

# Moves the mouse to window point ($1, $2) and waits up to three seconds
# (the opening message holds the window 1.4 s) for the pointer named $3
# ("other" for the ordinary arrow).
expect_pointer() {
  xdotool mousemove $((left + $1)) $((top + $2))
  wanted=$3
  poll '[ "$("$pointer_grab")" = "$wanted" ]' 30 ||
    fail "at $1, $2 ($4) the pointer is $("$pointer_grab"), not $3"
}

# A left click as a hand makes it: down, 60 ms, up.
click() {
  xdotool mousedown 1
  sleep 0.06
  xdotool mouseup 1
}

# The hints-off cross runs through the panel's middle, (143, 27) of the
# panel at (106, 295) of the window.
panel_has_cross() {
  "$screen_grab" "$out_dir/panel.png" $((left + 249)),$((top + 322)) $((left + 250)),$((top + 322)) \
    >"$out_dir/panel.pixels"
  grep -q '#0000ff$' "$out_dir/panel.pixels"
}

"$game" >"$out_dir/game.log" 2>&1 &
program_pid=$!
poll 'xdotool search --onlyvisible --pid "$program_pid" --name "^tonkoton\$" >/dev/null 2>&1' 150 ||
  fail "the window never mapped"

expect_pointer 20 200 other "background"
expect_pointer 250 230 key "start button"
expect_pointer 435 110 end "quit button"
expect_pointer 96 322 to-off "hint toggle, disabled before the first press"
expect_pointer 250 100 other "board"
expect_pointer 96 322 to-off "hint toggle again"
expect_pointer 250 375 other "background under the panel"

# The first press. The start button comes to its place in play after the
# opening circle, and the window answers the mouse again after the opening
# message.
expect_pointer 250 230 key "start button"
click
xdotool mousemove $((left + 59)) $((top + 225))
poll '[ "$("$pointer_grab")" = key ]' 100 || fail "the start button never came to its place in play"

expect_pointer 96 322 to-off "hint toggle, enabled"
panel_has_cross && fail "the cross shows while hints are on"
click
poll 'panel_has_cross' 20 || fail "hints off: no cross on the panel"
expect_pointer 96 323 to-on "hints-off toggle"
click
poll '! panel_has_cross' 20 || fail "hints on again: the cross stays"
expect_pointer 96 322 to-off "hints-on toggle again"
kill -0 "$program_pid" || fail "the game ended"
echo "pointers and toggles as designed"
