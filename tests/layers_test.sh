#!/usr/bin/env bash
# Every project include points down the layers, and inside the core and the GUI down each one's
# folder order: a folder includes only itself and the folders listed before it. The CLI never
# includes the GUI, the printing library includes neither the GUI nor a Qt Widgets header, and
# the core includes no Qt at all. Folders the orders do not name may include any folder they
# like, as long as no circle of includes runs through them. Each offending include is named by
# its file and line.
#   layers_test.sh SOURCE_DIR [QT_INCLUDE_DIR...]
# The Qt include directories, when given, tell which headers are Qt Widgets' (and Qt Print
# Support's, which stands on it); without them that part of the check is left out.
set -euo pipefail

root=$(cd "$1" && pwd)
shift
qt_widget_dirs=()
for dir in "$@"; do
    case $(basename "$dir") in
    QtWidgets | QtPrintSupport) qt_widget_dirs+=("$dir") ;;
    esac
done

core_order=(files strings format settings fooddb document calculators state analysis dayview)
gui_order=(dialogs platform resources printing controls actions document calculators analysis foods dayview
           journal app)
# The layers each layer may include, its own among them.
declare -A layer_reaches=(
    [core]="core"
    [printing]="core printing"
    [cli]="core printing cli"
    [gui]="core printing gui"
)

failures=0
fail() {
    echo "$*" >&2
    failures=$((failures + 1))
}

# rank ORDER_NAME FOLDER: the folder's place in the order, -1 for the layer's own top folder
# (files such as src/core/result.h, below every folder), empty when the order does not name it.
rank() {
    local -n order=$1
    local i
    if [ -z "$2" ]; then
        echo -1
        return
    fi
    for i in "${!order[@]}"; do
        if [ "${order[$i]}" = "$2" ]; then
            echo "$i"
            return
        fi
    done
}

# Splits a path under src/ into its layer and folder ("core/fooddb/data/x.inc" is in core's
# fooddb, "core/result.h" in core's top folder).
split() {
    local path=$1
    layer=${path%%/*}
    local rest=${path#*/}
    if [[ $rest == */* ]]; then
        folder=${rest%%/*}
    else
        folder=""
    fi
}

edges=""
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    rel=${file#"$root"/}
    split "${rel#src/}"
    from_layer=$layer
    from_folder=$folder

    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
        header=${BASH_REMATCH[1]}
        if [ "$from_layer" = core ] && [[ $header =~ ^Q[A-Za-z] ]]; then
            fail "$rel:$line: $text: the core includes no Qt header"
        elif [ "$from_layer" = printing ]; then
            for dir in "${qt_widget_dirs[@]}"; do
                if [ -e "$dir/$header" ] || [[ $header == "$(basename "$dir")"/* ]]; then
                    fail "$rel:$line: $text: the printing library includes no Qt Widgets header"
                    break
                fi
            done
        fi
        continue
    fi
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    # A project header is named from src/; one beside the including file may be named alone.
    if [ -e "$root/src/$header" ]; then
        target=$header
    elif [ -e "$(dirname "$file")/$header" ]; then
        target=$(realpath -m --relative-to="$root/src" "$(dirname "$file")/$header")
    else
        continue
    fi
    split "$target"
    to_layer=$layer
    to_folder=$folder

    if [[ " ${layer_reaches[$from_layer]} " != *" $to_layer "* ]]; then
        fail "$rel:$line: $text: $from_layer includes $to_layer, which it does not stand on"
        continue
    fi
    [ "$from_layer" = "$to_layer" ] && [ "$from_folder" != "$to_folder" ] || continue
    edges+="$from_layer/${from_folder:-.} $to_layer/${to_folder:-.}"$'\n'
    case $from_layer in
    core) order=core_order ;;
    gui) order=gui_order ;;
    *) continue ;;
    esac
    from_rank=$(rank $order "$from_folder")
    to_rank=$(rank $order "$to_folder")
    if [ -n "$from_rank" ] && [ -n "$to_rank" ] && [ "$to_rank" -gt "$from_rank" ]; then
        fail "$rel:$line: $text: $from_layer/$from_folder includes $to_layer/$to_folder, which lies above it"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' --include='*.inc' \
              "$root/src/core" "$root/src/printing" "$root/src/gui" "$root/src/cli" 2>/dev/null || true)

# A circle through a folder the orders do not name (circles through named ones only are
# reported above, include by include). tsort names the folders of each circle it breaks.
named=" ${core_order[*]/#/core/} ${gui_order[*]/#/gui/} core/. gui/. "
loop=()
report_loop() {
    local f
    for f in "${loop[@]}"; do
        if [[ $named != *" $f "* ]]; then
            fail "these folders include each other in a circle: ${loop[*]}"
            break
        fi
    done
    loop=()
}
while IFS= read -r message; do
    if [[ $message == *"input contains a loop"* ]]; then
        report_loop
    else
        loop+=("${message#tsort: }")
    fi
done < <(printf '%s' "$edges" | sort -u | tsort 2>&1 >/dev/null || true)
report_loop

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) point against the layers" >&2
    exit 1
fi
echo "every include points down the layers"
