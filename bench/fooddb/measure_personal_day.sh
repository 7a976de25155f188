#!/usr/bin/env bash
# Whole-process time of "mealwright-cli day totals" on the largest day file, every entry a
# personal food, against one cat of the personal food file it reads.
#   bench/fooddb/measure_personal_day.sh BUILD_DIR [RUNS] [RECORDS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-21}
records=${3:-60000}
. "$(dirname "$0")/measure_fixtures.sh"
totals() { "$cli" --userfood "$foods" day totals "$day" >/dev/null; }
totals # warm the caches once
cat "$foods" >/dev/null
cli_times=()
cat_times=()
# Both in turn, so that a busy moment of the machine weighs on both alike.
for _ in $(seq "$runs"); do
    start=$(now_us); cat "$foods" >/dev/null; cat_times+=($(($(now_us) - start)))
    start=$(now_us); totals; cli_times+=($(($(now_us) - start)))
done
cat_ms=$(printf '%s\n' "${cat_times[@]}" | median)
cli_ms=$(printf '%s\n' "${cli_times[@]}" | median)
printf 'personal file   %d records, %d bytes; day of %d bytes\n' "$records" "$(stat -c %s "$foods")" "$(stat -c %s "$day")"
printf 'cat             median %7.1f ms\n' "$(echo "$cat_ms / 1000" | bc -l)"
printf 'day totals      median %7.1f ms\n' "$(echo "$cli_ms / 1000" | bc -l)"
printf 'ratio           %7.1f  (%d runs each)\n' "$(echo "$cli_ms / $cat_ms" | bc -l)" "$runs"
