#!/usr/bin/env python3
"""Writes the source and export list of a proxy DLL, as a web page might drop
one beside a downloaded program: loaded in place of the system's DLL of the
same name, it leaves a marker file beside itself and passes every export, by
name and by ordinal, on to the system's copy, so that nothing else shows.

    make_proxy.py SYSTEM-DLL ARCH OUT-STEM    (ARCH: x86_64 or i686)

writes OUT-STEM.cpp and OUT-STEM.def."""
import struct
import sys


def exports(path):
    """(ordinal, name or None) of each export of the PE file at path."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path} is not a PE file")
    sections_count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    export_rva = struct.unpack_from("<I", data, directories)[0]
    sections = []
    for i in range(sections_count):
        header = optional + optional_size + 40 * i
        size, rva, _, raw = struct.unpack_from("<IIII", data, header + 8)
        sections.append((rva, size, raw))

    def offset(rva):
        for start, size, raw in sections:
            if start <= rva < start + size:
                return rva - start + raw
        sys.exit(f"{path}: address {rva:#x} is in no section")

    directory = offset(export_rva)
    base, functions, names, functions_rva, names_rva, ordinals_rva = struct.unpack_from(
        "<IIIIII", data, directory + 16)
    named = {}
    for i in range(names):
        name_rva = struct.unpack_from("<I", data, offset(names_rva) + 4 * i)[0]
        index = struct.unpack_from("<H", data, offset(ordinals_rva) + 2 * i)[0]
        end = data.index(b"\0", offset(name_rva))
        named[index] = data[offset(name_rva):end].decode()
    result = []
    for index in range(functions):
        if struct.unpack_from("<I", data, offset(functions_rva) + 4 * index)[0] != 0:
            result.append((base + index, named.get(index)))
    return result


def main():
    system_dll, arch, stem = sys.argv[1:]
    entries = exports(system_dll)
    dll = system_dll.replace("\\", "/").rsplit("/", 1)[-1]
    wide = arch == "x86_64"
    # Each export is a jump through its slot of real[], filled in when the
    # proxy is loaded; the stack is left as the caller made it, whatever the
    # function's arguments and calling convention.
    prefix = "" if wide else "_"
    jumps = "".join(
        f'    "{prefix}stub{i}: jmp *{prefix}real+{i * (8 if wide else 4)}'
        f'{"(%rip)" if wide else ""}\\n"\n'
        for i in range(len(entries)))
    globals_ = "".join(f'    ".globl {prefix}stub{i}\\n"\n' for i in range(len(entries)))
    lookups = ",\n".join(
        f'    "{name}"' if name else f"    (const char*)(ULONG_PTR){ordinal}"
        for ordinal, name in entries)
    with open(stem + ".cpp", "w") as c:
        c.write(f"""#include <windows.h>

extern "C" {{
__attribute__((used)) FARPROC real[{len(entries)}];
}}

static const char* const lookups[] = {{
{lookups}
}};

__asm__(".text\\n"
{globals_}{jumps});

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{{
    if (reason != DLL_PROCESS_ATTACH) {{
        return TRUE;
    }}
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    while (length > 0 && path[length - 1] != L'\\\\') {{
        --length;
    }}
    lstrcpyW(path + length, L"planted-{dll}-was-loaded");
    HANDLE marker = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (marker != INVALID_HANDLE_VALUE) {{
        CloseHandle(marker);
    }}
    GetSystemDirectoryW(path, MAX_PATH);
    lstrcatW(path, L"\\\\{dll}");
    HMODULE system = LoadLibraryW(path);
    if (system == nullptr) {{
        return FALSE;
    }}
    for (unsigned i = 0; i < sizeof(real) / sizeof(real[0]); ++i) {{
        real[i] = GetProcAddress(system, lookups[i]);
    }}
    return TRUE;
}}
""")
    with open(stem + ".def", "w") as d:
        d.write(f"LIBRARY {dll}\nEXPORTS\n")
        for i, (ordinal, name) in enumerate(entries):
            d.write(f"    {name}=stub{i} @{ordinal}\n" if name else f"    stub{i} @{ordinal} NONAME\n")


main()
