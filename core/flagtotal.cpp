/*
 * Converts flag totals to and from text and adds them, throwing an error with a complete, readable
 * message when a value cannot be used. Parsing is left to ParseFlagTotal; ToFlagTotal turns its
 * failure into a ConversionError, whose message joins the source, the quoted text and the reason.
 * Addition is checked separately and raises OverflowError. No state is kept between calls.
 */
#include "core/flagtotal.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

namespace flagwright {

namespace {

std::string_view Explain(ConversionError::Reason reason)
{
    using Reason = ConversionError::Reason;
    switch (reason) {
    case Reason::Empty:
        return "it is empty";
    case Reason::NotADigit:
        return "only the digits 0 to 9, after an optional leading \"-\", make a number";
    case Reason::SignWithoutDigits:
        return "a \"-\" needs digits after it";
    case Reason::LeadingZero:
        return "a number does not start with 0";
    case Reason::NegativeZero:
        return "zero is written \"0\"";
    case Reason::OutOfRange:
        return "a number must lie between -32768 and 32767";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "it is not a number";
}

std::string ConversionMessage(std::string_view text, std::string_view source,
                              ConversionError::Reason reason)
{
    std::string message(source);
    // The source opens the sentence, so "the tag of Check3" becomes "The tag of Check3". The cast
    // to unsigned char is needed because toupper is undefined for negative values.
    if (!message.empty()) {
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    }
    message += ", ";
    message += QuoteForMessage(text);
    message += ", is not a number Flagwright can read: ";
    message += Explain(reason);
    message += '.';
    return message;
}

} // namespace

std::string QuoteForMessage(std::string_view text)
{
    // Long junk is cut so that a message box stays readable.
    constexpr std::size_t shown = 40;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Quotes and backslashes are escaped too, so the end of the text and the escapes below
        // stay unambiguous.
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x7f) {
            quoted += static_cast<char>(byte);
        } else {
            // Five characters hold one escape such as \x0A and its terminating NUL.
            std::array<char, 5> escape{};
            std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
            quoted += escape.data();
        }
    }
    quoted += '"';
    // Gives the full length of a shortened text: 50 characters show the first 40, then "(50
    // characters)".
    if (text.size() > shown) {
        quoted += " (" + std::to_string(text.size()) + " characters)";
    }
    return quoted;
}

ConversionError::ConversionError(std::string_view text, std::string_view source, Reason reason)
    : FlagwrightError(ConversionMessage(text, source, reason)), text_(text), source_(source),
      reason_(reason)
{
}

ControlError ControlError::NoSuchControl(std::string_view name)
{
    return ControlError("The window has no control named " + std::string(name) + ".");
}

ControlError ControlError::NoSuchRow(std::string_view group, std::size_t row)
{
    return ControlError("The " + std::string(group) + " group has no row " + std::to_string(row) +
                        ".");
}

// The operands are long long, so the sum in the message is the true one even though it does not
// fit a FlagTotal.
OverflowError::OverflowError(long long lhs, long long rhs)
    : FlagwrightError("The total " + std::to_string(lhs) + " + " + std::to_string(rhs) + " = " +
                      std::to_string(lhs + rhs) +
                      " does not fit: a total must lie between -32768 and 32767.")
{
}

// The source is used only for the error message and has no effect on the conversion.
FlagTotal ToFlagTotal(std::string_view text, std::string_view source)
{
    const ParsedFlagTotal parsed = ParseFlagTotal(text);
    if (!parsed.ok) {
        throw ConversionError(text, source, parsed.reason);
    }
    return parsed.value;
}

std::string FlagTotalToText(FlagTotal value)
{
    std::array<char, 8> buffer{};
    // Eight characters hold "-32768"; to_chars cannot fail here.
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

FlagTotal AddFlagTotals(FlagTotal lhs, FlagTotal rhs)
{
    // Added as int, so the sum is exact before the range check: 32767 + 1 gives 32768 and throws
    // instead of wrapping to a negative total.
    const int sum = int{lhs} + int{rhs};
    if (sum < FlagTotalMin || sum > FlagTotalMax) {
        throw OverflowError(lhs, rhs);
    }
    return static_cast<FlagTotal>(sum);
}

} // namespace flagwright
