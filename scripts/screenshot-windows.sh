#!/usr/bin/env bash
# Renders the native window after a check of the faulty French sample into a
# PNG for the README: screenshot-windows.sh BUILD_DIR OUTPUT.png
# Run on the test desktop (tests/support/win32/gui-session.sh): Tesmora is
# installed there with its own installer into C:\Program Files\Tesmora, and
# checks C:\Translations\french-faulty.lng, as a translator's machine would.
set -euo pipefail
build=$1
output=$2
here=$(cd "$(dirname "$0")/.." && pwd)

setup=$(ls "$build"/tesmora-*-setup.exe | head -n1)
drive_c="$WINEPREFIX/drive_c"
# /D takes the rest of the command line, blanks included, so it goes through
# cmd, which hands the line on as it stands.
wine cmd /c "$(winepath -w "$setup") /S /D=C:\Program Files\Tesmora"
cp "$build/bin/tesmora-screenshot.exe" "$drive_c/Program Files/Tesmora/"
mkdir -p "$drive_c/Translations"
cp "$here/data/samples/french-faulty.lng" "$drive_c/Translations/"

bitmap=$(mktemp --suffix=.bmp)
trap 'rm -f "$bitmap"' EXIT
wine 'C:\Program Files\Tesmora\tesmora-screenshot.exe' "$(winepath -w "$bitmap")" \
    'C:\Translations\french-faulty.lng'
# No date or other metadata, so that an unchanged window gives the same file.
convert "$bitmap" -strip "$output"
echo "wrote $output"
