#!/usr/bin/env bash
# Installs the build into throw-away folders and checks what lands there: the list of files, that
# they agree with one another, and in the full build that an installation into a live prefix
# refreshes the desktop's caches, and that the installed program leaves the user's desktop folders
# alone while the same program in its build folder registers itself there.
#   install_tree_test.sh CMAKE BUILD_DIR EXPECTED_FILES VERSION [PROGRAM_IN_BUILD_FOLDER]
set -euo pipefail
cmake=$1 build=$2 expected=$3 version=$4 program=${5:-}
work=$(mktemp -d)
pids=()
cleanup() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Staged as packaging stages it, the installation holds exactly its own files.
DESTDIR=$work/root "$cmake" --install "$build" --prefix /usr >/dev/null
prefix=$work/root/usr
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/files"
diff -u "$expected" "$work/files" || fail "the installed files differ from $expected"

for page in "$prefix"/share/man/man1/*.1.gz; do
    gzip -dc "$page" | grep -q "^\.TH .*\"Mealwright $version\"" || fail "$page does not name version $version"
done

[ -n "$program" ] || exit 0

# --help and --version answer as the command-line tool does, without needing a display.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out=$("${no_display[@]}" "$program" --version) || fail "--version exits $?"
[ "$out" = "mealwright $version" ] || fail "--version prints: $out"
out=$("${no_display[@]}" "$program" --help) || fail "--help exits $?"
grep -q "^Usage: mealwright \[--userfood FILE\] \[DAY-FILE\]$" <<<"$out" || fail "--help prints: $out"
out=$("${no_display[@]}" "$program" --userfood 2>&1) && fail "a lone --userfood exits 0"
[ "$out" = "mealwright: --userfood needs a file name (see --help)" ] || fail "a lone --userfood prints: $out"

# The menu entry, the day file type, the metainfo and the icons name one another.
desktop=$prefix/share/applications/mealwright.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "mealwright %f" ] || fail "Exec does not start the installed program: $(entry Exec)"
[ -x "$prefix/bin/mealwright" ] || fail "no bin/mealwright"
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix"/share/mime/packages/*.xml)
[ "$(entry MimeType)" = "$mime_type;" ] || fail "the entry opens $(entry MimeType), the type is $mime_type"
icon=$(entry Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
metainfo=$(echo "$prefix"/share/metainfo/*.metainfo.xml)
grep -q "<launchable type=\"desktop-id\">mealwright.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch mealwright.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metainfo does not provide $mime_type"
for png in "$prefix"/share/icons/hicolor/*x*/apps/"$icon".png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    actual=$(((w0 << 24 | w1 << 16 | w2 << 8 | w3)))x$(((h0 << 24 | h1 << 16 | h2 << 8 | h3)))
    [ "$actual" = "$size" ] || fail "$png is $actual pixels"
done

# Installed into a live prefix, the day file type and the entry that opens it are in the caches.
live=$work/live
"$cmake" --install "$build" --prefix "$live" >/dev/null
if command -v update-mime-database >/dev/null; then
    grep -qxF "50:$mime_type:*.mwr" "$live/share/mime/globs2" || fail "the MIME cache lacks *.mwr"
fi
if command -v update-desktop-database >/dev/null; then
    grep -qxF "$mime_type=mealwright.desktop;" "$live/share/applications/mimeinfo.cache" ||
        fail "the desktop cache does not open $mime_type with mealwright.desktop"
fi

# Both programs start at once, each with a desktop and a settings file of its own; the one in the
# build folder registers about a second after its window is painted, and the installed one would
# do so at the same time.
start() { # start NAME PROGRAM
    local home=$work/$1
    mkdir -p "$home/data" "$home/config" "$home/run"
    chmod 700 "$home/run"
    HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run \
        MEALWRIGHT_SETTINGS=$home/mealwright.INI QT_QPA_PLATFORM=offscreen "$2" -e >"$home/log" 2>&1 &
    pids+=($!)
}
# What an earlier version registered for the user under the type's former name: the installed
# program takes it back, all but the file the user changed.
former=$work/installed/data
mkdir -p "$former/mime/packages" "$former/applications"
former_xml='<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-orvane30">
    <comment>Orvane 3.0 File</comment>
    <icon name="mealwright"/>
    <glob pattern="*.mwr"/>
  </mime-type>
</mime-info>'
printf '%s\n' "$former_xml" >"$former/mime/packages/mealwright-orvane30.xml"
printf '%s\n' "$former_xml" "<!-- changed -->" >"$former/mime/packages/changed-orvane30.xml"
sed -e "s|^Exec=.*|Exec=\"$program\" %f|" -e 's|^MimeType=.*|MimeType=application/x-orvane30;|' \
    "$prefix/share/applications/mealwright.desktop" >"$former/applications/mealwright.desktop"
start installed "$prefix/bin/mealwright"
start build "$program"
registered=$work/build/data/applications/mealwright.desktop
for _ in $(seq 300); do
    [ -s "$registered" ] && break
    sleep 0.1
done
[ -s "$registered" ] || fail "the program in its build folder did not register itself"
grep -qxF "Exec=\"$program\" %f" "$registered" || fail "the registered entry does not start $program"
for _ in $(seq 100); do
    [ -e "$former/applications/mealwright.desktop" ] || break
    sleep 0.1
done
sleep 1
# The caches the desktop's tools rebuild after a removal are no files of the program.
written=$(find "$former" -type f \( -path "*/mime/packages/*" -o -name "*.desktop" -o -path "*/icons/*" \))
[ "$written" = "$former/mime/packages/changed-orvane30.xml" ] ||
    fail "the installed program left or wrote per-user desktop files other than the changed one: $written"
echo "installed files as expected; only the program in its build folder registered itself"
