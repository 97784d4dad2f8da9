#!/usr/bin/env bash
# Builds the Debian package from this build with CPack, unpacks it without
# installing it (dpkg-deb -x), checks what it holds and runs both programs
# from the unpacked tree. lintian, when installed, must report no error.
# Usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
cpack="$1"
build="$2"
source="$3"
version="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && "$cpack" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/tesmora_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$work/out")"

[ "$(dpkg-deb -f "$deb" Package)" = tesmora ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in 'libc6 (>= ' 'libqt6widgets6 (>= '; do
    grep -qF "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/lib/tesmora/tesmora usr/lib/tesmora/tesmora-check usr/lib/tesmora/english.lng \
    usr/share/applications/tesmora.desktop usr/share/icons/hicolor/scalable/apps/tesmora.svg \
    usr/share/man/man1/tesmora-check.1.gz usr/share/man/man1/tesmora.1.gz \
    usr/share/doc/tesmora/copyright usr/share/doc/tesmora/changelog.gz; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
for program in tesmora tesmora-check; do
    [ "$(readlink "$root/usr/bin/$program")" = "../lib/tesmora/$program" ] ||
        fail "/usr/bin/$program does not lead to /usr/lib/tesmora/$program"
done
cmp -s "$root/usr/lib/tesmora/english.lng" "$source/data/english.lng" || fail "english.lng differs"

# tesmora-check from the tree, with the reference it ships.
check="$root/usr/bin/tesmora-check"
reference="$root/usr/lib/tesmora/english.lng"
"$check" "$reference" "$source/data/samples/french.lng" > "$work/french.txt" ||
    fail "the packaged tesmora-check finds faults in the correct sample"
grep -qxF "Reference file : $reference" "$work/french.txt" || fail "unexpected report"
status=0
"$check" --format gnu "$reference" "$source/data/samples/french-faulty.lng" > /dev/null || status=$?
[ "$status" -eq 1 ] || fail "the packaged tesmora-check exits with $status on the faulty sample"
# Nothing is loaded at start: the run times are linked in.
if readelf -d "$root/usr/lib/tesmora/tesmora-check" | grep -q NEEDED; then
    fail "tesmora-check needs shared libraries"
fi

# The window from the tree, off screen: it must start and still run when stopped.
status=0
(cd / && QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/tesmora" > "$work/gui.log" 2>&1) ||
    status=$?
[ "$status" -eq 124 ] || { cat "$work/gui.log" >&2; fail "the packaged tesmora ended with $status"; }

if command -v lintian > /dev/null; then
    # Root or not, lintian only reads the package; it says what it found.
    status=0
    lintian --fail-on error --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || status=$?
    grep -v 'root privileges' "$work/lintian.log" || true
    [ "$status" -eq 0 ] || fail "lintian reports errors"
fi
echo "package OK"
