#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace flagwright::win32 {

// The program's texts are UTF-8; the Unicode API wants UTF-16. Both throw
// FlagwrightError on text that is not valid in its encoding.
[[nodiscard]] std::wstring Widen(std::string_view utf8);
[[nodiscard]] std::string Narrow(std::wstring_view utf16);

// A window's or control's text, whole; throws Win32Error, saying that it
// could not `what`, when the system cannot give it.
[[nodiscard]] std::wstring WindowText(HWND window,
                                      std::string_view what = "read the text of a control");

} // namespace flagwright::win32
