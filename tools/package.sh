#!/bin/sh
# Builds the Debian package build/package/kopfwerk_<version>_amd64.deb: the
# program and the data tool, then CPack's DEB generator over the install
# rules of cmake/KwPackage.cmake. Installs what it needs when missing.
set -eu
cd "$(dirname "$0")/.."
tools/ensure-deps.sh package
cmake -S . -B build -G Ninja -Wno-dev >/dev/null
cmake --build build --parallel --target kopfwerk kopfwerk-data kw_packaging_files
cd build
cpack -G DEB -B "$PWD/package"
ls -l package/kopfwerk_*.deb
