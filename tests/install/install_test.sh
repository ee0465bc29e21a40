#!/usr/bin/env bash
# Installs a release build into a scratch root, validates the desktop files,
# builds the Debian package and checks both hold the same files:
#   install_test.sh RELEASE-BUILD-DIR
# Run as root with FLAGWRIGHT_TEST_DPKG=1 it also installs and purges the
# package on this machine.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/e2e/lib.sh"
harness_start

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"

desktop_files=("$root"/usr/share/applications/*.desktop)
((${#desktop_files[@]} == 1)) || fail "expected one desktop entry, found ${#desktop_files[@]}"
app_id=$(basename "${desktop_files[0]}" .desktop)
expected=(
    usr/bin/flagwright
    "usr/share/applications/$app_id.desktop"
    "usr/share/icons/hicolor/32x32/apps/$app_id.png"
    "usr/share/icons/hicolor/64x64/apps/$app_id.png"
    "usr/share/icons/hicolor/128x128/apps/$app_id.png"
    "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/man/man1/flagwright.1.gz
    usr/share/doc/flagwright/copyright
    usr/share/doc/flagwright/changelog.gz
)
for file in "${expected[@]}"; do
    [[ -f $root/$file ]] || fail "$file was not installed"
done
ok "installed ${expected[*]}"
cmp "$root/usr/share/icons/hicolor/32x32/apps/$app_id.png" "$source_dir/data/icons/flagwright.png" ||
    fail "the installed icon is not the one the program embeds"
for size in 64 128; do
    [[ $(file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png") == "PNG image data, $size x $size,"* ]] ||
        fail "the ${size}x$size icon is not $size pixels square"
done
cmp "$root/usr/share/icons/hicolor/128x128/apps/$app_id.png" "$source_dir/data/icons/flagwright@4x.png" ||
    fail "the 128 pixel icon is not the one drawn with the others"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry Icon"
grep -q "<icon type=\"stock\">$app_id</icon>" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "metainfo icon"
grep -q "<id>$app_id</id>" "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "metainfo launchable"
ok "one id throughout: $app_id"

# The validator exits 0 on hints too, so any output at all is a failure.
report=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate said: $report"
ok "desktop-file-validate: no output"

# Pedantic, and anything but the one line of success is a failure. The
# developer is named as AppStream 1.0 asks; AppStream before 1.0 (Debian 12)
# does not know that tag yet and says so, which is the one remark allowed.
appstream_version=$(appstreamcli --version | grep -o '[0-9][0-9.]*' | head -n 1)
allowed='^$'
if dpkg --compare-versions "$appstream_version" lt 1.0; then
    allowed=': unknown-tag developer$'
fi
for check in validate validate-tree; do
    target=$root/usr/share/metainfo/$app_id.metainfo.xml
    [[ $check == validate-tree ]] && target=$root/usr
    report=$(appstreamcli "$check" --pedantic --no-net "$target" 2>&1) ||
        fail "appstreamcli $check: $report"
    remarks=$(grep -E '^ *[EWIP]: ' <<<"$report" | grep -Ev "$allowed" || true)
    [[ -z $remarks && $report == *"Validation was successful"* ]] ||
        fail "appstreamcli $appstream_version $check said: $report"
done
ok "appstreamcli $appstream_version validate and validate-tree --pedantic: no remark"

# The man page renders without a warning from man, groff or the macros.
report=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/flagwright.1.gz" 2>&1 >"$work/man.txt") ||
    fail "man: $report"
[[ -z $report ]] || fail "man --warnings said: $report"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYBOARD "EXIT STATUS" FILES; do
    grep -qx "$section" "$work/man.txt" || fail "the man page has no $section section"
done
ok "man --warnings -l flagwright.1.gz: no warning"

# Built as Debian builds its own packages. hardening-check exits non-zero for
# control-flow integrity as well, which Debian 12's toolchain cannot mark
# together with the Qt libraries, so its status is not the verdict.
hardening=$(hardening-check "$root/usr/bin/flagwright" || true)
for property in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    grep -q "^ $property: yes" <<<"$hardening" || fail "hardening-check: $hardening"
done
ok "hardening-check: PIE, stack protector, fortify, relro and bindnow all yes"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=("$work"/package/*.deb)
dpkg-deb -c "${deb[0]}" | awk '{print $NF}' | sed 's|^\./||' >"$work/contents"
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/contents" || fail "$file is not in the package"
done
depends=$(dpkg-deb -f "${deb[0]}" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "Depends was not computed from the binary: $depends"
[[ $(dpkg-deb -f "${deb[0]}" Recommends) == *qt6-wayland* ]] || fail "qt6-wayland not recommended"
ok "package $(basename "${deb[0]}") holds the same files; Depends: $depends"

lintian_as_root=()
((EUID == 0)) && lintian_as_root=(--allow-root)
report=$(lintian "${lintian_as_root[@]}" --pedantic "${deb[0]}" 2>&1) || fail "lintian: $report"
[[ -z $report ]] || fail "lintian --pedantic said: $report"
ok "lintian --pedantic: no tag"

# The installed program starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 3 "$root/usr/bin/flagwright" \
    2>"$work/run.log" || status=$?
((status == 124)) || fail "installed program exited with $status: $(cat "$work/run.log")"
ok "installed program runs"

if [[ ${FLAGWRIGHT_TEST_DPKG:-} == 1 && $EUID -eq 0 ]]; then
    if dpkg-query -W flagwright >/dev/null 2>&1; then
        skip "the install on this machine: a flagwright package is already installed here," \
            "which the test will not touch"
    fi
    dpkg -i "${deb[0]}" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
    for file in "${expected[@]}"; do
        [[ -f /$file ]] || { dpkg -P flagwright >/dev/null 2>&1; fail "/$file missing after dpkg -i"; }
    done
    dpkg -P flagwright >"$work/dpkg.log" 2>&1 || fail "dpkg -P: $(cat "$work/dpkg.log")"
    for file in "${expected[@]}"; do
        [[ ! -e /$file ]] || fail "/$file left behind after dpkg -P"
    done
    ok "dpkg -i puts the files in place and dpkg -P removes every one"
fi
echo "install test passed"
