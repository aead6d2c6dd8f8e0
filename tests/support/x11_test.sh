# Sourced by the tests that drive programs in a real X server of their own.
# The caller sets log_dir (where logs go and the display number is kept).

# Says what failed, shows every log, and ends the test.
fail() {
  echo "FAIL: $*" >&2
  for log in "$log_dir"/*.log; do
    [ -f "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Evaluates $1 every tenth of a second until it holds, for at most $2 tenths.
poll() {
  poll_tries=0
  until eval "$1"; do
    poll_tries=$((poll_tries + 1))
    [ "$poll_tries" -le "$2" ] || return 1
    sleep 0.1
  done
}

# Starts an X server on a free display, waits until it is ready, exports
# DISPLAY and sets xvfb_pid; extra arguments go to Xvfb. The caller kills
# $xvfb_pid when done.
start_xvfb() {
  # Servers started at the same moment can both pick the same free display;
  # taking turns through a lock file keeps parallel tests apart.
  exec 9>"${TMPDIR:-/tmp}/pokorin-xvfb.lock"
  flock 9
  rm -f "$log_dir/display"
  # -displayfd picks a free display and writes its number once it is ready.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$log_dir/display" 9>&- 2>"$log_dir/xvfb.log" &
  xvfb_pid=$!
  if ! poll '[ -s "$log_dir/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null' 100 || [ ! -s "$log_dir/display" ]; then
    exec 9>&-
    fail "Xvfb did not start"
  fi
  exec 9>&-
  DISPLAY=":$(head -n 1 "$log_dir/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# Answers the open quit box Yes, its default button, and waits for the game
# with process id $1 to end; fails unless it ends with status 0. Return is
# pressed again while the game still runs: a press that reaches the box
# before it has the keyboard is lost.
answer_quit_box_yes() {
  yes_tries=0
  while kill -0 "$1" 2>/dev/null; do
    yes_tries=$((yes_tries + 1))
    [ "$yes_tries" -le 5 ] || fail "Yes did not end the game"
    xdotool key Return
    poll "! kill -0 $1 2>/dev/null" 10 || true
  done
  yes_status=0
  wait "$1" || yes_status=$?
  [ "$yes_status" -eq 0 ] || fail "the game ended with status $yes_status"
}

# Starts an openbox on $DISPLAY and waits until it manages the screen; sets
# wm_pid. The caller kills $wm_pid when done.
start_openbox() {
  openbox --sm-disable >"$log_dir/openbox.log" 2>&1 &
  wm_pid=$!
  poll 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 100 ||
    fail "openbox did not start"
}

# The game of the program $game, started with its output in $log_dir/$1.log;
# sets game_pid and window_id (its main window, once mapped) and the
# window's top-left corner on the screen, left and top.
start_game() {
  "$game" >"$log_dir/$1.log" 2>&1 &
  game_pid=$!
  # The game's own window, by its process: a window of an earlier run that
  # the server has not dropped yet must not be taken for it.
  window_id=""
  poll 'window_id=$(xdotool search --onlyvisible --pid "$game_pid" --name "^tonkoton$" 2>/dev/null | head -n 1); [ -n "$window_id" ]' 150 || {
    xwininfo -root -tree >"$log_dir/$1-windows.log" 2>&1 || true
    fail "$1: the window never mapped"
  }
  window_geometry "$window_id"
  left=$X
  top=$Y
}

# Sets X, Y, WIDTH and HEIGHT to where window $1 is on the screen (the
# window's own area, inside any frame a window manager puts round it).
window_geometry() {
  eval "$(xwininfo -id "$1" | sed -n \
    -e 's/^ *Absolute upper-left X: *\(-*[0-9]*\)$/X=\1/p' \
    -e 's/^ *Absolute upper-left Y: *\(-*[0-9]*\)$/Y=\1/p' \
    -e 's/^ *Width: *\([0-9]*\)$/WIDTH=\1/p' \
    -e 's/^ *Height: *\([0-9]*\)$/HEIGHT=\1/p')"
}

# Waits up to $2 tenths of a second for the game to end with status $1, and
# says how long it took.
expect_exit() {
  asked_at=$(date +%s%N)
  poll '! kill -0 "$game_pid" 2>/dev/null' "$2" || fail "$3: still running after $(($2 / 10)).$(($2 % 10)) s"
  echo "$3: ended within $((($(date +%s%N) - asked_at) / 1000000)) ms"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq "$1" ] || fail "$3: ended with status $status, not $1"
}

# Presses the key with xdotool's name $1 for a player's quick 60 ms.
tap() {
  xdotool keydown "$1"
  sleep 0.06
  xdotool keyup "$1"
}

# The window id of the game's quit box (its one window beside the game's
# own, $window_id), or nothing while none is shown.
quit_box() {
  xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vx "$window_id" | head -n 1
}

# Clicks the game's start button where it stands on the title picture.
press_start() {
  xdotool mousemove $((left + 250)) $((top + 230)) click 1
}

# Ends what the test started, each when its id is set: the programs under
# test at once, then the servers, which end cleanly on a plain kill.
stop_started() {
  for pid in ${game_pid:-} ${program_pid:-} ${watch_pid:-} ${recorder_pid:-}; do
    kill -9 "$pid" 2>/dev/null || true
  done
  for pid in ${wm_pid:-} ${weston_pid:-} ${pulse_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

# From now on, however the test ends, ends what it started.
stop_started_at_exit() {
  trap stop_started EXIT INT TERM
}

# The start of a test that plays the game in an X server of its own: the
# logs of an earlier run gone, the server started, everything ended however
# the test ends, and the game left to choose its platform as a player's
# would.
begin_game_test() {
  mkdir -p "$log_dir"
  rm -f "$log_dir"/*.png "$log_dir"/*.log
  game_pid=""
  wm_pid=""
  weston_pid=""
  xvfb_pid=""
  stop_started_at_exit
  start_xvfb
  unset QT_QPA_PLATFORM
}

