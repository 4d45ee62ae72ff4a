#!/usr/bin/env bash
# The build's install rules and the programs' --version: `cmake --install` into a temporary
# prefix puts the three programs (and nothing of the tests or the screenshot tool), their
# manual pages, the menu entry and its icons in place; each installed program prints its name,
# the build's version and the commit, with no display, and finds no library through a search
# path of the build.
#   test_programas_instalados.sh BUILD_DIR VERSION
set -uo pipefail
build=${1:?build folder}
version=${2:?version}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! out=$(cmake --install "$build" --prefix "$prefix" --strip 2>&1); then
    echo "FAIL: cmake --install: $out"
    exit 1
fi

expected="bin/norv-ensino
bin/norv-ensino-cli
bin/norv-ensino-demo
share/applications/norv-ensino.desktop
share/doc/norv-ensino/changelog.gz
share/doc/norv-ensino/copyright
share/icons/hicolor/128x128/apps/norv-ensino.png
share/icons/hicolor/16x16/apps/norv-ensino.png
share/icons/hicolor/24x24/apps/norv-ensino.png
share/icons/hicolor/256x256/apps/norv-ensino.png
share/icons/hicolor/32x32/apps/norv-ensino.png
share/icons/hicolor/48x48/apps/norv-ensino.png
share/icons/hicolor/64x64/apps/norv-ensino.png
share/icons/hicolor/scalable/apps/norv-ensino.svg
share/man/man1/norv-ensino-cli.1.gz
share/man/man1/norv-ensino-demo.1.gz
share/man/man1/norv-ensino.1.gz"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
    fail "installed files differ: $(diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"

for page in norv-ensino norv-ensino-cli norv-ensino-demo; do
    gzip -t "$prefix/share/man/man1/$page.1.gz" 2>/dev/null || fail "$page.1.gz is not gzip"
done

pattern_version=${version//./\\.}
for program in norv-ensino norv-ensino-cli norv-ensino-demo; do
    binary="$prefix/bin/$program"
    [ -x "$binary" ] || continue
    if objdump -p "$binary" 2>/dev/null | grep -qE '^ *(RPATH|RUNPATH) '; then
        fail "$program keeps a library search path"
    fi
    # No display and no platform chosen: --version opens no window.
    line=$(cd "$prefix" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --version 2>&1)
    rc=$?
    pattern="^$program $pattern_version( \\(commit [0-9a-f]{12}(-modificado)?\\))?$"
    if [ $rc -ne 0 ] || ! [[ $line =~ $pattern ]]; then
        fail "$program --version gave $rc: $line"
    fi
done

[ $failures -eq 0 ] && echo "installed programs: all checks passed"
exit $((failures > 0))
