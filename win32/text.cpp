/*
 * Converts text between UTF-8 and UTF-16 and reads the text of a window. Both conversions take the
 * same path: return early on empty input, check the length, ask the system for the output size,
 * then convert into a string of exactly that size. Invalid input is caught at the sizing call,
 * before anything is allocated.
 */
#include "win32/text.h"

#include "core/errors.h"
#include "win32/win32error.h"

#include <climits>
namespace flagwright::win32 {

namespace {

// The conversion calls take their length as an int, where a plain cast of a larger size could turn
// negative, and -1 would mean null-terminated input.
int CheckedLength(std::size_t size)
{
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw FlagwrightError("A text of " + std::to_string(size) +
                              " units is too long for Windows.");
    }
    return static_cast<int>(size);
}

} // namespace

std::wstring Widen(std::string_view utf8)
{
    // The system call fails on a length of 0, so without this an empty text would be reported as
    // invalid.
    if (utf8.empty()) {
        return {};
    }
    const int length = CheckedLength(utf8.size());
    // With no output buffer the call returns the number of units needed. The explicit length keeps
    // a terminator out of that count: the two bytes C3 A9 give 1.
    const int wide =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (wide <= 0) {
        throw FlagwrightError("A text is not valid UTF-8: " + QuoteForMessage(utf8));
    }
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, result.data(), wide);
    return result;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty()) {
        return {};
    }
    const int length = CheckedLength(utf16.size());
    const int narrow = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length,
                                           nullptr, 0, nullptr, nullptr);
    if (narrow <= 0) {
        throw FlagwrightError("A text of a control is not valid UTF-16.");
    }
    std::string result(static_cast<std::size_t>(narrow), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length, result.data(), narrow,
                        nullptr, nullptr);
    return result;
}

std::wstring WindowText(HWND window, std::string_view what)
{
    // Both calls say 0 for an empty text as for a failure; only the error
    // code tells them apart.
    SetLastError(ERROR_SUCCESS);
    // The extra unit is for the terminator that GetWindowTextW writes: a text of 5 units needs 6,
    // and the resize below drops the sixth again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    if (const DWORD code = GetLastError(); length == 0 && code != ERROR_SUCCESS) {
        throw Win32Error(what, code);
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace flagwright::win32
