#!/bin/sh
# Installs what is missing, builds, and starts the game.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build_dir="${POKORIN_BUILD_DIR:-build}"
if [ ! -x "$build_dir/pokorin" ]; then
  echo "The game itself is not built yet; only the stage toolkit is ($build_dir/pokorin-stages)." >&2
  exit 1
fi
exec "$build_dir/pokorin" "$@"
