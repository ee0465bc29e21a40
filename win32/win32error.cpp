/*
 * Builds the message of a failed Windows call from what was attempted, the error number and the
 * system's own description. Both constructors format the number their own way, decimal or
 * hexadecimal, and hand it with the raw code to one shared function, which leaves the description
 * out when there is none.
 */
#include "win32/win32error.h"

#include "win32/handles.h"
#include "win32/text.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

namespace flagwright::win32 {

namespace {

// "Windows could not WHAT (error NUMBER: the system's text)."
std::string Describe(std::string_view what, const std::string& number, DWORD code)
{
    std::string message = "Windows could not " + std::string(what) + " (error " + number;
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer through this argument, hence the cast.
    // IGNORE_INSERTS leaves placeholders such as %1 as they are, since no arguments are passed for
    // them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const LocalMemory<wchar_t> text(buffer);
    if (length > 0 && text != nullptr) {
        std::wstring_view said(text.get(), length);
        // System messages usually end in a line break, which would otherwise split the sentence
        // before its closing bracket.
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

std::string Hex(HRESULT result)
{
    // Holds "0x", eight digits and the terminator: 2 + 8 + 1 = 11.
    std::array<char, 11> text{};
    std::snprintf(text.data(), text.size(), "0x%08lX", static_cast<unsigned long>(result));
    return text.data();
}

} // namespace

Win32Error::Win32Error(std::string_view what, DWORD code)
    : FlagwrightError(Describe(what, std::to_string(code), code))
{
}

Win32Error::Win32Error(std::string_view what, HRESULT result)
    : FlagwrightError(Describe(what, Hex(result), static_cast<DWORD>(result)))
{
}

void ThrowLastError(std::string_view what)
{
    const DWORD code = GetLastError();
    throw Win32Error(what, code);
}

} // namespace flagwright::win32
