#!/bin/sh
# The Debian package on a machine that has never seen the game: a fresh
# Debian 12 root (debootstrap, minimal variant), where `apt install` of the
# package, without its recommendations, must pull in everything the game
# needs. Then, as a player of that machine: `pokorin --version` answers, the
# game started from the menu's command shows its window in an X server (run
# beside the root; the game reaches it through its abstract socket) and
# quits with its quit button and Yes. Last, `apt remove` must leave no file of the
# game behind. Needs root (debootstrap, chroot), and Xvfb and xdotool here.
#
# The untouched debootstrap output is kept in WORK_DIR/base and copied for
# every run, so only the first run waits for it (a few minutes); delete it to
# start from the mirror again. Logs stay in WORK_DIR.
# usage: fresh_root.sh DEB WORK_DIR
set -eu
deb=$(realpath "$1")
work=$(mkdir -p "$2" && realpath "$2")
base=$work/base
root=$work/root
log_dir=$work
. "$(dirname "$0")/../support/x11_test.sh"

[ "$(id -u)" -eq 0 ] || fail "needs root, for debootstrap and chroot"
for tool in debootstrap Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
rm -f "$work"/*.log "$work"/*.txt

game_pid=""
xvfb_pid=""
unmount_root() {
  if mountpoint -q "$root/proc" 2>/dev/null; then umount -l "$root/proc"; fi
}
cleanup() {
  for pid in "$game_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  unmount_root
}
trap cleanup EXIT INT TERM

# The Debian mirror apt is set up with here.
debian_mirror() {
  if [ -n "${POKORIN_DEBIAN_MIRROR:-}" ]; then
    echo "$POKORIN_DEBIAN_MIRROR"
    return
  fi
  {
    sed -n 's|^URIs: *\([^ ]*/debian\)/\{0,1\} *$|\1|p' /etc/apt/sources.list.d/*.sources 2>/dev/null
    sed -n 's|^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*/debian\)/\{0,1\} bookworm .*|\2|p' /etc/apt/sources.list 2>/dev/null
    echo http://deb.debian.org/debian
  } | head -n 1
}

if [ ! -x "$base/usr/bin/apt-get" ]; then
  rm -rf --one-file-system "$base" "$base.partial"
  mirror=$(debian_mirror)
  echo "debootstrap bookworm from $mirror (a few minutes, once)"
  debootstrap --variant=minbase bookworm "$base.partial" "$mirror" >"$work/debootstrap.txt" 2>&1 ||
    fail "debootstrap failed: $(tail -n 20 "$work/debootstrap.txt")"
  mv "$base.partial" "$base"
fi

unmount_root
rm -rf --one-file-system "$root"
cp -a "$base" "$root"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
as_player() { chroot "$root" su - player -c "$1"; }
in_root useradd --create-home player
cp "$deb" "$root/tmp/"
package_file=/tmp/$(basename "$deb")

echo "installing $(basename "$deb") and what it depends on"
in_root apt-get update >"$work/apt-update.txt" 2>&1 ||
  fail "apt-get update failed in the fresh root: $(tail -n 20 "$work/apt-update.txt")"
in_root apt-get install -y --no-install-recommends "$package_file" >"$work/apt-install.txt" 2>&1 ||
  fail "apt install of the package failed: $(tail -n 20 "$work/apt-install.txt")"
rm "$root$package_file"
in_root dpkg -L pokorin >"$work/package-files.txt"

version=$(dpkg-deb -f "$deb" Version)
answer=$(as_player "pokorin --version" 2>"$work/version.log") || fail "pokorin --version failed: $answer"
[ "$answer" = "pokorin $version" ] || fail "pokorin --version answered \"$answer\", not \"pokorin $version\""

# The game as the menu starts it.
exec_line=$(sed -n 's/^Exec=//p' "$root"/usr/share/applications/*.desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root"/usr/share/applications/*.desktop)
[ -n "$exec_line" ] && [ -n "$wm_class" ] || fail "the desktop entry names no command or no window class"
start_xvfb
as_player "DISPLAY=$DISPLAY $exec_line" >"$work/game.log" 2>&1 &
game_pid=$!
game_windows() { xdotool search --onlyvisible --class "^$wm_class\$" 2>/dev/null; }
poll '[ -n "$(game_windows)" ] || ! kill -0 "$game_pid" 2>/dev/null' 300 || true
window=$(game_windows | head -n 1)
[ -n "$window" ] || fail "the installed game showed no window of class $wm_class"
xwininfo -id "$window" >"$work/window.txt"
grep -q 'Map State: IsViewable' "$work/window.txt" || fail "the game's window is not on the screen"
width=$(sed -n 's/^ *Width: //p' "$work/window.txt")
height=$(sed -n 's/^ *Height: //p' "$work/window.txt")
[ "$width" -ge 300 ] && [ "$height" -ge 300 ] || fail "the game's window is only $width x $height"

# The quit button (the X at the right) asks, clicked again if the first
# click came before the window took clicks; Yes ends the game.
left=$(sed -n 's/^ *Absolute upper-left X: *//p' "$work/window.txt")
top=$(sed -n 's/^ *Absolute upper-left Y: *//p' "$work/window.txt")
for click in 1 2 3; do
  xdotool mousemove $((left + 435)) $((top + 110)) click 1
  if poll '[ "$(game_windows | wc -l)" -ge 2 ]' 30; then break; fi
done
[ "$(game_windows | wc -l)" -ge 2 ] || fail "the quit button opened no quit box"
answer_quit_box_yes "$game_pid"
game_pid=""

echo "removing it again"
in_root apt-get remove -y pokorin >"$work/apt-remove.txt" 2>&1 ||
  fail "apt remove failed: $(tail -n 20 "$work/apt-remove.txt")"
in_root dpkg-query -W -f='${Status}\n' pokorin >"$work/status-after.txt" 2>&1 || true
grep -q 'install ok installed' "$work/status-after.txt" && fail "pokorin is still installed"
# Nothing the package brought stays (folders it shares with other packages
# may), and nothing of the game's name is left anywhere, the player's home
# included.
while read -r path; do
  if [ -e "$root$path" ] && [ ! -d "$root$path" ]; then echo "$path"; fi
done <"$work/package-files.txt" >"$work/left-behind.txt"
(cd "$root" && find . -xdev -path ./proc -prune -o -iname '*pokorin*' -print) >>"$work/left-behind.txt"
[ ! -s "$work/left-behind.txt" ] || fail "apt remove left behind: $(cat "$work/left-behind.txt")"

unmount_root
rm -rf --one-file-system "$root"
echo "installed, started, quit and removed in a fresh Debian 12 root"
