#!/bin/sh
# Builds the Debian package from the build folder into a scratch folder and
# checks it as a distribution would: its file list, its dependencies and
# size, lintian (no error, no warning), the desktop entry, the AppStream
# metadata, the manual pages, and the packaged data tool's version.
#   check-package.sh BUILD_DIR VERSION
set -eu
build="$1"
version="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$scratch/kopfwerk_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"

size=$(stat -c %s "$deb")
[ "$size" -le $((30 * 1024 * 1024)) ] || fail "package is $size bytes, more than 30 MB"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/files"
for f in /usr/bin/kopfwerk /usr/bin/kopfwerk-data \
         /usr/share/kopfwerk/std.cfg /usr/share/kopfwerk/bmp.cfg \
         /usr/share/kopfwerk/BMP/tueren2.bmp /usr/share/kopfwerk/WAV/JINGLE.WAV /usr/share/kopfwerk/HLP/verlauf.rtf \
         /usr/share/applications/de.haselob.KopfWerk.desktop \
         /usr/share/metainfo/de.haselob.KopfWerk.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/de.haselob.KopfWerk.svg \
         /usr/share/icons/hicolor/48x48/apps/de.haselob.KopfWerk.png \
         /usr/share/icons/hicolor/256x256/apps/de.haselob.KopfWerk.png \
         /usr/share/man/man1/kopfwerk.1.gz /usr/share/man/man1/kopfwerk-data.1.gz \
         /usr/share/man/de/man1/kopfwerk.1.gz /usr/share/man/de/man1/kopfwerk-data.1.gz \
         /usr/share/doc/kopfwerk/copyright /usr/share/doc/kopfwerk/changelog.gz; do
    grep -qx "$f" "$scratch/files" || fail "$f is not in the package"
done
# Every delivered picture, sound and page is packaged.
for folder in BMP WAV HLP; do
    want=$(ls "$(dirname "$0")/../../media/$folder" | wc -l)
    have=$(grep -c "^/usr/share/kopfwerk/$folder/." "$scratch/files" || true)
    [ "$want" -eq "$have" ] || fail "$folder: $have of $want files packaged"
done
# Nothing from the build: no tests, benchmarks or headers.
! grep -Eq 'tst_|bench_|\.h$|/include/' "$scratch/files" || fail "build files in the package"

depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-comic-neue fonts-liberation2 fonts-dejavu-core libqt6multimedia6 libqt6widgets6 libxlsxwriter; do
    echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
done

lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian"; }

dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/de.haselob.KopfWerk.desktop" || fail "desktop file"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/de.haselob.KopfWerk.metainfo.xml" || fail "metainfo"
for page in man1/kopfwerk.1.gz man1/kopfwerk-data.1.gz de/man1/kopfwerk.1.gz de/man1/kopfwerk-data.1.gz; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$scratch/root/usr/share/man/$page" 2>&1 >/dev/null)
    [ -z "$out" ] || fail "$page: $out"
done
answer=$("$scratch/root/usr/bin/kopfwerk-data" --version)
[ "$answer" = "kopfwerk-data $version" ] || fail "kopfwerk-data --version said: $answer"
echo "package $deb: $size bytes, $(wc -l <"$scratch/files") entries, lintian clean"
