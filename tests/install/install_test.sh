#!/usr/bin/env bash
# Installs a release build into a scratch root, validates the desktop files,
# builds the Debian package and checks both hold the same files:
#   install_test.sh RELEASE-BUILD-DIR
# Run as root with FLAGWRIGHT_TEST_DPKG=1 it also installs and purges the
# package on this machine.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"

desktop_files=("$root"/usr/share/applications/*.desktop)
((${#desktop_files[@]} == 1)) || fail "expected one desktop entry, found ${#desktop_files[@]}"
app_id=$(basename "${desktop_files[0]}" .desktop)
expected=(
    usr/bin/flagwright
    "usr/share/applications/$app_id.desktop"
    "usr/share/icons/hicolor/32x32/apps/$app_id.png"
    "usr/share/metainfo/$app_id.metainfo.xml"
)
for file in "${expected[@]}"; do
    [[ -f $root/$file ]] || fail "$file was not installed"
done
ok "installed ${expected[*]}"
cmp "$root/usr/share/icons/hicolor/32x32/apps/$app_id.png" "$source_dir/data/icons/flagwright.png" ||
    fail "the installed icon is not the one the program embeds"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry Icon"
grep -q "<id>$app_id</id>" "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "metainfo launchable"
ok "one id throughout: $app_id"

# The validator exits 0 on hints too, so any output at all is a failure.
report=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate said: $report"
ok "desktop-file-validate: no output"

appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/as.log")"
! grep -qE '^[EW]:' "$work/as.log" || fail "appstreamcli validate: $(cat "$work/as.log")"
appstreamcli validate-tree --no-net "$root/usr" >"$work/tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/tree.log")"
ok "appstreamcli validate and validate-tree: $(tail -n1 "$work/as.log")"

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

# The installed program starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 3 "$root/usr/bin/flagwright" \
    2>"$work/run.log" || status=$?
((status == 124)) || fail "installed program exited with $status: $(cat "$work/run.log")"
ok "installed program runs"

if [[ ${FLAGWRIGHT_TEST_DPKG:-} == 1 && $EUID -eq 0 ]]; then
    if dpkg-query -W flagwright >/dev/null 2>&1; then
        fail "a flagwright package is already installed here; not touching it"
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
