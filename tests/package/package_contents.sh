#!/bin/sh
# Packs the build tree as the Debian package and checks it: its name, that it
# holds exactly what `cmake --install` puts under /usr plus Debian's copyright
# file, changelog and manual page, its programs stripped, its control fields,
# that its dependencies name the package of every library its programs and
# modules load, that the copyright file carries LICENSE word for word, that
# the changelog's newest entry is this version, and what lintian says.
# Exits 77 (skipped) where dpkg-deb is missing.
# usage: package_contents.sh CPACK CMAKE BUILD_DIR SOURCE_DIR VERSION BINDIR PROGRAM_DIR OUT_DIR
# (BINDIR and PROGRAM_DIR relative to the prefix, as the build was configured)
set -eu
cpack=$1
cmake=$2
build=$3
source=$4
version=$5
bin=$6
program_dir=$7
out=$8

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "SKIPPED: dpkg-deb is missing (install dpkg) so no Debian package can be made or read"
  exit 77
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$out/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$out/cpack/pokorin_${version}_$arch.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out/cpack")"

# The files: the plain install's, and Debian's three.
DESTDIR="$out/plain" "$cmake" --install "$build" --prefix /usr >"$out/install.log" 2>&1 ||
  fail "the plain install failed: $(cat "$out/install.log")"
{
  (cd "$out/plain" && find . ! -type d)
  echo ./usr/share/doc/pokorin/copyright
  echo ./usr/share/doc/pokorin/changelog.gz
  echo ./usr/share/man/man6/pokorin.6.gz
} | sort >"$out/expected"
dpkg-deb -c "$deb" >"$out/contents"
grep -v '^d' "$out/contents" | awk '{ print $6 }' | sort >"$out/found"
diff "$out/expected" "$out/found" >"$out/difference" ||
  fail "the package holds other files than the install and Debian's files:
$(cat "$out/difference")"
awk '$2 != "root/root" { print $6 " belongs to " $2 }' "$out/contents" >"$out/owners"
[ ! -s "$out/owners" ] || fail "files not owned by root: $(cat "$out/owners")"

dpkg-deb -x "$deb" "$out/root"
root=$out/root
[ "$(readlink "$root/usr/$bin/pokorin")" = "$(realpath -m --relative-to="/usr/$bin" "/usr/$program_dir/pokorin")" ] ||
  fail "usr/$bin/pokorin does not link to the program folder: $(readlink "$root/usr/$bin/pokorin")"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/$bin/pokorin" --version)" = "pokorin $version" ] ||
  fail "the packed game does not answer --version"
elf_files=$(cd "$root" && find . -type f -exec sh -c 'head -c 4 "$1" | grep -q "ELF"' sh {} \; -print)
[ -n "$elf_files" ] || fail "no program in the package"
for file in $elf_files; do
  (cd "$root" && file "$file") | grep -q ', stripped' || fail "$file is not stripped"
done
# Every other file is the installed one, byte for byte.
(cd "$out/plain" && find . -type f) | while read -r file; do
  case " $(echo $elf_files) " in
    *" $file "*) ;;
    *) cmp -s "$out/plain/$file" "$root/$file" || fail "$file differs from the installed one" ;;
  esac
done

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || fail "$1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package pokorin
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section games
expect_field Priority optional
expect_field Recommends "timgm6mb-soundfont | fluid-soundfont-gm"
field Maintainer | grep -Eq '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' || fail "Maintainer has no name and address: $(field Maintainer)"
field Homepage | grep -Eq '^https://[^ ]+$' || fail "Homepage is no address: $(field Homepage)"
field Description >"$out/description"
summary=$(head -n 1 "$out/description")
case "$summary" in
  "" | pokorin* | [Aa]\ * | [Aa]n\ * | [Tt]he\ *) fail "the summary \"$summary\" is empty or starts with the name or an article" ;;
esac
[ "$(wc -l <"$out/description")" -ge 3 ] || fail "no long description: $(cat "$out/description")"

# Depends: the alternatives no library names, and for every library a
# program or module of the package needs, the system package that holds it.
depends=$(field Depends)
names=$(echo "$depends" | tr ',' '\n' | sed 's/([^)]*)//g; s/^ *//; s/ *$//')
has_dependency() { echo "$names" | grep -qx "$1"; }
has_dependency "fonts-motoya-l-maruberi | fonts-vlgothic" || fail "Depends names no Japanese font: $depends"
has_dependency qt6-translations-l10n || fail "Depends lacks Qt's translations: $depends"
for file in $elf_files; do
  for library in $(readelf -d "$root/$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    [ -z "$(cd "$root" && find . -name "$library")" ] || continue
    owners=$(dpkg -S "*/$library" 2>/dev/null | cut -d: -f1 | sort -u)
    [ -n "$owners" ] || fail "$file needs $library, which no installed package holds"
    echo "$names" | tr '|' '\n' | sed 's/^ *//; s/ *$//' | grep -qxF "$owners" ||
      fail "$file needs $library from $(echo $owners), which Depends does not name: $depends"
  done
done

# The copyright file, turned back into the licence text.
copyright="$root/usr/share/doc/pokorin/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's format"
holders=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
grep -qx "Copyright: $holders" "$copyright" || fail "the copyright file does not name $holders"
sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$out/licence"
sed '1,/^Copyright (c) /d' "$source/LICENSE" | sed '/./,$!d' >"$out/licence-expected"
diff "$out/licence-expected" "$out/licence" >"$out/licence-difference" ||
  fail "the copyright file's licence is not LICENSE's: $(cat "$out/licence-difference")"

newest=$(gzip -dc "$root/usr/share/doc/pokorin/changelog.gz" | head -n 1)
case "$newest" in
  "pokorin ($version) "*) ;;
  *) fail "the changelog's newest entry is \"$newest\", not version $version" ;;
esac

# lintian, where it is installed: no error. A build whose programs go to
# bin rather than Debian's games folder (scripts/package.sh configures
# games) is told off for it, which says nothing about the package's making.
if command -v lintian >/dev/null 2>&1; then
  suppress=""
  [ "$bin" = games ] || suppress="--suppress-tags package-section-games-but-contains-no-game"
  # shellcheck disable=SC2086
  lintian --fail-on error $suppress "$deb" >"$out/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$out/lintian.txt")"
  echo "lintian: $(grep -c '^[EW]:' "$out/lintian.txt" || true) errors and warnings"
else
  echo "lintian is not installed (scripts/install-deps.sh installs it): not run"
fi
echo "$(basename "$deb") as expected"
