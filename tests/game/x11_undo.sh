#!/bin/sh
# Undo in the real program, in an X server of its own, with real key presses:
# four steps on stage 1, then Backspace tapped, z tapped and Backspace held
# take them back one by one to the stage's start; one more press finds
# nothing further back. Screenshots are kept in OUT_DIR.
# usage: x11_undo.sh POKORIN POKORIN_STAGES BOARD_DRIVER OUT_DIR
set -eu
game=$1
stages=$2
driver=$3
out_dir=$4
mkdir -p "$out_dir"
rm -f "$out_dir"/*.png "$out_dir"/*.log "$out_dir"/*.rows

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

# The window is centred on the 1024 x 768 screen.
left=262
top=184

# A tap as a player's (60 ms), a hold as a player's (500 ms); then time for
# the step's pause and the idle tick, so that the next press is a new one.
press() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.3
}

# The board after each prefix of the moves, stage 1's start first.
moves=LDRR
"$stages" dump | sed -n '2,11p' >"$out_dir/after-0.rows"
for n in 1 2 3 4; do
  "$stages" play 1 "$(echo "$moves" | cut -c "1-$n")" | sed -n '1,10p' >"$out_dir/after-$n.rows"
done

"$game" >"$out_dir/game.log" 2>&1 &
game_pid=$!
poll 'xdotool search --onlyvisible --pid "$game_pid" --name "^tonkoton\$" >/dev/null 2>&1' 150 ||
  fail "the window never mapped"
xdotool mousemove $((left + 250)) $((top + 230)) click 1
"$driver" wait "$left" "$top" "$out_dir/after-0.rows" 20 "$out_dir/start.png" ||
  fail "stage 1 never came on the board"
"$driver" play "$left" "$top" "$moves" || fail "the four steps were not made"
"$driver" wait "$left" "$top" "$out_dir/after-4.rows" 5 "$out_dir/moved.png" ||
  fail "the board is not stage 1 after $moves"

press BackSpace 0.06
"$driver" wait "$left" "$top" "$out_dir/after-3.rows" 5 "$out_dir/backspace.png" ||
  fail "a Backspace tap did not take back the last step"
press z 0.06
"$driver" wait "$left" "$top" "$out_dir/after-2.rows" 5 "$out_dir/z.png" ||
  fail "a z tap did not take back the step before"
# Held, it goes on at the pace of a held arrow: both remaining steps.
press BackSpace 0.5
"$driver" wait "$left" "$top" "$out_dir/after-0.rows" 5 "$out_dir/held.png" ||
  fail "Backspace held did not take the board back to the start"
press BackSpace 0.06
sleep 0.3
"$driver" wait "$left" "$top" "$out_dir/after-0.rows" 1 "$out_dir/past-start.png" ||
  fail "Backspace at the start changed the board"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
echo "screenshots in $out_dir"
