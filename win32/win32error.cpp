#include "win32/win32error.h"

#include "win32/handles.h"
#include "win32/text.h"

#include <windows.h>

#include <string>

namespace flagwright::win32 {

namespace {

std::string Describe(std::string_view what, DWORD code)
{
    std::string message =
        "Windows could not " + std::string(what) + " (error " + std::to_string(code);
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const LocalMemory<wchar_t> text(buffer);
    if (length > 0 && text != nullptr) {
        std::wstring_view said(text.get(), length);
        while (!said.empty() &&
               (said.back() == L'\r' || said.back() == L'\n' || said.back() == L' ')) {
            said.remove_suffix(1);
        }
        try {
            message += ": " + Narrow(said);
        } catch (const FlagwrightError&) { // NOLINT(bugprone-empty-catch)
            // The number alone still says what went wrong.
        }
    }
    return message + ").";
}

} // namespace

Win32Error::Win32Error(std::string_view what) : FlagwrightError(Describe(what, GetLastError())) {}

} // namespace flagwright::win32
