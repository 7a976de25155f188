#!/usr/bin/env bash
# Sets up, builds and starts Mealwright, or runs every test.
#   ./mealwright.sh          install what is missing, build, start the program
#   ./mealwright.sh test     install what is missing, build, run every test
#   ./mealwright.sh build    install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"

# fonts-liberation2 has the measures of "Times New Roman", the face of the printed reports, so their
# pages break alike on every machine; poppler-utils reads the PDF reports back in the tests. The
# command-line tool writes its PDF reports itself over fontconfig, HarfBuzz and zlib.
packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-svg-dev libgl-dev
          fonts-liberation2 poppler-utils libfontconfig-dev libharfbuzz-dev zlib1g-dev)
# The installation's tests: the desktop's validators, the .deb's dependency computation and lintian,
# the manual pages' formatter.
packages+=(desktop-file-utils appstream shared-mime-info dpkg-dev lintian groff-base)
# The tests' reliability gates (.ci/): clang with its sanitizer and fuzzer runtimes, its symbolizer for
# readable reports, and the clang-format version the format gate is pinned to.
if [ "${1:-start}" = test ]; then
    packages+=(clang-14 libclang-rt-14-dev llvm-14 clang-format-14)
fi
jobs=$(nproc 2>/dev/null || echo 2)

install_missing() {
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # build DIR [cmake options...]
    local dir=$1
    shift
    # MEALWRIGHT_CMAKE_ARGS: options for every build, split at blanks (CI turns on -Werror with it).
    # shellcheck disable=SC2086
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${MEALWRIGHT_CMAKE_ARGS:-} "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

install_missing
case "${1:-start}" in
start)
    build build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "No display to show the program on; here is the command-line tool instead." >&2
        exec ./build/src/cli/mealwright-cli --help
    fi
    shift || true
    exec ./build/src/app/mealwright "$@"
    ;;
build)
    build build
    ;;
test)
    # The core must build and pass without Qt; the full build then adds the GUI and its tests.
    build build-core -DMEALWRIGHT_CORE_ONLY=ON
    (cd build-core && ctest --output-on-failure -j "$jobs")
    build build
    (cd build && ctest --output-on-failure -j "$jobs")
    ;;
*)
    echo "usage: $0 [start|test|build]" >&2
    exit 2
    ;;
esac
