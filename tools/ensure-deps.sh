#!/bin/sh
# Installs the Debian packages the build and the tests need, but only when
# one of them is missing, so a ready machine never calls apt.
#   tools/ensure-deps.sh [build|test|package]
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
    # Exported workbooks are unpacked and read back.
    packages="$packages unzip"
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
missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
