#!/usr/bin/env bash
# Installs the Debian packages Tesmora needs to build, test and run.
# Packages that are already installed are skipped; apt-get runs through sudo
# when this script is not run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev libqt6svg6
    fonts-dejavu-core xvfb openbox cups cups-client printer-driver-cups-pdf
    nlohmann-json3-dev
    # The window benchmark's harness watches the X server for the map.
    libxcb1-dev
    gettext hyperfine
    dpkg-dev file lintian groff-base man-db
    g++-mingw-w64-i686-posix googletest wine wine32:i386
    # The Windows window's resources, packages, desktop and screenshot; the
    # 32-bit Wine finds printers through the 32-bit CUPS library, and draws
    # with its own fonts (Tahoma, the caption buttons).
    librsvg2-bin icoutils nsis xauth libcups2:i386 imagemagick fonts-wine
    # The language server's tests in real editors, headless: Neovim, and
    # Emacs with eglot (Emacs 28 has no eglot of its own); jq reads the
    # checker's JSON for the findings they must show.
    neovim emacs-nox elpa-eglot jq
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# The 32-bit Wine for the Windows build's tests is an i386 package.
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
