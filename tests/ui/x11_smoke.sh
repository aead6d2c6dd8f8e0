#!/bin/sh
# Maps the game's window in an X server of its own and checks what the X
# server sees: the elliptic shape, the centred place and the task-bar state.
# Keeps a screenshot of each run in OUT_DIR.
# usage: x11_smoke.sh SMOKE_WINDOW SCREEN_GRAB OUT_DIR
set -eu
window_program=$1
grab_program=$2
out_dir=$3
mkdir -p "$out_dir"
rm -f "$out_dir"/*.png

log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
program_pid=""
xvfb_pid=""
stop_started_at_exit
start_xvfb
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM

check_run() {
  mode=$1
  "$window_program" "$mode" >"$out_dir/$mode.log" 2>&1 &
  program_pid=$!
  tries=0
  until xwininfo -name tonkoton 2>/dev/null | grep -q 'Map State: IsViewable'; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "$mode: the window never mapped"
    sleep 0.1
  done
  id=$(xwininfo -name tonkoton | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
  shape=$(xwininfo -shape -id "$id")
  echo "$shape" >"$out_dir/$mode.xwininfo"
  echo "$shape" | grep -q 'Window shape extents: *500x400+0+0' ||
    fail "$mode: the window is not cut to its 500 x 400 shape"
  echo "$shape" | grep -q 'Absolute upper-left X:  262' || fail "$mode: not centred across"
  echo "$shape" | grep -q 'Absolute upper-left Y:  184' || fail "$mode: not centred down"
  xprop -id "$id" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' ||
    fail "$mode: the window asks for a task-bar entry"
  # The window's corner lies outside the ellipse and shows the bare screen;
  # the top of the ellipse shows the window's background once it is painted.
  tries=0
  while :; do
    "$grab_program" "$out_dir/$mode.png" 263,185 512,187 >"$out_dir/$mode.pixels" ||
      fail "$mode: no screenshot"
    grep -q '^512,187 #000000$' "$out_dir/$mode.pixels" || break
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "$mode: the window does not show inside its ellipse"
    sleep 0.2
  done
  grep -q '^263,185 #000000$' "$out_dir/$mode.pixels" ||
    fail "$mode: the window shows outside its ellipse"
  # The top and bottom rows hold the same 36 pixels (232 to 267 of the
  # window), red along the edge, and nothing beyond them.
  "$grab_program" "$out_dir/$mode-rows.png" 493,184 494,184 529,184 530,184 493,583 494,583 529,583 530,583 \
    >"$out_dir/$mode-rows.pixels" || fail "$mode: no screenshot"
  [ "$(grep -c '#ff0000$' "$out_dir/$mode-rows.pixels")" -eq 4 ] &&
    [ "$(grep -c '#000000$' "$out_dir/$mode-rows.pixels")" -eq 4 ] ||
    fail "$mode: the ellipse's top and bottom rows are not alike: $(tr '\n' ' ' <"$out_dir/$mode-rows.pixels")"
  # Let the panel's last text land, as a player would see it.
  sleep 0.5
  "$grab_program" "$out_dir/$mode.png" || fail "$mode: no screenshot"
  if [ "$mode" = title ]; then check_drag "$id"; fi
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  # The server may take a moment to drop the closed client's window.
  tries=0
  while xwininfo -name tonkoton >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "$mode: the window outlived its program"
    sleep 0.1
  done
}

# Drags the window by its background, left of the board, and out of the
# ellipse before the window follows.
check_drag() {
  xdotool mousemove 282 384 mousedown 1
  sleep 0.2
  xdotool mousemove 262 420
  sleep 0.2
  xdotool mousemove 322 414
  sleep 0.2
  xdotool mouseup 1
  tries=0
  until xwininfo -id "$1" | grep -q 'Absolute upper-left X:  302'; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "the drag did not move the window by (40, 30)"
    sleep 0.1
  done
  xwininfo -id "$1" | grep -q 'Absolute upper-left Y:  214' || fail "the drag moved the window wrongly down"
}

check_run title
check_run board
echo "screenshots in $out_dir"
