#!/usr/bin/env bash
# Installs Tesmora with its setup program, silently, into a Wine prefix of its
# own; runs the installed tesmora-check.exe on the samples, and a
# language-server session with the installed tesmora-lsp.exe; uninstalls
# silently and checks that nothing is left behind. Then unpacks the portable
# zip, checks that it holds the programs, the reference and the README, and
# runs the checker and the server from there.
#   installer_test.sh SETUP.EXE ZIP SOURCE_DIR PROGRAMS
# PROGRAMS lists the programs that this build makes (tesmora.exe;...).
set -euo pipefail

setup=$1
zip=$2
source_dir=$3
read -r -a programs <<< "${4//;/ }"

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

for file in "${programs[@]}" english.lng uninstall.exe; do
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

# serve [FOLDER]: a whole language-server session on the standard input of
# FOLDER's tesmora-lsp.exe (the installed one by default): it must answer
# initialize and end with 0 after shutdown and exit.
serve() {
    [[ " ${programs[*]} " == *" tesmora-lsp.exe "* ]] || return 0
    local status=0 folder=${1:-$install_dir}
    frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
    {
        frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"processId":null,"rootUri":null,"capabilities":{}}}'
        frame '{"jsonrpc":"2.0","method":"initialized","params":{}}'
        frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
        frame '{"jsonrpc":"2.0","method":"exit"}'
    } > "$work/session.in"
    wine "$folder\\tesmora-lsp.exe" < "$work/session.in" > "$work/session.out" 2>"$work/errors.txt" ||
        status=$?
    [ "$status" -eq 0 ] || fail "tesmora-lsp.exe in $folder ended with $status: $(cat "$work/errors.txt")"
    grep -q '"capabilities"' "$work/session.out" ||
        fail "tesmora-lsp.exe in $folder did not answer initialize: $(head -c 300 "$work/session.out")"
}
serve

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

# The zip: one folder with the programs, the reference and the README,
# nothing to install.
(cd "$work" && cmake -E tar xf "$zip")
portable="$work/$(basename "$zip" .zip)"
[ "$(cd "$portable" && ls | sort | tr '\n' ' ')" = \
    "$(printf '%s\n' "${programs[@]}" english.lng README.txt | sort | tr '\n' ' ')" ] ||
    fail "the zip holds: $(cd "$portable" && ls)"
readme="$portable/README.txt"
for program in "${programs[@]}"; do
    grep -qF "$program - " "$readme" || fail "README.txt does not tell how to use $program"
done
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l < "$readme")" ] || fail "README.txt's lines do not end in CR LF"
portable_windows=$(winepath -w "$portable" 2>/dev/null | tr -d '\r')
check 1 "$(winepath -w "$source_dir/data/samples/french-faulty.lng" 2>/dev/null | tr -d '\r')" \
    "$portable_windows"
serve "$portable_windows"
echo "installer: installed, checked, served, uninstalled, nothing left behind; the zip's programs run"
