#!/usr/bin/env bash
# Builds the Debian packages from this build with CPack, unpacks them without
# installing them (dpkg-deb -x), checks what each holds and what it depends
# on, and runs the programs from the unpacked trees: tesmora-tools needs no
# Qt, and tesmora, the window, depends on it. lintian, when installed, must
# report no error and no warning on either.
# Usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION TOOLS
# TOOLS lists the programs without a window that this build makes.
set -euo pipefail
cpack="$1"
build="$2"
source="$3"
version="$4"
read -r -a tools <<< "${5//;/ }"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && "$cpack" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
tools_deb="$work/out/tesmora-tools_${version}_amd64.deb"
window_deb="$work/out/tesmora_${version}_amd64.deb"
for deb in "$tools_deb" "$window_deb"; do
    [ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$work/out")"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version in $(basename "$deb")"
done
[ "$(dpkg-deb -f "$tools_deb" Package)" = tesmora-tools ] || fail "wrong name of the tools' package"
[ "$(dpkg-deb -f "$window_deb" Package)" = tesmora ] || fail "wrong name of the window's package"

# depends DEB: the names in its Depends field, one a line.
depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//'; }
if depends "$tools_deb" | grep -qi 'qt'; then
    fail "tesmora-tools depends on Qt: $(dpkg-deb -f "$tools_deb" Depends)"
fi
for dependency in "tesmora-tools (= $version)" 'libc6 (>= ' 'libqt6widgets6 (>= '; do
    depends "$window_deb" | grep -qF "$dependency" ||
        fail "tesmora's Depends lacks $dependency: $(dpkg-deb -f "$window_deb" Depends)"
done

# Each file is in exactly one of the packages.
tools_root="$work/tools"
window_root="$work/window"
dpkg-deb -x "$tools_deb" "$tools_root"
dpkg-deb -x "$window_deb" "$window_root"
has() { # has ROOT FILE...: each FILE is in the tree
    local root=$1 file
    shift
    for file in "$@"; do
        [ -f "$root/$file" ] || fail "$(basename "$root") lacks /$file"
    done
}
lacks() { # lacks ROOT FILE...: no FILE is in the tree
    local root=$1 file
    shift
    for file in "$@"; do
        [ ! -e "$root/$file" ] && [ ! -L "$root/$file" ] || fail "$(basename "$root") holds /$file"
    done
}
tool_files=(usr/lib/tesmora/english.lng usr/share/man/man1/tesmora-lsp.1.gz
    usr/share/doc/tesmora-tools/copyright usr/share/doc/tesmora-tools/changelog.gz
    usr/share/lintian/overrides/tesmora-tools)
for program in "${tools[@]}"; do
    tool_files+=("usr/lib/tesmora/$program" "usr/share/man/man1/$program.1.gz")
done
window_files=(usr/lib/tesmora/tesmora usr/share/applications/tesmora.desktop
    usr/share/icons/hicolor/scalable/apps/tesmora.svg usr/share/man/man1/tesmora.1.gz
    usr/share/doc/tesmora/copyright usr/share/doc/tesmora/changelog.gz)
has "$tools_root" "${tool_files[@]}"
lacks "$tools_root" "${window_files[@]}" usr/bin/tesmora
has "$window_root" "${window_files[@]}"
lacks "$window_root" "${tool_files[@]}"
for program in "${tools[@]}"; do
    lacks "$window_root" "usr/bin/$program"
done
links() { # links ROOT PROGRAM...: /usr/bin/PROGRAM leads to /usr/lib/tesmora/PROGRAM
    local root=$1 program
    shift
    for program in "$@"; do
        [ "$(readlink "$root/usr/bin/$program")" = "../lib/tesmora/$program" ] ||
            fail "/usr/bin/$program does not lead to /usr/lib/tesmora/$program"
    done
}
links "$tools_root" "${tools[@]}"
links "$window_root" tesmora
cmp -s "$tools_root/usr/lib/tesmora/english.lng" "$source/data/english.lng" ||
    fail "english.lng differs"

# tesmora-check from the tree, with the reference it ships.
check="$tools_root/usr/bin/tesmora-check"
reference="$tools_root/usr/lib/tesmora/english.lng"
"$check" "$reference" "$source/data/samples/french.lng" > "$work/french.txt" ||
    fail "the packaged tesmora-check finds faults in the correct sample"
grep -qxF "Reference file : $reference" "$work/french.txt" || fail "unexpected report"
status=0
"$check" --format gnu "$reference" "$source/data/samples/french-faulty.lng" > /dev/null || status=$?
[ "$status" -eq 1 ] || fail "the packaged tesmora-check exits with $status on the faulty sample"
# Nothing is loaded at start: the run times are linked in.
if readelf -d "$tools_root/usr/lib/tesmora/tesmora-check" | grep -q NEEDED; then
    fail "tesmora-check needs shared libraries"
fi
# No program of the tools loads Qt, whatever the package says.
for program in "${tools[@]}"; do
    if readelf -d "$tools_root/usr/lib/tesmora/$program" | grep -i 'NEEDED.*qt'; then
        fail "$program loads Qt"
    fi
done

# tesmora-lsp from the tree: a whole session on its standard input, which
# ends after exit, and its answer to initialize.
if [[ " ${tools[*]} " == *" tesmora-lsp "* ]]; then
    frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
    {
        frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"processId":null,"rootUri":null,"capabilities":{}}}'
        frame '{"jsonrpc":"2.0","method":"initialized","params":{}}'
        frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
        frame '{"jsonrpc":"2.0","method":"exit"}'
    } > "$work/session.in"
    status=0
    (cd / && "$tools_root/usr/bin/tesmora-lsp" < "$work/session.in" > "$work/session.out" 2> "$work/lsp.log") ||
        status=$?
    [ "$status" -eq 0 ] || { cat "$work/lsp.log" >&2; fail "the packaged tesmora-lsp ended with $status"; }
    grep -q '"capabilities"' "$work/session.out" ||
        fail "the packaged tesmora-lsp did not answer initialize: $(head -c 300 "$work/session.out")"
fi

# The window from the tree, off screen: it must start and still run when stopped.
status=0
(cd / && QT_QPA_PLATFORM=offscreen timeout 3 "$window_root/usr/bin/tesmora" > "$work/gui.log" 2>&1) ||
    status=$?
[ "$status" -eq 124 ] || { cat "$work/gui.log" >&2; fail "the packaged tesmora ended with $status"; }

if command -v lintian > /dev/null; then
    # Root or not, lintian only reads the packages; it says what it found.
    for deb in "$tools_deb" "$window_deb"; do
        status=0
        lintian --fail-on error,warning --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 ||
            status=$?
        grep -v 'root privileges' "$work/lintian.log" || true
        [ "$status" -eq 0 ] || fail "lintian reports errors or warnings on $(basename "$deb")"
    done
fi
echo "packages OK: tesmora-tools (${tools[*]}, no Qt) and tesmora (the window, on tesmora-tools)"
