#!/bin/sh
# Installs what is missing, builds, and runs every test. Needs no display and
# no sound server: window tests use Qt's offscreen platform or an Xvfb they
# start themselves.
#   scripts/test.sh             the whole suite, in build/ (or $POKORIN_BUILD_DIR)
#   scripts/test.sh --sanitize  the whole suite in a Debug build under
#                               AddressSanitizer and UBSan, leaks checked too,
#                               in build-sanitize/
#   scripts/test.sh --package   the Debian package (scripts/package.sh) installed,
#                               started and removed in a fresh Debian 12 root
#                               (needs root and the network to the Debian mirror)
set -eu
cd "$(dirname "$0")/.."
mode=${1:-}
case "$mode" in
  "" | --sanitize | --package) ;;
  *)
    echo "usage: scripts/test.sh [--sanitize | --package]" >&2
    exit 2
    ;;
esac
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

if [ "$mode" = --package ]; then
  deb=$(scripts/package.sh | tail -n 1)
  build_dir="${POKORIN_PACKAGE_BUILD_DIR:-build-release}"
  if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
  exec $as_root sh tests/package/fresh_root.sh "$deb" "$build_dir/fresh-root"
fi

if [ "$mode" = --sanitize ]; then
  build_dir=build-sanitize
  # -O1 keeps the stage checker's full searches and the whole-game test
  # within their time; the sanitizers see as much as unoptimised.
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOKORIN_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build "$build_dir"
  # Leak checking on; the system libraries' own leaks are listed in lsan.supp.
  ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
  # Where no session bus is named (as in CI), the accessibility bridge has
  # libdbus fork a child to start one. The sanitizers' allocator does not
  # survive a fork while another thread allocates: the child can spin for
  # ever on a lock taken before the fork, and the window never shows. The
  # sanitized runs then go without a bus instead of trying to start one.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    DBUS_SESSION_BUS_ADDRESS="disabled:"
    export DBUS_SESSION_BUS_ADDRESS
  fi
  # The sanitized programs run several times slower and check for leaks as
  # they exit, a few hundred milliseconds more: the tests that time a human's
  # view of the game may miss their mark once on a busy machine, so a failed
  # test runs once more. A sanitizer's report comes again every time.
  ctest --test-dir "$build_dir" --output-on-failure --timeout 600 -j "$jobs" --repeat until-pass:2
  exit
fi

scripts/build.sh
build_dir="${POKORIN_BUILD_DIR:-build}"
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 -j "$jobs"
