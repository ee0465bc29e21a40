#!/usr/bin/env bash
# flagwright.exe must run on a bare Windows and be safe to start from a
# Downloads folder: it may import only Windows' KnownDLLs, which are always
# taken from System32, never a DLL that the loader would look for beside the
# program first (comctl32, uxtheme) nor one of MinGW's own (libstdc++, libgcc,
# winpthread).
#   imports_test.sh OBJDUMP FLAGWRIGHT.EXE
set -euo pipefail
objdump=$1 program=$2
allowed=(kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shell32.dll ole32.dll
    oleaut32.dll)
mapfile -t imports < <("$objdump" -p "$program" | awk '/DLL Name:/ {print tolower($3)}')
((${#imports[@]} > 0)) || { echo "FAIL: no imports found in $program" >&2; exit 1; }
for dll in "${imports[@]}"; do
    [[ " ${allowed[*]} " == *" $dll "* ]] || { echo "FAIL: imports $dll" >&2; exit 1; }
done
echo "ok: $(basename "$program") ($(stat -c %s "$program") bytes) imports only ${imports[*]}"
