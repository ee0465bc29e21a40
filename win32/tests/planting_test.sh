#!/usr/bin/env bash
# The program started from a Downloads folder where a web page has dropped a
# uxtheme.dll: Windows would load a DLL of that name from the program's own
# folder before System32's, unless the program never asks for it by a search
# that includes that folder. Under Wine, "uxtheme=n,b" gives the same order.
# The planted DLL passes every call on to the system's copy, so the window
# would look the same; it leaves a marker beside itself when it is loaded.
#   planting_test.sh WINE-RUN PREFIX-DIR PROGRAM CXX ARCH   (ARCH: x86_64 or i686)
set -euo pipefail
wine_run=$1 prefix=$2 program=$3 cxx=$4 arch=$5
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../../tests/e2e/lib.sh"
harness_start

overrides=(--override "uxtheme=n,b;comctl32=n,b")
# Wine's server outlives each program for a moment: every program of the test
# runs on the one X server, the window's.
start_own_x
"$wine_run" --prefix "$prefix" -- cmd /c exit 0
system=$prefix/wine/drive_c/windows/system32
[[ $arch == i686 ]] && system=$prefix/wine/drive_c/windows/syswow64
[[ -f $system/uxtheme.dll ]] || fail "the prefix has no $system/uxtheme.dll"

"$here/make_proxy.py" "$system/uxtheme.dll" "$arch" "$work/proxy"
"$cxx" -shared -static -s -o "$work/uxtheme.dll" "$work/proxy.cpp" "$work/proxy.def" ||
    fail "the planted uxtheme.dll could not be built"
marker=planted-uxtheme.dll-was-loaded

# First the planted DLL itself: a program that imports uxtheme as any other
# would loads it from its folder, and the call it makes still works.
mkdir "$work/control"
cp "$work/uxtheme.dll" "$work/control/"
cat >"$work/control.cpp" <<'PROGRAM'
#include <windows.h>
#include <uxtheme.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    HTHEME theme = OpenThemeData(nullptr, L"Button");
    return theme != nullptr && SUCCEEDED(CloseThemeData(theme)) ? 0 : 3;
}
PROGRAM
"$cxx" -static -o "$work/control/control.exe" "$work/control.cpp" -luxtheme
"$wine_run" --prefix "$prefix" "${overrides[@]}" -- "$work/control/control.exe" ||
    fail "a program that imports uxtheme could not use the planted copy (exit $?)"
[[ -f $work/control/$marker ]] || fail "a program that imports uxtheme did not load the planted copy"
ok "the planted uxtheme.dll is loaded by a program that imports uxtheme, and passes its calls on"

# Then the program, from a folder of its own beside the planted DLL.
downloads=$work/Downloads
mkdir "$downloads"
cp "$program" "$work/uxtheme.dll" "$downloads/"
host_tool closewindow -lxcb
launch 60 "$wine_run" --prefix "$prefix" "${overrides[@]}" -- "$downloads/$(basename "$program")"
ok "the window came up beside the planted uxtheme.dll"
close_and_expect_exit_0 "$work/closewindow"
[[ ! -e $downloads/$marker ]] || fail "$(basename "$program") loaded the uxtheme.dll beside it"
ok "$(basename "$program") did not load the uxtheme.dll beside it"
remove_prefix "$prefix"
echo "planting test passed"
