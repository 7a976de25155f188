#!/usr/bin/env bash
# Whole-process time of "mealwright-cli day show" in each output (text, --json, --csv) on the
# largest day file, once of built-in foods and once of personal foods, against one xxd of that
# day file. Every program writes to a file, so none can skip its output.
#   bench/cli/measure_day_show.sh BUILD_DIR [RUNS] [RECORDS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-21}
records=${3:-20000}
cli=$build/src/cli/mealwright-cli
make=$build/bench/cli/bench_make_show_days
[ -x "$cli" ] && [ -x "$make" ] || { echo "build $cli and $make first" >&2; exit 2; }

# The shell's own clock: no process is started to read it, so that it adds nothing to the
# short times of xxd.
now_us() { us=${EPOCHREALTIME/[.,]/}; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ms() { echo "$1 / 1000" | bc -l; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$make" "$dir" "$records"
export MEALWRIGHT_SETTINGS="$dir/mealwright.INI"
# An output that the tool does not know yet is measured as what it prints instead (its usage).
show() { "$cli" --userfood "$dir/userfood.txt" day show "$1" "${@:2}" >"$dir/show.out" 2>&1 || true; }
dump() { xxd "$1" >"$dir/xxd.out"; }

printf 'personal file %d records; each day %d bytes; %d runs each\n' "$records" \
    "$(stat -c %s "$dir/builtin.mwr")" "$runs"
for day in builtin personal; do
    file=$dir/$day.mwr
    dump "$file"; show "$file"; show "$file" --json; show "$file" --csv # warm the caches once
    xxd_times=(); text_times=(); json_times=(); csv_times=()
    # All in turn, so that a busy moment of the machine weighs on each alike.
    for _ in $(seq "$runs"); do
        now_us; start=$us; dump "$file"; now_us; xxd_times+=($((us - start)))
        now_us; start=$us; show "$file"; now_us; text_times+=($((us - start)))
        now_us; start=$us; show "$file" --json; now_us; json_times+=($((us - start)))
        now_us; start=$us; show "$file" --csv; now_us; csv_times+=($((us - start)))
    done
    xxd_us=$(printf '%s\n' "${xxd_times[@]}" | median)
    printf '%-9s xxd          median %6.1f ms\n' "$day" "$(ms "$xxd_us")"
    for output in text json csv; do
        declare -n times=${output}_times
        us=$(printf '%s\n' "${times[@]}" | median)
        printf '%-9s show %-7s median %6.1f ms  ratio %.2f\n' "$day" "$output" "$(ms "$us")" \
            "$(echo "$us / $xxd_us" | bc -l)"
    done
    # Each page the program touches first costs a fault, which the times above include but do
    # not show: a change that saves instructions can cost pages.
    if [ -x /usr/bin/time ]; then
        for output in text json csv; do
            flag=--$output
            [ "$output" = text ] && flag=
            /usr/bin/time -f %R -o "$dir/faults" "$cli" --userfood "$dir/userfood.txt" day show "$file" \
                $flag >"$dir/show.out" 2>/dev/null || true
            printf '%-9s show %-7s %6d page faults\n' "$day" "$output" "$(tail -n 1 "$dir/faults")"
        done
    fi
done
