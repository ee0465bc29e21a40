#!/usr/bin/env bash
# Packs the Windows build, checks the portable zip, and installs the NSIS
# installer silently under Wine: the installed program runs, the Start-menu
# entry is there, and the uninstaller removes every file the installer added.
#   installer_test.sh WINE-RUN BUILD-DIR PREFIX-DIR
set -euo pipefail
wine_run=$1 build=$2 prefix=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/e2e/lib.sh"

(cd "$build" && cpack -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
zip=("$work"/package/flagwright-*-windows-x64.zip)
installer=("$work"/package/flagwright-*-windows-x64.exe)
[[ -f ${zip[0]} && -f ${installer[0]} ]] || fail "cpack made: $(ls "$work/package")"

listing=$(python3 -m zipfile -l "${zip[0]}" | awk 'NR > 1 {print $1}' | sed 's|^[^/]*/||' | sort)
[[ $listing == "$(printf '%s\n' LICENSE README.md flagwright.exe)" ]] ||
    fail "the zip holds: $listing"
ok "$(basename "${zip[0]}") holds flagwright.exe, README.md and LICENSE"

# A fresh prefix each run, so that "what the installer added" is exact.
rm -rf "$prefix"
"$wine_run" --prefix "$prefix" -- cmd /c exit 0
drive_c=$prefix/wine/drive_c
snapshot() { (cd "$drive_c" && find . -type f -o -type l | sort); }
snapshot >"$work/before"

"$wine_run" --prefix "$prefix" --wait -- "${installer[0]}" /S ||
    fail "the installer failed"
snapshot >"$work/installed"
comm -13 "$work/before" "$work/installed" >"$work/added"
install_dir="$drive_c/Program Files/Flagwright"
for file in flagwright.exe README.md LICENSE Uninstall.exe; do
    [[ -f $install_dir/$file ]] || fail "$file was not installed; added: $(cat "$work/added")"
done
cmp "$install_dir/flagwright.exe" "$build/win32/flagwright.exe" || fail "the installed program is not the built one"
ok "installed silently into C:\\Program Files\\Flagwright: $(tr "\n" " " <"$work/added")"
entry=$(grep -i 'start menu/programs/flagwright/flagwright\.lnk$' "$work/added" || true)
[[ -n $entry ]] || fail "no Start-menu entry; added: $(cat "$work/added")"
ok "Start-menu entry ${entry#./}"

# The installed program runs: its window comes up and closes as a window
# manager closes it, with exit code 0.
start_own_x
host_tool closewindow -lxcb
launch 60 "$wine_run" --prefix "$prefix" -- 'C:\Program Files\Flagwright\flagwright.exe'
close_and_expect_exit_0 "$work/closewindow"
ok "the installed program runs"

"$wine_run" --prefix "$prefix" --wait -- 'C:\Program Files\Flagwright\Uninstall.exe' /S ||
    fail "the uninstaller failed"
left=()
while read -r file; do
    [[ -e $drive_c/$file || -L $drive_c/$file ]] && left+=("$file")
done <"$work/added"
((${#left[@]} == 0)) || fail "the uninstaller left ${left[*]}"
[[ ! -e $install_dir ]] || fail "the uninstaller left the folder C:\\Program Files\\Flagwright"
ok "the uninstaller removed all $(wc -l <"$work/added") files the installer added"
echo "installer test passed"
