# Sourced by the tests that need a real X server: start_xvfb OUT_DIR starts
# one on a free display, waits until it is ready, exports DISPLAY and sets
# xvfb_pid. The caller defines fail() and kills $xvfb_pid when done.

start_xvfb() {
  # Servers started at the same moment can both pick the same free display;
  # taking turns through a lock file keeps parallel tests apart.
  exec 9>"${TMPDIR:-/tmp}/pokorin-xvfb.lock"
  flock 9
  rm -f "$1/display"
  # -displayfd picks a free display and writes its number once it is ready.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 9>&- 2>"$1/xvfb.log" &
  xvfb_pid=$!
  xvfb_tries=0
  until [ -s "$1/display" ]; do
    xvfb_tries=$((xvfb_tries + 1))
    [ "$xvfb_tries" -le 100 ] && kill -0 "$xvfb_pid" 2>/dev/null || { exec 9>&-; fail "Xvfb did not start"; }
    sleep 0.1
  done
  exec 9>&-
  DISPLAY=":$(head -n 1 "$1/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}
