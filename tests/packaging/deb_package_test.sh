#!/usr/bin/env bash
# Makes the Debian package of a build, has lintian check it against Debian's policy (no error, no
# warning), unpacks it into a scratch root as dpkg would install it, checks that everything is
# where a Linux user looks for it (a manual page for every program, the desktop entry and its
# AppStream metainfo valid) and runs the installed vrama-replay.
# When the build makes the demo game's disc, the package must hold it, and the unpacked
# vrama-demo must install the game for a player (fresh, and again over what is there) without
# writing to the disc; the unpacked vrama-replay then plays the recorded walkthrough to its end.
# Usage: deb_package_test.sh BUILD_DIR SOURCE_DIR. Exit 77 (skipped) without cpack, dpkg-deb,
# lintian, man, appstreamcli or desktop-file-validate (scripts/install-dependencies installs them).
set -euo pipefail
build=$1
source=$(cd "$2" && pwd)
for tool in cpack dpkg-deb lintian man appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack could not make the package"
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = vrama ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libgif7 libpng16-16 libspeexdsp1 libimagequant0 libiso9660-11 libc6 libstdc++6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# Everything lintian says at the levels of error and warning fails the test (as root it also says
# that it should not run as root: that notice is not about the package). A sanitizer build is
# never packaged for anyone: its programs need the sanitizers' runtime and lack the hardening.
if grep -q '^VRAMA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "a sanitizer build: lintian is not asked"
elif ! lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$work/lintian.txt" 2>&1 ||
    grep -q '^[EW]: ' "$work/lintian.txt"; then
    fail "lintian: $(cat "$work/lintian.txt")"
fi

root=$work/root
dpkg -x "$deb" "$root"
games=$root/usr/games
programs=(vrama vrama-replay vrama-install vrama-dosrun vrama-lzss vrama-rcs vrama-setsound
    vrama-convert vrama-demo)
for program in "${programs[@]}"; do
    [ -x "$games/$program" ] || fail "usr/games/$program is missing"
done
[ "$(ls "$games" | wc -l)" -eq ${#programs[@]} ] || fail "usr/games holds more: $(ls "$games")"
[ ! -e "$root/usr/bin" ] || fail "a game's package put programs in usr/bin: $(ls "$root/usr/bin")"
[ -s "$root/usr/share/doc/vrama/README.md" ] || fail "README"
head -n 1 "$root/usr/share/doc/vrama/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
zcat "$root/usr/share/doc/vrama/changelog.gz" | head -n 1 |
    grep -q "^vrama ($(dpkg-deb -f "$deb" Version)) " || fail "the changelog's top entry"

# A manual page for every program and for each subcommand vrama-convert lists, each one that man
# formats without a warning and whose NAME line names its program.
manuals=$root/usr/share/man/man6
subcommands=$("$games/vrama-convert" --help | sed -n '/^Subcommands:/,$p' | sed 1d | awk '{print $1}')
[ "$(echo "$subcommands" | wc -w)" -gt 5 ] || fail "vrama-convert --help lists: $subcommands"
for manual in "${programs[@]}" $(printf 'vrama-convert-%s\n' $subcommands); do
    page=$manuals/$manual.6.gz
    [ -s "$page" ] || fail "no manual page for $manual"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err") ||
        fail "man -l $manual: $(cat "$work/man.err")"
    [ ! -s "$work/man.err" ] || fail "man -l $manual warns: $(cat "$work/man.err")"
    grep -Eq "^ *$manual +- ." <<<"$text" || fail "the manual page of $manual names: $(head -n 5 <<<"$text")"
done
grep -q -- '--exact' <(LC_ALL=C.UTF-8 man -l "$manuals/vrama-convert-png-to-bob.6.gz") ||
    fail "the page of vrama-convert png-to-bob lacks its options"

applications=$root/usr/share/applications
[ "$(ls "$applications")" = dev.vrama.keepers_lamp.desktop ] || fail "desktop entries: $(ls "$applications")"
desktop=$applications/dev.vrama.keepers_lamp.desktop
grep -qx 'Exec=vrama-demo' "$desktop" || fail "desktop entry"
grep -qx 'Icon=vrama' "$desktop" || fail "desktop entry's icon"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
metainfo=$root/usr/share/metainfo/dev.vrama.keepers_lamp.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "the AppStream metainfo does not validate: $(cat "$work/appstream.txt")"
grep -q '<launchable type="desktop-id">dev.vrama.keepers_lamp.desktop</launchable>' "$metainfo" ||
    fail "the metainfo launches another desktop entry"
png_size() {  # the width and height of a PNG file, "W H"
    od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
screenshot=$root/usr/share/vrama/screenshots/keepers-lamp.png
is_png "$screenshot" || fail "the screenshot is no PNG"
size=$(png_size "$screenshot")
grep -q "width=\"${size% *}\" height=\"${size#* }\"" "$metainfo" ||
    fail "the metainfo does not give the screenshot's size, $size"
icon=$root/usr/share/icons/hicolor/48x48/apps/vrama.png
is_png "$icon" || fail "icon is no PNG"
[ "$(png_size "$icon")" = "48 48" ] || fail "the 48 x 48 icon is $(png_size "$icon")"
for program in "${programs[@]}"; do
    if file -L "$games/$program" | grep -q 'not stripped'; then
        fail "the programs should be stripped: $program"
    fi
done

"$games/vrama-replay" --help >"$work/help.txt" || fail "installed vrama-replay --help failed"
grep -q -- '--script' "$work/help.txt" || fail "vrama-replay --help: $(cat "$work/help.txt")"
# The demo game, run as a player would, without a display and with the environment of none of
# the builds: HOME and XDG_DATA_HOME decide where the player's copy goes.
player() {  # player HOME [XDG_DATA_HOME]: runs the unpacked vrama-demo
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u VRAMA_DRIVES \
        HOME="$1" ${2:+XDG_DATA_HOME="$2"} "$games/vrama-demo" </dev/null
}
share=$root/usr/share/vrama/demo
if ! grep -q '^VRAMA_DEMO_IN_ALL:BOOL=ON' "$build/CMakeCache.txt"; then
    # Without its disc the demo launcher says what is missing instead of starting an empty game.
    [ ! -e "$share" ] || fail "a build without the demo packaged $share"
    if player "$work/home" >"$work/demo.txt" 2>&1; then
        fail "vrama-demo started without the demo disc"
    fi
    grep -q 'the demo game is not installed' "$work/demo.txt" || fail "vrama-demo: $(cat "$work/demo.txt")"
    echo "package $(basename "$deb") installs and runs (built without the demo game)"
    exit 0
fi

# The disc as it is laid out, less the programs that travel on it (they are in usr/games).
[ -s "$share/install.dat" ] || fail "the disc's installation script is not packaged"
[ -s "$share/install.tga" ] || fail "the disc's slide show is not packaged"
for kind in bob flc pan; do
    [ -n "$(find "$share/zeph" -iname "*.$kind")" ] || fail "no .$kind file in the disc's data directory"
done
[ -n "$(ls "$share/setup")" ] || fail "the disc's files to install are not packaged"
for program in install setsound vrama dosrun; do
    [ ! -e "$share/$program" ] || fail "the program $program is packaged on the disc too"
done
listing() { find "$share" -printf '%p %s %T@ %m\n' | sort; }
listing >"$work/share.before"

# First start, nothing of the player's yet: the game is installed into C:\ZEPH, then the engine
# says it needs a display.
home=$work/home/.local/share/vrama/demo
if player "$work/home" >"$work/demo1.txt" 2>&1; then
    fail "vrama-demo without a display ended well: $(cat "$work/demo1.txt")"
fi
grep -q 'needs a display' "$work/demo1.txt" || fail "vrama-demo, first start: $(cat "$work/demo1.txt")"
for file in ZEPH.BAT INSTALL.LOG DIG.INI; do
    [ -s "$home/ZEPH/$file" ] || fail "the first start left no $file in $home/ZEPH"
done
[ "$(find "$home/ZEPH" -iname '*.rcs' | wc -l)" -gt 5 ] || fail "the game's scripts were not installed"
[ -z "$(find "$home" -maxdepth 1 -name 'installing.*')" ] || fail "the installation left its work directory"

# Second start, over what is there: nothing is installed again, a saved game stays.
echo saved >"$home/ZEPH/GAME1.SAV"
player "$work/home" >"$work/demo2.txt" 2>&1 && fail "vrama-demo started a second time without a display"
grep -q 'installing' "$work/demo2.txt" && fail "the second start installed the game again"
grep -q 'needs a display' "$work/demo2.txt" || fail "vrama-demo, second start: $(cat "$work/demo2.txt")"
[ "$(cat "$home/ZEPH/GAME1.SAV")" = saved ] || fail "the second start lost a saved game"

# XDG_DATA_HOME names the player's directory, which may exist already, empty.
mkdir -p "$work/data/vrama/demo"
player "$work/home2" "$work/data" >"$work/demo3.txt" 2>&1 && fail "vrama-demo started without a display"
[ -s "$work/data/vrama/demo/ZEPH/ZEPH.BAT" ] || fail "vrama-demo did not install into XDG_DATA_HOME: $(cat "$work/demo3.txt")"

listing >"$work/share.after"
cmp -s "$work/share.before" "$work/share.after" ||
    fail "vrama-demo changed the installed disc: $(diff "$work/share.before" "$work/share.after" | head -n 5)"

# The installed game played headless from the player's directory, over the installed disc.
frames=$work/frames
mkdir -p "$frames"
(cd "$home/ZEPH" && env -u VRAMA_DRIVES "$games/vrama-replay" \
    --script "$source/demo/walkthrough/walkthrough.input" --frames 300,1500,3000 --out "$frames" \
    zeph 'D:\zeph' 'C:\ZEPH' </dev/null >"$work/replay.txt" 2>"$work/replay.err") ||
    fail "the installed vrama-replay failed: $(tail -n 3 "$work/replay.err")"
grep -q '^frame [0-9]* position fin ' "$work/replay.txt" ||
    fail "the walkthrough did not reach the ending: $(tail -n 2 "$work/replay.txt")"
[ ! -s "$work/replay.err" ] || fail "the engine said: $(head -n 3 "$work/replay.err")"
pictures=("$frames"/frame*.png)
[ ${#pictures[@]} -eq 3 ] || fail "expected 3 frames, found ${#pictures[@]}"
for picture in "${pictures[@]}"; do
    # A blank or near-blank 320 x 200 picture compresses to far less.
    [ "$(stat -c %s "$picture")" -gt 8000 ] || fail "$(basename "$picture") is blank"
done
[ "$(md5sum "${pictures[@]}" | cut -d' ' -f1 | sort -u | wc -l)" -eq 3 ] ||
    fail "the walkthrough shows the same picture at every frame"
echo "package $(basename "$deb") installs and runs"
