# Sourced by the measure_*.sh scripts of this folder, with build and records set: checks the
# programs, writes the fixtures (userfood.txt with records personal foods, day.mwr with the
# largest day, every entry a personal food) into a folder removed on exit, and gives the timing
# helpers.
cli=$build/src/cli/mealwright-cli
make=$build/bench/fooddb/bench_make_personal_day
[ -x "$cli" ] && [ -x "$make" ] || { echo "build $cli and $make first" >&2; exit 2; }

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$make" "$dir" "$records"
foods=$dir/userfood.txt
day=$dir/day.mwr
export MEALWRIGHT_SETTINGS="$dir/mealwright.INI"
