#pragma once

#include "core/errors.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace flagwright {

// A group's total. Sums are checked in this width.
using FlagTotal = std::int16_t;

inline constexpr FlagTotal FlagTotalMin = std::numeric_limits<FlagTotal>::min();
inline constexpr FlagTotal FlagTotalMax = std::numeric_limits<FlagTotal>::max();

struct ParsedFlagTotal {
    FlagTotal value = 0;
    bool ok = false;
    ConversionError::Reason reason = ConversionError::Reason::Empty;
};

// Accepts exactly the text that FlagTotalToText writes: an optional "-" and
// decimal digits with no leading zero, within FlagTotalMin..FlagTotalMax.
// Only such text ever reaches a conversion from an intact window, so
// anything else means a broken control and is refused rather than guessed at.
// constexpr so that the flag tables can be checked by the compiler.
[[nodiscard]] constexpr ParsedFlagTotal ParseFlagTotal(std::string_view text) noexcept
{
    using Reason = ConversionError::Reason;
    if (text.empty()) {
        return {.reason = Reason::Empty};
    }
    const bool negative = text.front() == '-';
    std::string_view digits = text;
    if (negative) {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return {.reason = Reason::SignWithoutDigits};
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return {.reason = Reason::NotADigit};
        }
    }
    if (digits.size() > 1 && digits.front() == '0') {
        return {.reason = Reason::LeadingZero};
    }
    if (negative && digits == "0") {
        return {.reason = Reason::NegativeZero};
    }
    // Magnitude of FlagTotalMin; accumulating stops past it, so any run of
    // digits is safe.
    constexpr std::int32_t limit = -std::int32_t{FlagTotalMin};
    std::int32_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return {.reason = Reason::OutOfRange};
        }
    }
    const std::int32_t value = negative ? -magnitude : magnitude;
    if (value > FlagTotalMax) {
        return {.reason = Reason::OutOfRange};
    }
    return {.value = static_cast<FlagTotal>(value), .ok = true};
}

// Throws ConversionError naming `source` when ParseFlagTotal refuses the text.
[[nodiscard]] FlagTotal ToFlagTotal(std::string_view text, std::string_view source);

// Decimal digits, "-" for a negative number, nothing else; 0 gives "0".
[[nodiscard]] std::string FlagTotalToText(FlagTotal value);

// Throws OverflowError when the true sum is outside FlagTotal.
[[nodiscard]] FlagTotal AddFlagTotals(FlagTotal lhs, FlagTotal rhs);

} // namespace flagwright
