#!/bin/sh
# Installs the Debian 12 packages that building, testing and playing need.
# Installs only what is missing, so running it again changes nothing.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev libx11-dev libxi-dev qt6-wayland
  libfluidsynth-dev libasound2-dev timgm6mb-soundfont
  fonts-motoya-l-maruberi qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils openbox weston xwayland
  pulseaudio pulseaudio-utils libpulse-dev
  openttd-openmsx fluidsynth
  desktop-file-utils appstream
  file lintian debootstrap
  libxfixes-dev libfontconfig-dev dbus-daemon
"

missing=""
for package in $PACKAGES; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    "install ok installed") ;;
    *) missing="$missing $package" ;;
  esac
done

if [ -z "$missing" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
else
  as_root="sudo"
fi

echo "Installing:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
