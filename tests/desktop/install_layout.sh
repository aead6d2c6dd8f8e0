#!/bin/sh
# Installs the build twice, under a prefix of its own and staged with DESTDIR
# as packagers do, and checks each tree file by file: the program folder under
# libexec with the sounds beside the executable, the relative link from bin,
# and the desktop files, which must name each other and the installed icon.
# usage: install_layout.sh CMAKE BUILD_DIR SOURCE_DIR VERSION BINDIR LIBEXECDIR DATADIR OUT_DIR
# (the install folders as the build was configured, relative to the prefix)
set -eu
cmake=$1
build=$2
source=$3
version=$4
bin=$5
libexec=$6
data=$7
out=$8
id=io.github.pokorin.pokorin
rm -rf "$out"
mkdir -p "$out"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Every file of an installed tree, and where its bytes come from.
expected_files() {
  for name in pokorin libpokorin-cues.so libpokorin-music.so se1.wav se2.wav se3.wav se4.wav se5.wav bgm.mid; do
    echo "$libexec/pokorin/$name $build/$name"
  done
  echo "$bin/pokorin -"
  echo "$data/applications/$id.desktop $source/data/$id.desktop"
  echo "$data/metainfo/$id.metainfo.xml $source/data/$id.metainfo.xml"
  for size in 32 48 64 128 256; do
    echo "$data/icons/hicolor/${size}x$size/apps/$id.png $build/icons/${size}x$size/$id.png"
  done
}

check_tree() {
  root=$1
  what=$2
  expected_files | cut -d' ' -f1 | sort >"$out/expected"
  (cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$out/found"
  diff "$out/expected" "$out/found" >"$out/difference" ||
    fail "$what: the tree holds other files than it should:
$(cat "$out/difference")"
  expected_files | while read -r file origin; do
    [ "$origin" = - ] || cmp -s "$root/$file" "$origin" || fail "$what: $file is not the build's $origin"
  done

  [ -L "$root/$bin/pokorin" ] || fail "$what: $bin/pokorin is not a link"
  case "$(readlink "$root/$bin/pokorin")" in
    /*) fail "$what: $bin/pokorin links to an absolute path, which breaks staged installs" ;;
  esac
  [ "$(readlink -f "$root/$bin/pokorin")" = "$(readlink -f "$root/$libexec/pokorin/pokorin")" ] ||
    fail "$what: $bin/pokorin does not lead to the program folder"
  [ -x "$root/$libexec/pokorin/pokorin" ] || fail "$what: the game is not executable"
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/$bin/pokorin" --version)" = "pokorin $version" ] ||
    fail "$what: $bin/pokorin --version does not answer pokorin $version"

  desktop="$root/$data/applications/$id.desktop"
  metainfo="$root/$data/metainfo/$id.metainfo.xml"
  grep -qx "Exec=pokorin" "$desktop" || fail "$what: the desktop entry does not start $bin/pokorin"
  grep -qx "Icon=$id" "$desktop" || fail "$what: the desktop entry names another icon than $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$what: the metadata launches another desktop entry"
  grep -q "<binary>pokorin</binary>" "$metainfo" || fail "$what: the metadata names another program"
  newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
  [ "$newest" = "$version" ] || fail "$what: the newest release in the metadata is $newest, not $version"
}

"$cmake" --install "$build" --prefix "$out/prefix" >"$out/prefix.log" || fail "install under a prefix: $(cat "$out/prefix.log")"
check_tree "$out/prefix" "prefix install"

DESTDIR="$out/stage" "$cmake" --install "$build" --prefix /usr >"$out/stage.log" ||
  fail "staged install: $(cat "$out/stage.log")"
[ "$(ls "$out/stage")" = usr ] || fail "staged install: wrote outside the prefix: $(ls "$out/stage")"
check_tree "$out/stage/usr" "staged install"
echo "both trees as expected"
