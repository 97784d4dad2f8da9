#!/usr/bin/env bash
# Installs Tesmora with its setup program, silently, into a Wine prefix of its
# own; runs the installed tesmora-check.exe on the samples; uninstalls
# silently and checks that nothing is left behind. Then unpacks the portable
# zip and runs the checker from there.
#   installer_test.sh SETUP.EXE ZIP SOURCE_DIR
set -euo pipefail

setup=$1
zip=$2
source_dir=$3

. "$(dirname "$0")/../../../scripts/sessions.sh"
session_begin installer
work=$session
# No window may open: the silent installer shows none, and a display would
# only hide a dialog that waits for an answer.
unset DISPLAY WAYLAND_DISPLAY
session_start_wine "$work/prefix"
wineboot -i >/dev/null 2>&1

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
registry() { # registry KEY [VALUE]: prints the value's data, fails when absent
    wine reg query "$1" ${2:+/v "$2"} 2>/dev/null | tr -d '\r' | awk -v v="${2:-}" \
        'v != "" && $1 == v { $1 = ""; $2 = ""; sub(/^  */, ""); print; found = 1 }
         v == "" { found = 1 } END { exit !found }'
}
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tesmora'
localappdata=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
install_dir="$localappdata\\Programs\\Tesmora"
unix_install=$(unix_path "$install_dir")
shortcut=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Tesmora.lnk")

# Put another folder on the user's PATH first: the uninstaller must keep it.
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null 2>&1

cp "$setup" "$work/tesmora-setup.exe"
wine "$work/tesmora-setup.exe" /S /ADDTOPATH || fail "the installer ended with status $?"

for file in tesmora.exe tesmora-check.exe english.lng uninstall.exe; do
    [ -f "$unix_install/$file" ] || fail "$file is not in $install_dir"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
[ "$(registry "$uninstall_key" DisplayName)" = Tesmora ] || fail "not listed in Apps & features"
[ "$(registry "$uninstall_key" UninstallString)" = "\"$install_dir\\uninstall.exe\"" ] ||
    fail "the uninstaller is not registered"
[ "$(registry 'HKCU\Environment' Path)" = "C:\\Tools;$install_dir" ] ||
    fail "PATH is '$(registry 'HKCU\Environment' Path)'"

# The installed checker, with the reference installed beside it.
check() { # check EXPECTED_STATUS FILE [FOLDER]: the checker of FOLDER, the installed one by default
    local status=0 folder=${3:-$install_dir}
    wine "$folder\\tesmora-check.exe" "$folder\\english.lng" "$2" \
        >"$work/report.txt" 2>"$work/errors.txt" || status=$?
    [ "$status" -eq "$1" ] || fail "tesmora-check on $2 ended with $status, not $1: $(cat "$work/errors.txt")"
    grep -q '^Check completed !' "$work/report.txt" || fail "no report for $2"
}
check 0 "$(winepath -w "$source_dir/data/samples/french.lng" 2>/dev/null | tr -d '\r')"
check 1 "$(winepath -w "$source_dir/data/samples/french-faulty.lng" 2>/dev/null | tr -d '\r')"
grep -q $'\r$' "$work/report.txt" || fail "the report's lines do not end in CR LF"

wine "$install_dir\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself; wait for it to finish.
for _ in $(seq 300); do
    [ -e "$unix_install" ] || break
    sleep 0.1
done
[ ! -e "$unix_install" ] || fail "left behind: $(ls -A "$unix_install")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left behind"
! registry "$uninstall_key" >/dev/null || fail "still listed in Apps & features"
[ "$(registry 'HKCU\Environment' Path)" = 'C:\Tools' ] ||
    fail "PATH is '$(registry 'HKCU\Environment' Path)' after uninstalling"

# The zip: one folder with the programs and the reference, nothing to install.
(cd "$work" && cmake -E tar xf "$zip")
portable="$work/$(basename "$zip" .zip)"
[ "$(cd "$portable" && ls | sort | tr '\n' ' ')" = "english.lng tesmora-check.exe tesmora.exe " ] ||
    fail "the zip holds: $(cd "$portable" && ls)"
check 1 "$(winepath -w "$source_dir/data/samples/french-faulty.lng" 2>/dev/null | tr -d '\r')" \
    "$(winepath -w "$portable" 2>/dev/null | tr -d '\r')"
echo "installer: installed, checked, uninstalled, nothing left behind; the zip's checker runs"
