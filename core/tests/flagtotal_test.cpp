/*
 * Checks the conversions between FlagTotal and text in both directions, and the addition that
 * refuses to overflow. One loop takes every FlagTotal value through its text and back, and a table
 * of near misses pins the reason given for each refusal. The remaining tests look at the messages
 * and at sums on both sides of the range limits. The exceptions are caught by hand rather than
 * with EXPECT_THROW, because their contents are checked too.
 */
#include "core/flagtotal.h"
#include "core/tests/rowname.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace flagwright {
namespace {

using Reason = ConversionError::Reason;

TEST(FlagTotalText, EveryValueRoundTripsThroughItsCanonicalText)
{
    // The counter is an int because a FlagTotal can never exceed FlagTotalMax, so a loop counting
    // in that type would have no end.
    for (int v = FlagTotalMin; v <= FlagTotalMax; ++v) {
        const auto value = static_cast<FlagTotal>(v);
        const std::string text = FlagTotalToText(value);
        // ASSERT rather than EXPECT, so that a broken conversion stops at the first bad value
        // instead of reporting up to 65536 of them.
        ASSERT_EQ(text, std::to_string(v));
        ASSERT_EQ(ToFlagTotal(text, "a test text"), value) << text;
    }
}

// A text that must be refused, with the reason expected for it. The text is a string_view so that
// it can carry a NUL inside its length.
struct Refused {
    const char* name;
    std::string_view text;
    Reason reason;
};

using namespace std::string_view_literals;

// GoogleTest shows a row by its name, here and in the list of tests.
void PrintTo(const Refused& row, std::ostream* out)
{
    *out << row.name;
}

class RefusesEverythingButCanonicalDecimal : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusesEverythingButCanonicalDecimal, Text)
{
    const Refused& c = GetParam();
    try {
        (void)ToFlagTotal(c.text, "the tag of Check7");
        // Reached only if no exception was thrown; a bare return value would otherwise let the
        // case pass.
        ADD_FAILURE() << "accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.reason(), c.reason);
        EXPECT_EQ(e.text(), c.text);
        EXPECT_EQ(e.source(), "the tag of Check7");
        // The source is passed with a small "the" but opens the message, where it is expected with
        // a capital.
        EXPECT_NE(std::string_view(e.what()).find("The tag of Check7"), std::string_view::npos)
            << e.what();
    }
}

// The first rule broken decides the reason: "-01" has a leading zero, while "-0" has a single
// digit and so gets as far as the negative zero check. "32768" equals the magnitude limit and is
// refused only by the later check against FlagTotalMax, whereas "-32769" already exceeds that
// limit. In the embedded NUL row the octal escape takes three digits, which leaves the three
// characters 1, NUL and 2.
INSTANTIATE_TEST_SUITE_P(FlagTotalText, RefusesEverythingButCanonicalDecimal,
                         ::testing::ValuesIn(std::vector<Refused>{
                             {"empty", "", Reason::Empty},
                             {"lone minus", "-", Reason::SignWithoutDigits},
                             {"plus sign", "+5", Reason::NotADigit},
                             {"double minus", "--5", Reason::NotADigit},
                             {"trailing minus", "5-", Reason::NotADigit},
                             {"leading space", " 5", Reason::NotADigit},
                             {"trailing space", "5 ", Reason::NotADigit},
                             {"only spaces", "   ", Reason::NotADigit},
                             {"space after sign", "- 5", Reason::NotADigit},
                             {"digit grouping", "1,023", Reason::NotADigit},
                             {"decimal point", "1.0", Reason::NotADigit},
                             {"exponent", "1e3", Reason::NotADigit},
                             {"hexadecimal", "0x10", Reason::NotADigit},
                             {"letters", "abc", Reason::NotADigit},
                             {"embedded NUL", "1\0002"sv, Reason::NotADigit},
                             {"arabic-indic digit", "\xd9\xa3", Reason::NotADigit},
                             {"fullwidth digit", "\xef\xbc\x95", Reason::NotADigit},
                             {"leading zero", "007", Reason::LeadingZero},
                             {"negative leading zero", "-01", Reason::LeadingZero},
                             {"double zero", "00", Reason::LeadingZero},
                             {"negative zero", "-0", Reason::NegativeZero},
                             {"one above the top", "32768", Reason::OutOfRange},
                             {"one below the bottom", "-32769", Reason::OutOfRange},
                             {"far too large", "99999999999999999999999999999999999999999",
                              Reason::OutOfRange},
                         }),
                         testing::ByRowName());

TEST(FlagTotalText, MessageQuotesTheOffendingTextVisibly)
{
    using namespace std::string_view_literals;
    try {
        (void)ToFlagTotal("4\0\"x"sv, "the text of Text1");
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        // The NUL must appear as \x00 and the quote with a backslash, so neither can cut the
        // message short or seem to end the quoted text.
        EXPECT_EQ(std::string(e.what()),
                  "The text of Text1, \"4\\x00\\\"x\", is not a number Flagwright can read: only "
                  "the digits 0 to 9, after an optional leading \"-\", make a number.");
    }
    // Far longer than a message may be: the message must stay under 200 characters and give the
    // length of the text instead of all of it.
    const std::string longRun(5000, '9');
    try {
        (void)ToFlagTotal(longRun, "the tag of Check1");
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        const std::string_view message = e.what();
        EXPECT_LT(message.size(), 200U);
        EXPECT_NE(message.find("(5000 characters)"), std::string_view::npos) << message;
    }
}

// The expected sum is an int so that it can hold results that FlagTotal cannot, such as 65534.
struct Sum {
    const char* name;
    FlagTotal lhs;
    FlagTotal rhs;
    int expected; // outside FlagTotal means overflow
};

void PrintTo(const Sum& row, std::ostream* out)
{
    *out << row.name;
}

class AddsWithinRangeAndRefusesOverflow : public ::testing::TestWithParam<Sum> {};

TEST_P(AddsWithinRangeAndRefusesOverflow, Sum)
{
    const Sum& c = GetParam();
    // The expected sum itself selects the branch: inside the range it must be returned, outside it
    // must be thrown.
    if (c.expected >= FlagTotalMin && c.expected <= FlagTotalMax) {
        EXPECT_EQ(AddFlagTotals(c.lhs, c.rhs), c.expected);
    } else {
        try {
            (void)AddFlagTotals(c.lhs, c.rhs);
            ADD_FAILURE() << "no overflow reported";
        } catch (const OverflowError& e) {
            // The message has to give the true sum, not a wrapped one: for 32767 + 32767 that is
            // 65534, where 16 bits would hold -2.
            EXPECT_NE(std::string_view(e.what()).find(std::to_string(c.expected)),
                      std::string_view::npos)
                << e.what();
        }
    }
}

// Each limit is tested from both sides: 32766 + 1 is still accepted and 32767 + 1 is not, and
// likewise at -32768. The "cancels" row adds the two extremes, which is valid and gives -1.
INSTANTIATE_TEST_SUITE_P(
    FlagTotalArithmetic, AddsWithinRangeAndRefusesOverflow,
    ::testing::Values(Sum{"small", 2, 4, 6}, Sum{"reaches the top", 32766, 1, 32767},
                      Sum{"reaches the bottom", -32767, -1, -32768},
                      Sum{"cancels", FlagTotalMin, FlagTotalMax, -1},
                      Sum{"one past the top", FlagTotalMax, 1, 32768},
                      Sum{"one past the bottom", FlagTotalMin, -1, -32769},
                      Sum{"both at the top", FlagTotalMax, FlagTotalMax, 65534}),
    testing::ByRowName());

} // namespace
} // namespace flagwright
