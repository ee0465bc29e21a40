#!/usr/bin/env bash
# Packs the Windows build, checks the portable zip, and installs the NSIS
# installer silently under Wine, as Windows' own conventions expect it:
# - its entry among the installed programs is in the registry view of the
#   program's architecture, with each value of the type Windows reads;
# - it upgrades an earlier version (made as the earlier releases were, by
#   CPack's own template) in place: one entry, the new version, only the new
#   files;
# - it installs over an installation whose folder was deleted by hand;
# - the installed program runs, and the Start-menu entry is there;
# - the uninstaller leaves no file, folder or key of Flagwright's (after a
#   restart, which removes the uninstaller's own copy in %TEMP%);
# - it refuses a Windows older than the program needs, with its exit code.
# Nothing run silently may wait on a dialog: each run has a time limit.
#   installer_test.sh WINE-RUN BUILD-DIR PREFIX-DIR BITS ARCH   (64 x64, or 32 x86)
set -euo pipefail
wine_run=$1 build=$2 prefix=$3 bits=$4 arch=$5
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/e2e/lib.sh"
harness_start

(cd "$build" && cpack -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
zip=("$work"/package/flagwright-*-windows-"$arch".zip)
installer=("$work"/package/flagwright-*-windows-"$arch".exe)
[[ -f ${zip[0]} && -f ${installer[0]} ]] || fail "cpack made: $(ls "$work/package")"
version=$(basename "${installer[0]}" | sed 's/^flagwright-\(.*\)-windows-.*$/\1/')

listing=$(python3 -m zipfile -l "${zip[0]}" | awk 'NR > 1 {print $1}' | sed 's|^[^/]*/||' | sort)
[[ $listing == "$(printf '%s\n' LICENSE README.md flagwright.exe)" ]] ||
    fail "the zip holds: $listing"
ok "$(basename "${zip[0]}") holds flagwright.exe, README.md and LICENSE"

# The earlier version: the same files, made as the earlier releases were.
(cd "$build" && cpack -G NSIS -B "$work/earlier" -D CPACK_MODULE_PATH= -D CPACK_PACKAGE_VERSION=0.9.0 \
    -D CPACK_PACKAGE_FILE_NAME=flagwright-0.9.0-windows-"$arch" >"$work/cpack-earlier.log" 2>&1) ||
    fail "cpack of the earlier version: $(cat "$work/cpack-earlier.log")"
earlier=$work/earlier/flagwright-0.9.0-windows-$arch.exe

own_view=$bits other_view=$((bits == 64 ? 32 : 64))
program_files="Program Files"
((bits == 32)) && program_files="Program Files (x86)"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Flagwright'
vendor_key='HKLM\Software\The Flagwright developers'

# A fresh prefix each run, so that "what the installer added" is exact.
rm -rf "$prefix"
"$wine_run" --prefix "$prefix" -- cmd /c exit 0
drive_c=$prefix/wine/drive_c
install_dir="$drive_c/$program_files/Flagwright"
snapshot() { (cd "$drive_c" && find . -mindepth 1 | sort); }
snapshot >"$work/before"

# Runs a Windows program to its end within two minutes.
within_limit() {
    local status=0
    timeout --kill-after=5 120 "$wine_run" --prefix "$prefix" --wait -- "$@" || status=$?
    if ((status == 124 || status == 137)); then
        WINEPREFIX=$prefix/wine wineserver -k || true
        fail "$* did not end within two minutes: it waits on a dialog"
    fi
    return "$status"
}
reg_query() { "$wine_run" --prefix "$prefix" -- reg query "$@" 2>/dev/null | tr -d '\r'; }
# The type and data of a value of the entry, in a view: "REG_DWORD 0x1".
entry_value() {
    reg_query "$uninstall_key" /v "$1" "/reg:$2" | awk -v name="$1" '$1 == name {
        $1 = ""; sub(/^ +/, ""); type = $1; $1 = ""; sub(/^ +/, ""); print type, $0 }'
}
has_key() { reg_query "$1" "/reg:$2" >/dev/null; }

within_limit "$earlier" /S || fail "the earlier version's installer failed"
[[ $(entry_value DisplayVersion 32) == "REG_SZ 0.9.0" || $(entry_value DisplayVersion 64) == "REG_SZ 0.9.0" ]] ||
    fail "the earlier version did not install"
ok "the earlier version 0.9.0 is installed"

within_limit "${installer[0]}" /S || fail "the installer failed over the earlier version"
windows_dir='C:\'${program_files//\//\\}'\Flagwright'
declare -A expected=(
    [DisplayName]="REG_SZ Flagwright"
    [DisplayVersion]="REG_SZ $version"
    [Publisher]="REG_SZ The Flagwright developers"
    [DisplayIcon]="REG_SZ $windows_dir\\flagwright.exe"
    [InstallLocation]="REG_SZ $windows_dir"
    [UninstallString]="REG_SZ \"$windows_dir\\Uninstall.exe\""
    [QuietUninstallString]="REG_SZ \"$windows_dir\\Uninstall.exe\" /S"
    [NoModify]="REG_DWORD 0x1"
    [NoRepair]="REG_DWORD 0x1"
)
check_entry() {
    local name size
    for name in "${!expected[@]}"; do
        [[ $(entry_value "$name" "$own_view") == "${expected[$name]}" ]] ||
            fail "$name in the $own_view-bit view is '$(entry_value "$name" "$own_view")', not '${expected[$name]}'"
    done
    size=$(entry_value EstimatedSize "$own_view")
    [[ $size == "REG_DWORD 0x"* ]] || fail "EstimatedSize is '$size', not a REG_DWORD"
    local kib=$((${size#REG_DWORD })) least most
    # The folder's size in KiB, to within the rounding of each file's (NSIS
    # 3.08 rounds each down, 3.10 not always).
    read -r least most < <(find "$install_dir" -type f -printf '%s\n' |
        awk '{down += int($1 / 1024); up += int(($1 + 1023) / 1024)} END {print down, up}')
    ((kib >= least && kib <= most)) ||
        fail "EstimatedSize says $kib KiB; the folder's files hold $least to $most KiB"
    ! has_key "$uninstall_key" "$other_view" || fail "an entry is left in the $other_view-bit view"
    ! has_key "$vendor_key" 32 && ! has_key "$vendor_key" 64 || fail "a key $vendor_key is left"
    [[ $(cd "$install_dir" && find . -mindepth 1 | sort) == "$(printf '%s\n' ./LICENSE ./README.md ./Uninstall.exe ./flagwright.exe)" ]] ||
        fail "the folder holds: $(cd "$install_dir" && find . -mindepth 1)"
    cmp "$install_dir/flagwright.exe" "$build/win32/flagwright.exe" || fail "the installed program is not the built one"
}
check_entry
ok "upgraded in place: one entry, in the $own_view-bit view, of version $version, with each value of its type ($(entry_value EstimatedSize "$own_view"), KiB), and only the new files"
entry=$(comm -13 "$work/before" <(snapshot) | grep -i 'start menu/programs/flagwright/flagwright\.lnk$' || true)
[[ -n $entry ]] || fail "no Start-menu entry"
ok "Start-menu entry ${entry#./}"

# The installed program runs: its window comes up and closes as a window
# manager closes it, with exit code 0.
start_own_x
host_tool closewindow -lxcb
launch 60 "$wine_run" --prefix "$prefix" -- "$windows_dir\\flagwright.exe"
close_and_expect_exit_0 "$work/closewindow"
ok "the installed program runs"

# An installation whose folder was deleted by hand, entry and all left.
rm -rf "$install_dir"
within_limit "${installer[0]}" /S || fail "the installer failed over a damaged installation"
check_entry
ok "installed over an installation whose folder was gone"

quiet=$(entry_value QuietUninstallString "$own_view")
quiet=${quiet#REG_SZ }
uninstaller=${quiet%\" /S}
within_limit "${uninstaller#\"}" /S || fail "the uninstaller failed"
# The uninstaller ran as a copy of itself in %TEMP%, which Windows removes at
# the next restart, as the copy asked.
"$wine_run" --prefix "$prefix" -- wineboot --restart
"$wine_run" --prefix "$prefix" --wait -- cmd /c exit 0
left=$(comm -13 "$work/before" <(snapshot) | grep -v -i -E '^\./windows/|/appdata/|/temp$' || true)
[[ -z $left ]] || fail "the uninstaller left: $left"
for view in 32 64; do
    ! has_key "$uninstall_key" "$view" || fail "the uninstaller left its entry in the $view-bit view"
    ! has_key "$vendor_key" "$view" || fail "the uninstaller left $vendor_key in the $view-bit view"
done
ok "the uninstaller left no file, folder or registry key"

# A Windows older than the program needs is refused, and says so.
old_prefix=$prefix-win7
rm -rf "$old_prefix"
status=0
timeout --kill-after=5 120 "$wine_run" --prefix "$old_prefix" --windows win7 --wait -- "${installer[0]}" /S || status=$?
# Wine hands the exit code to Linux as a byte: 1150 (ERROR_OLD_WIN_VERSION) is 126.
((status == 1150 % 256)) || fail "on Windows 7 the installer ended with $status, not 1150 (ERROR_OLD_WIN_VERSION) as a byte"
[[ ! -e "$old_prefix/wine/drive_c/$program_files/Flagwright" ]] || fail "on Windows 7 the installer installed"
remove_prefix "$old_prefix"
remove_prefix "$prefix"
ok "on Windows 7 the installer refuses, with exit code 1150, and installs nothing"
echo "installer test passed"
