#!/bin/sh
# Installs what is missing, builds, and runs every test. Needs no display and
# no sound server: window tests use Qt's offscreen platform or an Xvfb they
# start themselves.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build_dir="${POKORIN_BUILD_DIR:-build}"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 -j "$jobs"
