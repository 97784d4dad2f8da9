#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the layout a Linux desktop
# expects. Then runs a program through a link in bin/: it finds the installed
# english.lng only if its folder comes from the real executable.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1"
build="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" > /dev/null

app="$prefix/lib/tesmora"
cmp -s "$app/english.lng" "$build/bin/english.lng" || fail "no english.lng beside the programs"
for program in tesmora tesmora-check; do
    [ -x "$app/$program" ] || fail "no $program in lib/tesmora"
    [ -L "$prefix/bin/$program" ] || fail "bin/$program is not a link"
    [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$app/$program")" ] ||
        fail "bin/$program does not lead to the program"
done

desktop="$prefix/share/applications/tesmora.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Tesmora' 'Exec=tesmora' 'Icon=tesmora'; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/tesmora.svg" || fail "no scalable icon"

# The window's default reference through a link: the screenshot program runs
# the real window and fails with a message when the reference is not found.
cp "$build/bin/tesmora-screenshot" "$app/"
ln -s ../lib/tesmora/tesmora-screenshot "$prefix/bin/tesmora-screenshot"
(cd / && QT_QPA_PLATFORM=offscreen "$prefix/bin/tesmora-screenshot" "$prefix/shot.png" \
    "$app/english.lng") || fail "the linked program did not find english.lng beside itself"
[ -s "$prefix/shot.png" ] || fail "no picture written"
echo "install layout OK"
