#!/bin/sh
# Configures and builds into build/ (or $POKORIN_BUILD_DIR).
set -eu
cd "$(dirname "$0")/.."
build_dir="${POKORIN_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir"
