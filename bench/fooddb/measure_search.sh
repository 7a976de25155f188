#!/usr/bin/env bash
# Whole-process time of "mealwright-cli food search TEXT" over a large personal food file, against
# one pass of grep for the same text over that file. Both write what they find to a file: grep
# stops at its first match when its output is /dev/null.
#   bench/fooddb/measure_search.sh BUILD_DIR [RUNS] [RECORDS] [TEXT]
set -euo pipefail
build=${1:?build directory}
runs=${2:-21}
records=${3:-60000}
text=${4:-cheese}
. "$(dirname "$0")/measure_fixtures.sh"
# A leading "!" negates the search; grep's -v does the same.
pattern=${text#!}
invert=()
[ "$pattern" != "$text" ] && invert=(-v)
search() { "$cli" --userfood "$foods" food search "$text" >"$dir/search.out" 2>/dev/null || true; }
scan() { grep -i -F "${invert[@]}" -e "$pattern" "$foods" >"$dir/grep.out" || true; }
search # warm the caches once
scan
cli_times=()
grep_times=()
# Both in turn, so that a busy moment of the machine weighs on both alike.
for _ in $(seq "$runs"); do
    start=$(now_us); scan; grep_times+=($(($(now_us) - start)))
    start=$(now_us); search; cli_times+=($(($(now_us) - start)))
done
grep_ms=$(printf '%s\n' "${grep_times[@]}" | median)
cli_ms=$(printf '%s\n' "${cli_times[@]}" | median)
printf 'personal file   %d records, %d bytes; text "%s"\n' "$records" "$(stat -c %s "$foods")" "$text"
printf 'found           %d items (grep: %d lines)\n' "$(wc -l <"$dir/search.out")" "$(wc -l <"$dir/grep.out")"
printf 'grep            median %7.1f ms\n' "$(echo "$grep_ms / 1000" | bc -l)"
printf 'food search     median %7.1f ms\n' "$(echo "$cli_ms / 1000" | bc -l)"
printf 'ratio           %7.1f  (%d runs each)\n' "$(echo "$cli_ms / $grep_ms" | bc -l)" "$runs"
