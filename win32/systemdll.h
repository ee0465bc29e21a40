#pragma once

#include "win32/handles.h"

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

namespace flagwright::win32 {

// comctl32 and uxtheme are not among Windows' KnownDLLs, so an import of
// either would be looked for in the program's own folder first, where a web
// page may have dropped a DLL of that name beside the downloaded program.
// The program therefore imports only KnownDLLs and loads these two itself,
// on first use, by name with System32 as the only folder searched (the
// manifest still brings comctl32 6 from the side-by-side store), after
// RestrictDllSearch has made System32 the only folder that any later load
// looks in (comctl32 loads uxtheme, and user32 loads comctl32 6 for the
// manifest's control classes).
void RestrictDllSearch();

class SystemDll {
public:
    explicit SystemDll(const wchar_t* name);

    template <typename Function> [[nodiscard]] Function* get(const char* name) const
    {
        // FARPROC stands for any function; the caller names the real type.
        return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address(name)));
    }

private:
    [[nodiscard]] FARPROC address(const char* name) const;

    const wchar_t* name_;
    Owned<HMODULE, FreeLibrary> module_;
};

// The functions of uxtheme that the check boxes draw with.
struct ThemeApi {
    decltype(&::OpenThemeData) OpenThemeData;
    decltype(&::CloseThemeData) CloseThemeData;
    decltype(&::GetThemePartSize) GetThemePartSize;
    decltype(&::DrawThemeBackground) DrawThemeBackground;
    decltype(&::DrawThemeParentBackground) DrawThemeParentBackground;
};
// Loaded once and kept for the life of the process.
const ThemeApi& Theme();

void RegisterCommonControls(DWORD classes);

} // namespace flagwright::win32
