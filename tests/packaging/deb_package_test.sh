#!/usr/bin/env bash
# Makes the Debian package of a build, unpacks it into a scratch root as dpkg would install it,
# checks that everything is where a Linux user looks for it and runs the installed vrama-replay.
# Usage: deb_package_test.sh BUILD_DIR. Exit 77 (skipped) without cpack or dpkg-deb.
set -euo pipefail
build=$1
for tool in cpack dpkg-deb; do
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
for library in libsdl2-2.0-0 libgif7 libpng16-16 libspeexdsp1 libimagequant0 libc6 libstdc++6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
for program in vrama vrama-replay vrama-install dosrun lzss vrama-rcs setsound vrama-convert \
    vrama-demo; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is missing"
done
# Names that would shadow the system's own commands.
for clash in install rcs; do
    [ ! -e "$root/usr/bin/$clash" ] || fail "usr/bin/$clash would shadow the system's $clash"
done
[ -s "$root/usr/share/doc/vrama/README.md" ] || fail "README"
desktop=$root/usr/share/applications/vrama.desktop
grep -qx 'Exec=vrama-demo' "$desktop" || fail "desktop entry"
grep -qx 'Icon=vrama' "$desktop" || fail "desktop entry's icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop entry does not validate"
fi
icon=$root/usr/share/icons/hicolor/48x48/apps/vrama.png
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon is no PNG"
if file "$root/usr/bin/vrama" | grep -q 'not stripped'; then
    fail "the programs should be stripped"
fi

"$root/usr/bin/vrama-replay" --help >"$work/help.txt" || fail "installed vrama-replay --help failed"
grep -q -- '--script' "$work/help.txt" || fail "vrama-replay --help: $(cat "$work/help.txt")"
# Without its disc the demo launcher says what is missing instead of starting an empty game.
if [ ! -d "$root/usr/share/vrama/demo" ]; then
    if HOME=$work/home "$root/usr/bin/vrama-demo" 2>"$work/demo.txt"; then
        fail "vrama-demo started without the demo disc"
    fi
    grep -q 'the demo game is not installed' "$work/demo.txt" ||
        fail "vrama-demo: $(cat "$work/demo.txt")"
fi
echo "package $(basename "$deb") installs and runs"
