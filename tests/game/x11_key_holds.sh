#!/bin/sh
# Keys held for a player's lengths of time, pressed through the X server's
# XTEST, against what the tick's timing makes of them. A held arrow steps
# at once and then once per step period, the step's 100 ms pause plus the
# idle tick after it; Tab toggles at once and then once per 200 ms pause
# plus a tick, so a press shorter than that pause toggles once.
#   x11_key_holds.sh POKORIN POKORIN_STAGES BOARD_DRIVER OUT_DIR [TRIALS MS...]
# With no holds given it checks holds that lie well clear of every boundary
# of that prediction, so a loaded machine's late tick cannot move them
# across one; with holds given it prints the table of TRIALS trials each.
set -eu
game=$1
stages=$2
driver=$3
out_dir=$4
shift 4
if [ $# -gt 0 ]; then
  trials=$1
  shift
  tab_holds=$*
  arrow_holds=$*
else
  trials=1
  tab_holds="60 150 250 500"
  arrow_holds="60 150 250 450"
fi

log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
begin_game_test

# What a hold of $1 ms gives when each repeat takes $2 ms of pause plus a
# tick, which lasts a moment (up to 10 ms, say) but never nothing.
predicted() {
  awk -v hold="$1" -v pause="$2" 'BEGIN {
    low = 1 + int(hold / (pause + 10)); high = 1 + int((hold - 1) / pause)
    print (low == high) ? low : low "-" high }'
}

# The first stage whose player has open ground for six steps right.
walk_stage=$("$stages" dump | awk '
  /^stage/ { stage = $2; next }
  NF == 12 { for (x = 1; x <= 12; x++) if ($x == 6) {
      run = 0; for (i = x + 1; i <= 12 && $i == 1; i++) run++
      if (run >= 6 && !found) { print stage; found = 1 } } }')
[ -n "$walk_stage" ] || fail "no stage has six cells of open ground right of the player"
"$stages" dump | awk -v want="$walk_stage" '/^stage/ { on = ($2 == want); next } on' >"$out_dir/walk.rows"
"$stages" dump | sed -n '2,11p' >"$out_dir/stage1.rows"

start_game holds
press_start
"$driver" wait "$left" "$top" "$out_dir/stage1.rows" 20 "$out_dir/stage1.png" || fail "stage 1 never came"

measure() {
  key=$1
  pause=$2
  shift 2
  for hold in "$@"; do
    trial=0
    counts=""
    while [ "$trial" -lt "$trials" ]; do
      trial=$((trial + 1))
      count=$("$driver" hold "$left" "$top" "$key" "$hold" | awk '{ print $3 }') || fail "hold $key $hold ms"
      counts="$counts $count"
      toggles=$((toggles + count))
    done
    expected=$(predicted "$hold" "$pause")
    echo "$key $hold ms: expected $expected, seen$counts" | tee -a "$out_dir/table.txt"
    for count in $counts; do
      case "-$expected-" in
        *"-$count-"*) ;;
        *) [ "$trials" -gt 1 ] || fail "$key held $hold ms gave $count, not $expected" ;;
      esac
    done
  done
}

: >"$out_dir/table.txt"
toggles=0
measure T 200 $tab_holds
# Hints off before walking, so that no hint's message holds a step back:
# they started on, so an even number of toggles left them on.
if [ $((toggles % 2)) -eq 0 ]; then
  tap Tab
  sleep 0.5
fi
# The stage typed into the selector, then the start button where it stands
# once the game has begun.
xdotool mousemove $((left + 50)) $((top + 145)) click 1
xdotool key ctrl+a type "$walk_stage"
xdotool mousemove $((left + 59)) $((top + 225)) click 1
"$driver" wait "$left" "$top" "$out_dir/walk.rows" 10 "$out_dir/walk.png" || fail "stage $walk_stage never came"
measure R 100 $arrow_holds
