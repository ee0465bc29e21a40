#pragma once

#include "core/errors.h"

#include <string_view>

namespace flagwright::win32 {

// A call of the Windows API that failed, with what the system said about it.
class Win32Error : public FlagwrightError {
public:
    // `what` says what could not be done ("create the window"); the error
    // code is GetLastError()'s at the time of the call.
    explicit Win32Error(std::string_view what);
};

} // namespace flagwright::win32
