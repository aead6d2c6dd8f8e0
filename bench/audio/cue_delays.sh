#!/bin/sh
# How long after the game asks for a cue it is heard: the recorded-sound test
# (tests/audio/cue_timing.sh) run RUNS times, every cue of every run pooled.
# Prints the median and the largest delay per cue and over all, against the
# goal of 80 ms. usage: cue_delays.sh [BUILD_DIR [RUNS]]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-${POKORIN_BUILD_DIR:-build}}
runs=${2:-3}
goal_ms=80
out=$build/bench-results/cue_delays
rm -rf "$out"
mkdir -p "$out"
run=1
while [ "$run" -le "$runs" ]; do
  # A tolerance nothing reaches: the delays are the figure here, not a pass.
  sh tests/audio/cue_timing.sh "$build/pokorin" "$build/libpokorin-cues.so" "$build/pokorin-stages" \
    "$build/tests/desktop/board_driver" "$build/tests/audio/cue_recorder" "$out/run$run" 100000 \
    >"$out/run$run.log" 2>&1 || { echo "cue_delays.sh: run $run failed; see $out/run$run.log" >&2; exit 1; }
  cat "$out/run$run/delays.txt" >>"$out/delays.txt"
  run=$((run + 1))
done
unheard=$(grep -c 'never heard' "$out/delays.txt" || true)
[ "$unheard" -eq 0 ] || echo "cue_delays.sh: $unheard cues never heard; see $out/delays.txt" >&2
# Lines: "se2 asked at T: heard +26 ms later".
sed -n 's/^\(se[0-9]\) asked at [0-9]*: heard +\{0,1\}\(-\{0,1\}[0-9]*\) ms later$/\1 \2/p' "$out/delays.txt" |
  sort -k1,1 -k2,2n | awk -v goal="$goal_ms" -v runs="$runs" '
    { delay[$1, ++count[$1]] = $2; all[++total] = $2 }
    END {
      printf "Cue delay, heard minus asked, %d runs (ms)\n", runs
      for (cue in count) {
        n = count[cue]
        printf "  %s  %2d cues  median %4d  max %4d\n", cue, n, delay[cue, int((n + 1) / 2)], delay[cue, n]
      }
      # all[] in the order of the input, sorted by cue: sort it by delay.
      for (i = 1; i <= total; i++) for (j = i + 1; j <= total; j++) if (all[j] < all[i]) { t = all[i]; all[i] = all[j]; all[j] = t }
      printf "  all  %2d cues  median %4d  max %4d   goal max <= %d: %s\n", total, all[int((total + 1) / 2)],
             all[total], goal, all[total] <= goal ? "met" : "NOT met"
      exit all[total] <= goal ? 0 : 1
    }'
