#!/usr/bin/env bash
# Configures a project that takes Tesmora in with add_subdirectory(), as a
# parent project or FetchContent does, and checks that Tesmora found its own
# files there: the reference file lands beside Tesmora's programs.
# Usage: subproject_test.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$work/parent"
cat > "$work/parent/CMakeLists.txt" << END
cmake_minimum_required(VERSION 3.25)
project(Parent LANGUAGES CXX)
add_subdirectory("$source" tesmora)
END
"$cmake" -S "$work/parent" -B "$work/build" -G Ninja \
    -DTESMORA_BUILD_GUI=OFF -DTESMORA_BUILD_TESTS=OFF > "$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "the parent project does not configure"; }
cmp -s "$work/build/tesmora/bin/english.lng" "$source/data/english.lng" ||
    fail "english.lng is not beside Tesmora's programs in the parent's build"
[ ! -e "$work/build/bin" ] || fail "Tesmora put its programs into the parent's own folder"
echo "subproject OK"
