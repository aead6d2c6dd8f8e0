#!/bin/sh
# Installs what is missing, makes a Release build of the game alone (no tests,
# no benchmarks) in build-release/ (or $POKORIN_PACKAGE_BUILD_DIR), and packs
# it as a Debian package, pokorin_<version>_<arch>.deb in that folder, whose
# path is the last line printed. Install it with
#   sudo apt install ./build-release/pokorin_*.deb
# Built as Debian builds its own packages: with the compiler and linker's
# hardening flags, and the game's link in /usr/games rather than /usr/bin.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir="${POKORIN_PACKAGE_BUILD_DIR:-build-release}"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPOKORIN_TESTS=OFF -DPOKORIN_BENCH=OFF -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build_dir"
rm -f "$build_dir"/pokorin_*.deb
(cd "$build_dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$build_dir/cpack.log" >&2; exit 1; }
ls "$PWD/$build_dir"/pokorin_*.deb
