#!/usr/bin/env bash
# The manual pages format without a warning, and mealwright-cli's page shows every command form
# and option that its --help lists, each on a line of its own.
#   manual_pages_test.sh MEALWRIGHT_CLI PAGE.1...
set -euo pipefail
cli=$1
shift
command -v groff >/dev/null || { echo "groff is not installed: skipped"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cli_page=""
for page in "$@"; do
    warnings=$(groff -ww -man -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
    [ "$(basename "$page")" = mealwright-cli.1 ] && cli_page=$page
done
[ -n "$cli_page" ] || fail "no page of mealwright-cli among $*"

# One wide line per paragraph, no hyphenation, blanks collapsed: a command form reads as --help
# prints it, on a line of its own; an option starts its line ("-h, --help" counts for both, and
# a short tag shares its line with the text).
groff -man -Tascii -rLL=400n -rHY=0 -P-cbou "$cli_page" | sed -e 's/^ *//' -e 's/  */ /g' -e '/^-/s/, /\n/g' \
    >"$work/rendered"
"$cli" --help | sed -n 's/^      mealwright-cli //p' >"$work/forms"
"$cli" --help | sed -n 's/^  \(-[-a-z]*\( [A-Z][A-Z]*\)\{0,1\}\)  .*/\1/p' >"$work/options"
forms=$(wc -l <"$work/forms")
options=$(wc -l <"$work/options")
[ "$forms" -gt 10 ] && [ "$options" -ge 4 ] || fail "--help listed only $forms command forms and $options options"
missing=$(grep -vxF -f "$work/rendered" "$work/forms" || true)
while read -r option; do
    grep -qE "^$option( |$)" "$work/rendered" || missing+=$'\n'$option
done <"$work/options"
[ -z "$missing" ] || fail "$cli_page does not show:"$'\n'"${missing#$'\n'}"
echo "$# pages format cleanly; $cli_page shows the $forms command forms and $options options of --help"
