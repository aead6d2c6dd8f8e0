#!/bin/sh
# Installs what is missing, makes a Release build of the game alone (no tests,
# no benchmarks) in build-release/ (or $POKORIN_PACKAGE_BUILD_DIR), and packs
# it as a Debian package: pokorin_<version>_<arch>.deb in that folder, whose
# path is the last line printed. Install it with
#   sudo apt install ./build-release/pokorin_*.deb
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir="${POKORIN_PACKAGE_BUILD_DIR:-build-release}"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPOKORIN_TESTS=OFF -DPOKORIN_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs"
rm -f "$build_dir"/pokorin_*.deb
(cd "$build_dir" && cpack -G DEB >cpack.log) || { cat "$build_dir/cpack.log" >&2; exit 1; }
ls "$PWD/$build_dir"/pokorin_*.deb
