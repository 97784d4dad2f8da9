#!/usr/bin/env bash
# Renders the native window after a check of the faulty French sample into a
# PNG for the README: screenshot-windows.sh BUILD_DIR OUTPUT.png
# Run on the test desktop (tests/support/win32/gui-session.sh), in a fresh
# prefix: Tesmora is installed there with its own installer, silently, into
# the folder it chooses itself (%LOCALAPPDATA%\Programs\Tesmora), and checks
# C:\Translations\french-faulty.lng, as a translator's machine would.
set -euo pipefail
build=$1
output=$2
here=$(cd "$(dirname "$0")/.." && pwd)

setup=$(ls "$build"/tesmora-*-setup.exe | head -n1)
drive_c="$WINEPREFIX/drive_c"
wine "$(winepath -w "$setup")" /S
install_dir="$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')\\Programs\\Tesmora"
unix_install=$(winepath -u "$install_dir" 2>/dev/null | tr -d '\r')
[ -f "$unix_install/english.lng" ] || { echo "the installer put no english.lng in $install_dir" >&2; exit 1; }
cp "$build/bin/tesmora-screenshot.exe" "$unix_install/"
mkdir -p "$drive_c/Translations"
cp "$here/data/samples/french-faulty.lng" "$drive_c/Translations/"

bitmap=$(mktemp --suffix=.bmp)
trap 'rm -f "$bitmap"' EXIT
wine "$install_dir\\tesmora-screenshot.exe" "$(winepath -w "$bitmap")" \
    'C:\Translations\french-faulty.lng'
# No date or other metadata, so that an unchanged window gives the same file.
convert "$bitmap" -strip "$output"
echo "wrote $output"
