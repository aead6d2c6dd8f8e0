#!/bin/sh
# The real program's first frame on the screen is its whole title screen, the
# stage selector's text with it: what the start-up makes after the window is
# asked to show must still reach its first frame. Five starts, each in a
# fresh X server with a black root, so that nothing but the game paints the
# middle of the screen.
# usage: first_frame.sh POKORIN FIRST_FRAME OUT_DIR
set -eu
game=$1
first_frame=$2
out_dir=$3

log_dir=$out_dir
. "$(dirname "$0")/../support/x11_test.sh"
mkdir -p "$log_dir"
rm -f "$log_dir"/*.png "$log_dir"/*.log
xvfb_pid=""
stop_started_at_exit
unset QT_QPA_PLATFORM
for start in 1 2 3 4 5; do
  start_xvfb -br
  "$first_frame" "$out_dir/first-$start.png" "$out_dir/settled-$start.png" "$game" 2>"$log_dir/start-$start.log" ||
    fail "start $start: the first frame was not the whole title screen (see $out_dir)"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
echo "five starts: each first frame was the whole title screen"
