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

# Kills the game ($game_pid) and the X server ($xvfb_pid), whichever is
# running, however the test ends.
kill_game_and_server_on_exit() {
  trap 'if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true' EXIT INT TERM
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
