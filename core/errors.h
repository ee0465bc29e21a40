#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace flagwright {

// Every error that ends a calculation derives from this, so the window can
// present any of them the same way.
class FlagwrightError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A tag or a result text that is not the plain decimal text of a FlagTotal.
class ConversionError : public FlagwrightError {
public:
    enum class Reason {
        Empty,
        NotADigit,
        SignWithoutDigits,
        LeadingZero,
        NegativeZero,
        OutOfRange,
    };

    // `source` says what the text was read as, for instance "the tag of Check3".
    ConversionError(std::string_view text, std::string_view source, Reason reason);

    [[nodiscard]] Reason reason() const noexcept { return reason_; }
    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    [[nodiscard]] const std::string& source() const noexcept { return source_; }

private:
    std::string text_;
    std::string source_;
    Reason reason_;
};

// A sum that does not fit in a FlagTotal.
class OverflowError : public FlagwrightError {
public:
    OverflowError(long long lhs, long long rhs);
};

// Raised by a GroupView when the control behind an operation cannot be used.
class ControlError : public FlagwrightError {
public:
    using FlagwrightError::FlagwrightError;

    // What every front-end's view raises when a control it looks up by name
    // is not there, and when it is asked for a row its group does not have.
    [[nodiscard]] static ControlError NoSuchControl(std::string_view name);
    [[nodiscard]] static ControlError NoSuchRow(std::string_view group, std::size_t row);
};

// Shows `text` inside double quotes with anything that is not printable ASCII
// escaped, so a NUL or a stray byte in a broken control is visible in a message.
[[nodiscard]] std::string QuoteForMessage(std::string_view text);

} // namespace flagwright
