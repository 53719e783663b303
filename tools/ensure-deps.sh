#!/bin/sh
# Installs the Debian packages the build and the tests need, but only when
# one of them is missing, so a ready machine never calls apt.
#   tools/ensure-deps.sh [build|test|package|windows-qt|windows]
set -eu
packages="cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libgl-dev
          fonts-comic-neue fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
          pkgconf libxlsxwriter-dev"
if [ "${1:-build}" = test ]; then
    # A private sound server with a null sink: one test plays through the
    # real sound backend and records what came out.
    packages="$packages pulseaudio pulseaudio-utils"
    # Printed charts are read back from their PDF files.
    packages="$packages poppler-utils"
    # Exported workbooks are unpacked and read back. The exports run under
    # a German locale too, the one the program's users have.
    packages="$packages unzip locales"
    # The shared data folder on a network file system: an ssh server on the
    # loopback interface, its export mounted twice with sshfs.
    packages="$packages sshfs openssh-server openssh-client"
fi
if [ "${1:-build}" = test ] || [ "${1:-build}" = package ]; then
    # The Debian package: its dependencies from the binaries, and (for the
    # test) the distribution's checks of it.
    packages="$packages dpkg-dev file"
fi
if [ "${1:-build}" = test ]; then
    packages="$packages lintian desktop-file-utils appstream man-db"
fi
if [ "${1:-build}" = windows-qt ]; then
    # The Qt for Windows: Debian's MinGW-w64, the source tools, and the Linux
    # Qt whose host tools (moc, rcc, uic, the shader baker) it is built with.
    packages="$packages g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev xz-utils qt6-shadertools-dev
              qt6-shader-baker"
fi
if [ "${1:-build}" = windows ]; then
    # The Windows build, its tests under Wine on a virtual screen, the MSI.
    packages="$packages g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 xvfb xauth wixl msitools"
fi
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Installing needs root or sudo. As root, run: $*" >&2
        exit 1
    fi
}
german_locale() {
    [ "${1:-build}" = test ] || return 0
    locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
    echo "Generating the locale de_DE.UTF-8"
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
}
missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -z "$missing" ]; then
    german_locale "${1:-build}"
    exit 0
fi
if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "Missing Debian packages; installing them needs root or sudo. As root, run:" >&2
    echo "    apt-get install --no-install-recommends$missing" >&2
    exit 1
fi
echo "Installing:$missing"
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
german_locale "${1:-build}"
