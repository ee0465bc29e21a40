/*
 * Loads system DLLs by name from System32 and hands out their functions as typed pointers. A
 * SystemDll owns its module, so such a pointer is good only while that object lives, which the
 * function-local statics here stretch to process exit. A failed load or lookup throws Win32Error.
 */
#include "win32/systemdll.h"

#include "win32/text.h"
#include "win32/win32error.h"

#include <string>

namespace flagwright::win32 {

void RestrictDllSearch()
{
    if (SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) == FALSE) {
        ThrowLastError("limit the folders that DLLs are loaded from to System32");
    }
}

SystemDll::SystemDll(const wchar_t* name)
    : name_(name), module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
{
    if (module_ == nullptr) {
        // Taken first, as the calls that build the message may overwrite the thread's last error.
        const DWORD code = GetLastError();
        throw Win32Error("load " + Narrow(name) + " from System32", code);
    }
}

FARPROC SystemDll::address(const char* name) const
{
    FARPROC function = GetProcAddress(module_.get(), name);
    if (function == nullptr) {
        const DWORD code = GetLastError();
        throw Win32Error("find " + std::string(name) + " in " + Narrow(name_), code);
    }
    return function;
}

const ThemeApi& Theme()
{
    // Built before api, which draws on it; when a lookup throws, api stays unset and the next call
    // retries with uxtheme still loaded.
    static const SystemDll uxtheme(L"uxtheme.dll");
    static const ThemeApi api{
        uxtheme.get<decltype(::OpenThemeData)>("OpenThemeData"),
        uxtheme.get<decltype(::CloseThemeData)>("CloseThemeData"),
        uxtheme.get<decltype(::GetThemePartSize)>("GetThemePartSize"),
        uxtheme.get<decltype(::DrawThemeBackground)>("DrawThemeBackground"),
        uxtheme.get<decltype(::DrawThemeParentBackground)>("DrawThemeParentBackground"),
    };
    return api;
}

void RegisterCommonControls(DWORD classes)
{
    static const SystemDll comctl32(L"comctl32.dll");
    static const auto initCommonControlsEx =
        comctl32.get<decltype(::InitCommonControlsEx)>("InitCommonControlsEx");
    const INITCOMMONCONTROLSEX controls{sizeof(controls), classes};
    if (initCommonControlsEx(&controls) == FALSE) {
        ThrowLastError("register the common controls");
    }
}

} // namespace flagwright::win32
