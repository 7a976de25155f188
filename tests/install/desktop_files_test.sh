#!/usr/bin/env bash
# The menu entry, the day file type and the AppStream metainfo pass the desktop's own validators;
# each check runs where its tool is installed, and the test is skipped when none is.
#   desktop_files_test.sh DESKTOP_ENTRY MIME_XML METAINFO
set -euo pipefail
desktop=$1 mime=$2 metainfo=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
ran=0

if command -v desktop-file-validate >/dev/null; then
    # It passes hints with status 0; warnings and errors fail.
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "$report"
    if grep -qE "(warning|error):" <<<"$report"; then fail "$report"; fi
    ran=$((ran + 1))
fi
if command -v appstreamcli >/dev/null; then
    report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "$report"
    ran=$((ran + 1))
fi
if command -v update-mime-database >/dev/null; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/mime/packages"
    cp "$mime" "$work/mime/packages/"
    # Within XDG_DATA_HOME, so that it has nothing to say about a folder no program searches.
    report=$(XDG_DATA_HOME=$work update-mime-database "$work/mime" 2>&1) || fail "$report"
    [ -z "$report" ] || fail "$report"
    grep -qx "50:$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime"):\*\.mwr" "$work/mime/globs2" ||
        fail "the type does not claim *.mwr: $(cat "$work/mime/globs2")"
    ran=$((ran + 1))
fi
[ "$ran" -gt 0 ] || { echo "no validator is installed: skipped"; exit 77; }
echo "$ran validators accept the desktop files"
