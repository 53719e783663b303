#!/bin/sh
# Builds the Qt for 64-bit Windows that the Windows build of the program links:
# Debian's own Qt sources of the version the Linux build uses, cross-compiled
# with Debian's MinGW-w64, the Linux Qt's tools (moc, rcc, uic, qsb) used as
# the host tools. Also libxlsxwriter for Windows from Debian's source.
#
# It installs into a cache outside the repository and is idempotent: a second
# call finds the finished cache and returns at once. On two cores it takes
# about an hour and a quarter; it prints each stage as it goes.
#
#   tools/windows/build-qt.sh            # builds when missing
#   tools/windows/build-qt.sh --prefix   # prints the folder of the Qt for Windows
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/windows-env.sh"

if [ "${1:-}" = --prefix ]; then
    echo "$KW_WIN_QT"
    exit 0
fi
if [ -f "$KW_WIN_QT/.complete" ]; then
    echo "Qt for Windows is ready: $KW_WIN_QT"
    exit 0
fi

start=$(date +%s)
step() { echo "[build-qt $(( ($(date +%s) - start) / 60 )) min] $*"; }

"$here/../ensure-deps.sh" windows-qt

src="$KW_WIN_CACHE/src"
mkdir -p "$src"

# Debian's source packages, fetched with a private apt state so that the
# machine's own sources and lists stay untouched.
fetch_source() {  # package version
    if [ -d "$src/$1" ]; then return 0; fi
    apt_state="$KW_WIN_CACHE/apt"
    mkdir -p "$apt_state/parts" "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
    cat > "$apt_state/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    set -- "$1" "$2" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_state/parts" \
        -o Dir::State::Lists="$apt_state/lists" -o Dir::Cache="$apt_state/cache" \
        -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1
    pkg="$1"; ver="$2"; shift 2
    if [ ! -f "$apt_state/lists/.updated" ]; then
        apt-get -qq "$@" update
        touch "$apt_state/lists/.updated"
    fi
    mkdir -p "$src/.get-$pkg"
    # The exact version of the Linux Qt when the archive still has it.
    (cd "$src/.get-$pkg" && { apt-get -qq "$@" source --download-only "$pkg=$ver" ||
                              apt-get -qq "$@" source --download-only "$pkg"; })
    (cd "$src/.get-$pkg" && dpkg-source --no-check -x ./*.dsc "$src/$pkg" >/dev/null)
    rm -rf "$src/.get-$pkg"
}

# The source version of an installed package: a rebuild's "+b1" is not one.
host_version() { dpkg-query -W -f='${Version}' "$1" | sed 's/+b[0-9]*$//'; }

step "fetching Debian's sources"
fetch_source qt6-base "$(host_version qt6-base-dev)"
fetch_source qt6-multimedia "$(host_version qt6-multimedia-dev)"
fetch_source libxlsxwriter "$(host_version libxlsxwriter-dev)"

jobs="${KW_JOBS:-$(nproc)}"
mkdir -p "$KW_WIN_CACHE/build"
# Qt remembers the toolchain file it was built with and loads it for every
# program built against it: a copy in the cache stays where the checkout
# may move.
cp "$here/mingw-toolchain.cmake" "$KW_WIN_CACHE/mingw-toolchain.cmake"

step "qtbase: configuring"
# Only what the program needs: Core, Gui, Widgets, PrintSupport, Network,
# Test, Concurrent and the Windows and offscreen platforms. The tablet header
# of the Windows platform plugin is left out of Debian's source, so tablet
# events stay off; OpenGL stays on, as the 6.4 Windows plugin needs it.
cmake -G Ninja -S "$src/qt6-base" -B "$KW_WIN_CACHE/build/qtbase" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$KW_WIN_CACHE/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KW_WIN_QT" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_openssl=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_sqlmodel=OFF -DFEATURE_xml=ON \
    -DFEATURE_pkg_config=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF \
    -DFEATURE_system_libjpeg=OFF -DFEATURE_system_doubleconversion=OFF >"$KW_WIN_CACHE/build/qtbase.configure.log"
step "qtbase: building (the longest step)"
cmake --build "$KW_WIN_CACHE/build/qtbase" --parallel "$jobs" -- -d stats >"$KW_WIN_CACHE/build/qtbase.log" 2>&1 || {
    tail -40 "$KW_WIN_CACHE/build/qtbase.log"; exit 1; }
cmake --install "$KW_WIN_CACHE/build/qtbase" >/dev/null

step "qtmultimedia: configuring and building"
# The Windows Media Foundation backend; FFmpeg and the Quick parts stay off.
# Its shaders are baked by the Linux Qt's qsb: the shader tools' CMake
# functions come from the Linux Qt as well (nothing links the module).
# MinGW's import libraries are in lower case, which the finder of the
# Media Foundation, written for Windows' file names, does not find here.
mingw_lib=/usr/x86_64-w64-mingw32/lib
# Its Windows sources include some system headers by names in mixed case
# ("Mferror.h"); MinGW's are in lower case: links of the other spelling.
case_headers="$KW_WIN_CACHE/case-headers"
mkdir -p "$case_headers"
for header in Dbt Functiondiscoverykeys_devpkey InitGuid Mferror Mfidl Mfreadwrite Wmcodecdsp; do
    ln -sf "/usr/x86_64-w64-mingw32/include/$(echo "$header" | tr 'A-Z' 'a-z').h" "$case_headers/$header.h"
done
# and one of Qt's own as "QUrl.h".
echo '#include <QtCore/qurl.h>' > "$case_headers/QUrl.h"
cmake -G Ninja -S "$src/qt6-multimedia" -B "$KW_WIN_CACHE/build/qtmultimedia" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$KW_WIN_QT/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KW_WIN_QT" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_ffmpeg=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Quick=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Qml=ON \
    -DQt6ShaderTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6ShaderTools \
    -DWMF_MF_LIBRARY=$mingw_lib/libmf.a -DWMF_MFUUID_LIBRARY=$mingw_lib/libmfuuid.a \
    -DWMF_MFPLAT_LIBRARY=$mingw_lib/libmfplat.a -DWMF_MFCORE_LIBRARY=$mingw_lib/libmfcore.a \
    -DWMF_PROPSYS_LIBRARY=$mingw_lib/libpropsys.a -DFEATURE_wmf=ON -DFEATURE_spatialaudio=OFF \
    -DCMAKE_CXX_FLAGS="-isystem $case_headers" \
    >"$KW_WIN_CACHE/build/qtmultimedia.configure.log"
cmake --build "$KW_WIN_CACHE/build/qtmultimedia" --parallel "$jobs" \
    --target Multimedia MultimediaWidgets QWindowsMediaPlugin >"$KW_WIN_CACHE/build/qtmultimedia.log" 2>&1 || {
    tail -40 "$KW_WIN_CACHE/build/qtmultimedia.log"; exit 1; }
cmake --install "$KW_WIN_CACHE/build/qtmultimedia" >/dev/null

step "libxlsxwriter: configuring and building"
cmake -G Ninja -S "$src/libxlsxwriter" -B "$KW_WIN_CACHE/build/libxlsxwriter" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$KW_WIN_CACHE/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KW_WIN_QT" \
    -DBUILD_SHARED_LIBS=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF \
    >"$KW_WIN_CACHE/build/libxlsxwriter.configure.log"
cmake --build "$KW_WIN_CACHE/build/libxlsxwriter" --parallel "$jobs" >"$KW_WIN_CACHE/build/libxlsxwriter.log" 2>&1 || {
    tail -40 "$KW_WIN_CACHE/build/libxlsxwriter.log"; exit 1; }
cmake --install "$KW_WIN_CACHE/build/libxlsxwriter" >/dev/null

touch "$KW_WIN_QT/.complete"
step "done: $KW_WIN_QT"
