#!/bin/sh
# Builds what the benchmarks need and runs every one of them, the game's own
# in an X server of their own, then prints one table: each figure beside its
# baseline from the same run and its goal. Extra arguments go to every
# benchmark program (for instance --benchmark_filter=...). Results stay in
# build/bench-results/ (or $POKORIN_BUILD_DIR/bench-results/).
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
build_dir="${POKORIN_BUILD_DIR:-build}"
results="$build_dir/bench-results"
rm -rf "$results"
mkdir -p "$results"

# A screen of its own, with a black root, so that only the measured window
# paints on it; kept as it is when its last client goes (-noreset).
log_dir=$results
. tests/support/x11_test.sh
xvfb_pid=""
trap 'if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi' EXIT INT TERM
start_xvfb -br -noreset
unset QT_QPA_PLATFORM

status=0
for program in $(find "$build_dir/bench" -type f -name '*_bench' -perm -u+x | sort); do
  name=$(basename "$program")
  echo "running $name" >&2
  "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" \
    >"$results/$name.txt" 2>&1 || { echo "bench.sh: $name failed; see $results/$name.txt" >&2; status=1; }
done
echo
"$build_dir/bench/desktop/bench_table" "$results"/*.json
exit $status
