#!/usr/bin/env bash
# Configures a project that takes Tesmora in with add_subdirectory(), as a
# parent project or FetchContent does, without and with the window, and checks
# that Tesmora found its own files there: the reference file lands beside
# Tesmora's programs, the manual pages in Tesmora's own build folder, and the
# packaging is left to the parent.
# Usage: subproject_test.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($case): $*" >&2
    exit 1
}

mkdir "$work/parent"
cat > "$work/parent/CMakeLists.txt" << END
cmake_minimum_required(VERSION 3.25)
project(Parent LANGUAGES CXX)
add_subdirectory("$source" tesmora)
END

# name, then the window's setting
cases=(
    "command line only:OFF"
    "with the window:ON"
)
for entry in "${cases[@]}"; do
    case="${entry%:*}"
    gui="${entry##*:}"
    build="$work/build-$gui"
    "$cmake" -S "$work/parent" -B "$build" -G Ninja \
        -DTESMORA_BUILD_GUI="$gui" -DTESMORA_BUILD_TESTS=OFF > "$work/configure.log" 2>&1 ||
        { cat "$work/configure.log" >&2; fail "the parent project does not configure"; }
    cmp -s "$build/tesmora/bin/english.lng" "$source/data/english.lng" ||
        fail "english.lng is not beside Tesmora's programs in the parent's build"
    [ ! -e "$build/bin" ] || fail "Tesmora put its programs into the parent's own folder"
    [ ! -e "$build/CPackConfig.cmake" ] || fail "Tesmora set up the parent's packaging"
    if [ "$gui" = ON ]; then
        [ -s "$build/tesmora/man/tesmora.1" ] ||
            fail "the manual pages are not in Tesmora's own build folder"
    fi
done
echo "subproject OK"
