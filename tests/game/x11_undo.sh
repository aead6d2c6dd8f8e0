#!/bin/sh
# Undo in the real program, in an X server of its own, with real key presses:
# four steps on stage 1, then Backspace tapped, z tapped and Backspace held
# take them back one by one to the stage's start; one more press finds
# nothing further back. Then Backspace typed into the stage selector edits
# its text and takes nothing back, and once the start button has jumped to
# the stage typed, Backspace takes back steps again. Screenshots are kept in
# OUT_DIR.
# usage: x11_undo.sh POKORIN POKORIN_STAGES BOARD_DRIVER OUT_DIR
set -eu
game=$1
stages=$2
driver=$3
out_dir=$4
log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
begin_game_test
rm -f "$out_dir"/*.rows

# The window is centred on the 1024 x 768 screen.
left=262
top=184

# Presses key $1 for $2 seconds, as a player taps (0.06) or holds (0.5) it,
# leaves time for the step's pause and the idle tick, so that a next press is
# a new one, and expects the board of $3.rows: else fails saying $4.
press_and_expect() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.3
  "$driver" wait "$left" "$top" "$out_dir/$3.rows" 5 "$out_dir/$1-$3.png" || fail "$4"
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

press_and_expect BackSpace 0.06 after-3 "a Backspace tap did not take back the last step"
press_and_expect z 0.06 after-2 "a z tap did not take back the step before"
# Held, it goes on at the pace of a held arrow: both remaining steps.
press_and_expect BackSpace 0.5 after-0 "Backspace held did not take the board back to the start"
sleep 0.3
press_and_expect BackSpace 0.06 after-0 "Backspace at the start changed the board"
# Into the selector: two steps, then its text "1" erased with Backspace and
# 3 typed; the steps stay, and the start button jumps to stage 3.
"$stages" dump | awk '
  $0 == "stage 3" { keep = 1; next }
  keep && NF == 0 { exit }
  keep { for (i = 1; i <= NF; ++i) if ($i >= 10) $i = 10; print }' >"$out_dir/stage3.rows"
"$driver" play "$left" "$top" LD || fail "the two steps before the selector were not made"
xdotool mousemove $((left + 60)) $((top + 145)) click 1
sleep 0.2
tap End
sleep 0.3
tap BackSpace
sleep 0.3
"$driver" wait "$left" "$top" "$out_dir/after-2.rows" 5 "$out_dir/selector-backspace.png" ||
  fail "Backspace typed into the selector took back a step"
tap 3
sleep 0.3
xdotool mousemove $((left + 59)) $((top + 225)) click 1
"$driver" wait "$left" "$top" "$out_dir/stage3.rows" 5 "$out_dir/jump.png" ||
  fail "the start button did not jump to the stage typed, 3"
"$driver" play "$left" "$top" R || fail "no step on stage 3"
press_and_expect BackSpace 0.06 stage3 "after the jump Backspace did not take back the step"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
echo "screenshots in $out_dir"
