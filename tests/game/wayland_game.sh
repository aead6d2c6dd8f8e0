#!/bin/sh
# The real program on a Wayland desktop: a Weston compositor of the test's
# own, natively and through its XWayland. The compositor runs as a window of
# an Xvfb, whose XTEST keys and clicks it takes as its seat's, so the game is
# played through the compositor as a player plays it. Each run checks that
# the window appears, shows nothing outside its ellipse, starts on a click,
# steps on a key, and ends on Escape and Yes.
# usage: wayland_game.sh POKORIN POKORIN_STAGES BOARD_DRIVER SCREEN_GRAB OUT_DIR
set -eu
game=$1
stages=$2
driver=$3
grab=$4
out_dir=$5

log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
begin_game_test
screen=$DISPLAY
XDG_RUNTIME_DIR=$out_dir/run
export XDG_RUNTIME_DIR
rm -rf "$XDG_RUNTIME_DIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$stages" dump | sed -n '2,11p' >"$out_dir/stage1.rows"
"$stages" play 1 L | sed -n '1,10p' >"$out_dir/stage1-L.rows"

# Starts Weston on the Xvfb, with the kiosk shell, which centres a window of
# fixed size; extra arguments go to Weston. Sets weston_pid and socket.
start_weston() {
  name=$1
  shift
  socket=pokorin-$name
  # Its XWayland takes the first free X display, as the Xvfbs of tests
  # running beside this one do: taking turns keeps them apart.
  exec 9>"${TMPDIR:-/tmp}/pokorin-xvfb.lock"
  flock 9
  weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --shell=kiosk-shell.so \
    --socket="$socket" --idle-time=0 "$@" >"$out_dir/weston-$name.log" 2>&1 9>&- &
  weston_pid=$!
  ready='[ -S "$XDG_RUNTIME_DIR/$socket" ]'
  case "$*" in *--xwayland*) ready="$ready"' && grep -q "xserver listening on display" "$out_dir/weston-$name.log"' ;; esac
  poll "$ready" 100 || { exec 9>&-; fail "$name: Weston did not start"; }
  exec 9>&-
}

# Sets left and top to the window's corner on the screen: where the
# compositor has put it (through XWayland the X server knows), or the middle
# of the screen, where the kiosk shell centres a window of fixed size.
locate() {
  if [ -z "$x_display" ]; then
    left=262
    top=184
    return 0
  fi
  DISPLAY=$x_display
  window_geometry "$window"
  DISPLAY=$screen
  left=$X
  top=$Y
}

# Plays one run; $1 names it, $2 is the X display the game reaches, if any.
play_run() {
  run=$1
  x_display=$2
  if [ -n "$x_display" ]; then
    DISPLAY=$x_display WAYLAND_DISPLAY=$socket "$game" >"$out_dir/$run.log" 2>&1 &
  else
    env -u DISPLAY WAYLAND_DISPLAY="$socket" "$game" >"$out_dir/$run.log" 2>&1 &
  fi
  game_pid=$!
  if [ -n "$x_display" ]; then
    # Through XWayland the game is an X program: its window is there.
    poll 'DISPLAY=$x_display xwininfo -name tonkoton 2>/dev/null | grep -q "Map State: IsViewable"' 150 ||
      fail "$run: no X window"
    window=$(DISPLAY=$x_display xwininfo -name tonkoton | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
  fi
  # The top of the ellipse shows the window's green once it is painted;
  # the window's corner, outside the ellipse, shows the compositor's black.
  poll 'locate && "$grab" "$out_dir/$run.png" $((left + 250)),$((top + 3)) $((left + 1)),$((top + 1)) >"$out_dir/$run.pixels" 2>/dev/null &&
        ! grep -q "^$((left + 250)),$((top + 3)) #000000$" "$out_dir/$run.pixels"' 150 ||
    fail "$run: the window never showed"
  grep -q "^$((left + 1)),$((top + 1)) #000000$" "$out_dir/$run.pixels" ||
    fail "$run: the window shows outside its ellipse"
  press_start
  # The compositor draws the pointer into the picture: off the board with it.
  xdotool mousemove $((left + 2)) $((top + 2))
  "$driver" wait "$left" "$top" "$out_dir/stage1.rows" 20 "$out_dir/$run-started.png" ||
    fail "$run: a click on the start button did not start the game"
  "$driver" play "$left" "$top" L || fail "$run: the arrows do not act"
  "$driver" wait "$left" "$top" "$out_dir/stage1-L.rows" 5 "$out_dir/$run-moved.png" ||
    fail "$run: the board is not stage 1 after Left"
  tap Escape
  # The box cannot be seen from here; it opens over the window, Yes first.
  sleep 1
  xdotool key Return
  expect_exit 0 30 "$run: Escape and Yes"
  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

# The compositor going away under a native game: status 1 and one line.
lose_compositor() {
  env -u DISPLAY WAYLAND_DISPLAY="$socket" "$game" >"$out_dir/lost.log" 2>&1 &
  game_pid=$!
  poll '"$grab" "$out_dir/lost.png" 512,187 >"$out_dir/lost.pixels" 2>/dev/null && ! grep -q "#000000" "$out_dir/lost.pixels"' 150 ||
    fail "lost compositor: the window never showed"
  lines=$(wc -l <"$out_dir/lost.log")
  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
  expect_exit 1 10 "the compositor lost"
  said=$(tail -n +$((lines + 1)) "$out_dir/lost.log")
  [ "$(echo "$said" | wc -l)" -eq 1 ] && echo "$said" | grep -q '^pokorin: .*display' ||
    fail "the compositor lost: not one line of the game's own: $said"
}

# Input and screen are the Xvfb's: the compositor's window fills it.
DISPLAY=$screen
start_weston native
play_run native ""
start_weston lost
lose_compositor
start_weston xwayland --xwayland
play_run xwayland "$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out_dir/weston-xwayland.log")"
