#!/usr/bin/env bash
# Renders the window after a check into a PNG for the README, as a user sees
# it once Tesmora is installed under /usr/local: the programs run from
# /usr/local/lib/tesmora with the shipped reference beside them. The install
# goes into a temporary folder, which a private mount namespace shows at
# /usr/local/lib for this one run; nothing is installed on the machine.
# Usage: screenshot.sh BUILD_DIR OUTPUT.png
set -euo pipefail
build="$1"
output="$(realpath -m "$2")"
checked="data/samples/french-faulty.lng"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

cmake --install "$build" --prefix "$stage" > /dev/null
cp "$build/bin/tesmora-screenshot" "$stage/lib/tesmora/"

if [ "$(id -u)" = 0 ]; then
    namespace=(unshare --mount)
else
    namespace=(unshare --user --map-root-user --mount)
fi
"${namespace[@]}" sh -c '
    mount --bind "$1/lib" /usr/local/lib &&
    QT_QPA_PLATFORM=offscreen /usr/local/lib/tesmora/tesmora-screenshot "$2" "$3"
' screenshot "$stage" "$output" "$checked" || {
    echo "screenshot.sh: could not run Tesmora from /usr/local/lib/tesmora in a" \
        "private mount namespace (are user namespaces allowed?)" >&2
    exit 1
}
echo "wrote $output"
