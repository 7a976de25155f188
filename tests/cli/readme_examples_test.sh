#!/usr/bin/env bash
# The command-line examples of the README run as written, in order, from a folder as fresh as a
# new clone after its build: each exits 0 and prints nothing on the error stream.
#   readme_examples_test.sh README.md MEALWRIGHT_CLI [no-pdf]
# With no-pdf (the build without Qt) the examples that write PDF are left out.
set -euo pipefail
readme=$1
cli=$2
pdf=${3:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The examples name the tool as the build leaves it, build/src/cli/mealwright-cli.
mkdir -p "$work/build/src"
ln -s "$(cd "$(dirname "$cli")" && pwd)" "$work/build/src/cli"
export MEALWRIGHT_SETTINGS=$work/settings/mealwright.INI

mapfile -t examples < <(sed -n 's/^    \(\(build\/src\/cli\/mealwright-cli\|mkdir\) .*\)$/\1/p' "$readme")
[ ${#examples[@]} -ge 10 ] || fail "found only ${#examples[@]} examples in $readme"
ran=0
for example in "${examples[@]}"; do
    if [ "$pdf" = no-pdf ] && [[ $example == *--pdf* ]]; then
        continue
    fi
    status=0
    (cd "$work" && bash -c "$example" >"$work/out" 2>"$work/err") || status=$?
    [ "$status" -eq 0 ] || fail "\"$example\" exited $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "\"$example\" printed on the error stream: $(cat "$work/err")"
    ran=$((ran + 1))
done
echo "$ran README examples ran"
