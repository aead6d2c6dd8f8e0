#!/bin/sh
# The installed game, end to end, in an X server of its own: installs the
# build under a fresh prefix, starts the game through its link in bin,
# presses the start button, plays stage 1 to its clear with real key presses
# in real time, checks that stage 2 is on the board, and quits with Escape
# and Yes. Meanwhile it watches
# the files the game opens in its program folder: the music, read at start-up,
# must come from there. (The cues are looked up in the same folder, but with no
# sound server they are never loaded.) Screenshots and logs are kept in OUT_DIR.
# usage: installed_game.sh CMAKE BUILD_DIR BINDIR LIBEXECDIR DATADIR STAGES_TOOL BOARD_DRIVER WATCH_OPENS OUT_DIR
set -eu
cmake=$1
build=$2
bin=$3
libexec=$4
data=$5
stages=$6
driver=$7
watch_opens=$8
out=$9
rm -rf "$out"
mkdir -p "$out"

# Stage 1's shortest clear.
moves=UUUUULLULLDLLDDDDRRRDDLURULLULDDDLLUUUUUU

game_pid=""
watch_pid=""
xvfb_pid=""
log_dir=$out
. "$(dirname "$0")/../support/x11_test.sh"
stop_started_at_exit

"$cmake" --install "$build" --prefix "$out/prefix" >"$out/install.log" 2>&1 || fail "the install failed"
program_folder="$out/prefix/$libexec/pokorin"

# The stages' rows as the game shows them; any block reads as 10.
"$stages" dump >"$out/stages.txt" || fail "no stage dump"
stage_rows() {
  awk -v stage="stage $1" '
    $0 == stage { keep = 1; next }
    keep && NF == 0 { exit }
    keep { for (i = 1; i <= NF; ++i) if ($i >= 10) $i = 10; print }' "$out/stages.txt" >"$out/stage$1.rows"
  [ "$(wc -l <"$out/stage$1.rows")" -eq 10 ] || fail "stage $1 is not in the dump"
}
stage_rows 1
stage_rows 2

start_xvfb
unset QT_QPA_PLATFORM

"$watch_opens" "$program_folder" >"$out/opens.txt" 2>"$out/watch.log" &
watch_pid=$!
poll 'grep -q watching "$out/opens.txt"' 50 || fail "the folder watch did not start"

# The window is centred on the 1024 x 768 screen.
left=262
top=184
# The game's windows, found by the class its desktop entry names, so that the
# desktop can tell them for the entry's.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$out/prefix/$data/applications/io.github.pokorin.pokorin.desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no window class"
game_windows() { xdotool search --onlyvisible --class "^$wm_class\$" 2>/dev/null | wc -l; }
"$out/prefix/$bin/pokorin" >"$out/game.log" 2>&1 &
game_pid=$!
poll '[ "$(game_windows)" -ge 1 ]' 150 || fail "no window of class $wm_class ever mapped"

# The start button; pressed again if the first press came before the window
# took clicks.
started=""
for press in 1 2 3; do
  xdotool mousemove $((left + 250)) $((top + 230)) click 1
  if "$driver" wait $left $top "$out/stage1.rows" 8 "$out/stage1.png" 2>"$out/stage1-wait.txt"; then
    started=yes
    break
  fi
done
[ -n "$started" ] || fail "stage 1 never came on the board: $(cat "$out/stage1-wait.txt")"

# Hints off, so that no message holds the game up on the way.
xdotool key Tab
"$driver" play $left $top $moves >"$out/play.txt" 2>&1 || fail "stage 1: $(cat "$out/play.txt")"
"$driver" wait $left $top "$out/stage2.rows" 15 "$out/stage2.png" 2>"$out/stage2-wait.txt" ||
  fail "after the clear: $(cat "$out/stage2-wait.txt")"

xdotool key Escape
poll '[ "$(game_windows)" -ge 2 ]' 50 || fail "Escape opened no quit box"
answer_quit_box_yes "$game_pid"
game_pid=""

grep -qx bgm.mid "$out/opens.txt" || fail "the installed game never opened bgm.mid in its program folder"
echo "stage 1 cleared and stage 2 on the board; screenshots in $out"
