#pragma once

#include "core/errors.h"

#include <windows.h>

#include <string_view>

namespace flagwright::win32 {

// A call of the Windows API that failed, with what the system said about it.
class Win32Error : public FlagwrightError {
public:
    // `what` says what could not be done ("create the window"); `code` is
    // the call's error code, read right after it failed.
    Win32Error(std::string_view what, DWORD code);
    // For a COM call: its HRESULT, shown as Windows writes one (0x80004005).
    Win32Error(std::string_view what, HRESULT result);
};

// Throws the error of the call that just failed; GetLastError() is read
// first, before anything else can change it.
[[noreturn]] void ThrowLastError(std::string_view what);

} // namespace flagwright::win32
