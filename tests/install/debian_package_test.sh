#!/usr/bin/env bash
# `cpack -G DEB` makes a package that holds what `cmake --install` installs, under /usr, with its
# library dependencies computed, scripts that refresh the desktop's caches, and no lintian error.
#   debian_package_test.sh CPACK BUILD_DIR EXPECTED_FILES
set -euo pipefail
cpack=$1 build=$2 expected=$3
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(echo "$work"/mealwright_*.deb)
[ -f "$deb" ] || fail "no package in $work: $(ls "$work")"

dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./usr/\(.*[^/]\)$|\1|p' | LC_ALL=C sort >"$work/files"
diff -u "$expected" "$work/files" || fail "the package's files differ from $expected"

depends=$(dpkg-deb -f "$deb" Depends)
packages=$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    grep -qxF "$library" <<<"$packages" || fail "Depends lacks $library: $depends"
done
for field in Maintainer Section Priority Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field"
done

dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
    [ -x "$work/control/$script" ] || fail "no executable $script"
    for tool in update-mime-database update-desktop-database; do
        grep -q "$tool" "$work/control/$script" || fail "$script does not run $tool"
    done
done

if command -v lintian >/dev/null; then
    lintian "$deb" >"$work/lintian" 2>&1 || true
    grep -v "running with root privileges" "$work/lintian" || true
    if grep -q "^E: " "$work/lintian"; then fail "lintian found errors"; fi
    echo "lintian: no errors"
fi
echo "$(basename "$deb"): $(wc -l <"$work/files") files; Depends: $depends"
