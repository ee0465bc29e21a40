/*
 * Runs CalculateGroupTotal against a FakeGroupView and checks the result text, the sequence of
 * view calls and what is left behind when a step throws. A test first sets the fake's states,
 * tags, read-back text or failing call, then starts the calculation, then reads the fake's result,
 * calls and written. A new fake has its boxes clear and "stale" in the result, so a total that was
 * never written shows up. The error tests share one rule: the exception reaches the caller and the
 * last total written stays in the box.
 */
#include "core/calculation.h"
#include "core/tests/fakegroupview.h"
#include "core/tests/rowname.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace flagwright {
namespace {

using testing::FakeGroupView;

// One row of the totals table. Boxes named in neither list stay clear, and expected is the exact
// text of the result box, not a number.
struct TotalCase {
    const char* name;
    const FlagGroup* group;
    std::vector<std::string_view> ticked; // control names
    std::vector<std::string_view> greyed;
    const char* expected;
};

// A name that no row of the group has fails the test, so a mistyped case cannot pass as a clear
// box. ASSERT_TRUE returns from this helper only; the calling test goes on, already marked as
// failed.
void SetStates(FakeGroupView& view, const FlagGroup& group,
               const std::vector<std::string_view>& names, CheckState state)
{
    for (const std::string_view name : names) {
        bool found = false;
        for (std::size_t row = 0; row < group.rows.size(); ++row) {
            if (group.rows[row].controlName == name) {
                view.states[row] = state;
                found = true;
            }
        }
        ASSERT_TRUE(found) << name;
    }
}

// GoogleTest shows a row by its name, here and in the list of tests.
void PrintTo(const TotalCase& row, std::ostream* out)
{
    *out << row.name;
}

class SumsTheTickedBoxes : public ::testing::TestWithParam<TotalCase> {};

TEST_P(SumsTheTickedBoxes, AndNothingElse)
{
    const TotalCase& c = GetParam();
    FakeGroupView view(*c.group);
    SetStates(view, *c.group, c.ticked, CheckState::Ticked);
    // Applied after the ticked names, so a box named in both lists would end up greyed.
    SetStates(view, *c.group, c.greyed, CheckState::Greyed);
    CalculateGroupTotal(*c.group, view);
    EXPECT_EQ(view.result, c.expected);
}

// ATTR tags rise with the row and BHVR tags fall, so Check1 and Check20 both give 1. Check16 and
// Check19 are 16 and 2, which makes 18. In the greyed ATTR case only the 8 of Check4 counts.
INSTANTIATE_TEST_SUITE_P(
    CalculateGroupTotal, SumsTheTickedBoxes,
    ::testing::ValuesIn(std::vector<TotalCase>{
        {"ATTR none", &ATTR, {}, {}, "0"},
        {"BHVR none", &BHVR, {}, {}, "0"},
        {"ATTR all",
         &ATTR,
         {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
          "Check10"},
         {},
         "1023"},
        {"BHVR all",
         &BHVR,
         {"Check15", "Check16", "Check17", "Check18", "Check19", "Check20"},
         {},
         "63"},
        {"ATTR only Check10", &ATTR, {"Check10"}, {}, "512"},
        {"ATTR only Check1", &ATTR, {"Check1"}, {}, "1"},
        {"BHVR only Check15", &BHVR, {"Check15"}, {}, "32"},
        {"BHVR only Check20", &BHVR, {"Check20"}, {}, "1"},
        {"ATTR Check2 and Check3", &ATTR, {"Check2", "Check3"}, {}, "6"},
        {"BHVR Check16 and Check19", &BHVR, {"Check16", "Check19"}, {}, "18"},
        {"ATTR greyed adds nothing", &ATTR, {"Check4"}, {"Check5", "Check9"}, "8"},
        {"BHVR only greyed", &BHVR, {}, {"Check15", "Check20"}, "0"},
    }),
    testing::ByRowName());

// Check2 and Check3 ticked, Check5 greyed: each state is read once, the
// result and the tag only for ticked rows, and each sum is written at once.
TEST(CalculateGroupTotal, FollowsTheReadAddWriteSequence)
{
    FakeGroupView view(ATTR);
    view.states[1] = CheckState::Ticked;
    view.states[2] = CheckState::Ticked;
    view.states[4] = CheckState::Greyed;
    CalculateGroupTotal(ATTR, view);
    // The running total lives in the result box between rows: row 1 reads back "0", adds 2 and
    // writes "2"; row 2 reads that "2", adds 4 and writes "6". Greyed row 4 costs one state call
    // and nothing more.
    const std::vector<std::string> expected{
        "set 0",   "state 0", "state 1", "result",  "tag 1",   "set 2",
        "state 2", "result",  "tag 2",   "set 6",   "state 3", "state 4",
        "state 5", "state 6", "state 7", "state 8", "state 9",
    };
    EXPECT_EQ(view.calls, expected);
}

// The text that the result box holds before the calculation starts.
struct StaleCase {
    const char* name;
    const char* stale;
};

void PrintTo(const StaleCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReplacesWhateverTheBoxHeld : public ::testing::TestWithParam<StaleCase> {};

TEST_P(ReplacesWhateverTheBoxHeld, WithoutReadingIt)
{
    FakeGroupView view(BHVR);
    view.result = GetParam().stale;
    // Row 0 of BHVR is Check15, whose tag is 32.
    view.states[0] = CheckState::Ticked;
    CalculateGroupTotal(BHVR, view);
    EXPECT_EQ(view.result, "32");
    // Calling front() on an empty vector is undefined, so an empty log has to end the test here.
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.front(), "set 0");
}

// Each text would show if it were used as a starting total: "1023" would lead to 1055 and "-32768"
// to -32736, while the letters, the empty text and the out-of-range number would be refused with a
// ConversionError.
INSTANTIATE_TEST_SUITE_P(CalculateGroupTotal, ReplacesWhateverTheBoxHeld,
                         ::testing::Values(StaleCase{"a larger total", "1023"},
                                           StaleCase{"letters", "junk"}, StaleCase{"nothing", ""},
                                           StaleCase{"the lowest total", "-32768"},
                                           StaleCase{"out of range", "99999999"}),
                         testing::ByRowName());

TEST(CalculateGroupTotal, PressingTwiceGivesTheSameTotal)
{
    FakeGroupView view(ATTR);
    view.states[0] = CheckState::Ticked;
    view.states[9] = CheckState::Ticked;
    CalculateGroupTotal(ATTR, view);
    const std::string first = view.result;
    // Runs on the same view, whose box now holds "513". The opening write of "0" is what keeps
    // this from giving 1026.
    CalculateGroupTotal(ATTR, view);
    EXPECT_EQ(first, "513");
    EXPECT_EQ(view.result, first);
}

// Row tags that the real tables cannot produce, to reach the error paths.
constexpr std::array<FlagDef, 3> OverflowRows{{
    {"CheckA", "Largest", "32767"},
    {"CheckB", "One more", "1"},
    {"CheckC", "Never reached", "2"},
}};
// TestGroup takes the rows as a span, which does not own them, so the array sits at namespace
// scope where it outlives the group.
constexpr FlagGroup OverflowGroup = testing::TestGroup(OverflowRows);

TEST(CalculateGroupTotal, OverflowStopsAndKeepsTheLastTotal)
{
    FakeGroupView view(OverflowGroup);
    view.states = {CheckState::Ticked, CheckState::Ticked, CheckState::Ticked};
    // Row 0 writes 0 + 32767. Row 1 then needs 32768, one past FlagTotalMax, so the addition
    // throws before a write and before the state of row 2 is read.
    EXPECT_THROW(CalculateGroupTotal(OverflowGroup, view), OverflowError);
    EXPECT_EQ(view.result, "32767");
    EXPECT_EQ(view.calls.back(), "tag 1") << "nothing may run after the failed addition";
}

TEST(CalculateGroupTotal, BadTagStopsAndKeepsTheLastTotal)
{
    FakeGroupView view(ATTR);
    view.states[0] = CheckState::Ticked;
    view.states[3] = CheckState::Ticked;
    view.states[6] = CheckState::Ticked;
    // Row 3 is Check4. By then row 0 has written "1", and ticked row 6 must not be reached.
    view.tags[3] = "eight";
    try {
        CalculateGroupTotal(ATTR, view);
        // FAIL records the failure and returns from the test, so the check after the try block
        // runs only when the expected error was caught.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.source(), "the tag of Check4");
        EXPECT_EQ(e.text(), "eight");
    }
    EXPECT_EQ(view.result, "1");
}

TEST(CalculateGroupTotal, ResultTextThatIsNoLongerANumberStops)
{
    FakeGroupView view(BHVR);
    view.states[2] = CheckState::Ticked;
    // Changes only what GetResultText returns. The written "0" stays in view.result, and the
    // trailing space alone is enough for the conversion to refuse the text.
    view.resultReadBack = "0 ";
    try {
        CalculateGroupTotal(BHVR, view);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.source(), "the text of Text2");
        EXPECT_EQ(e.text(), "0 ");
    }
    EXPECT_EQ(view.result, "0");
}

// With Check1 and Check3 ticked the calculation makes 16 view calls; a
// failure at any of them ends it there with the last written total shown.
TEST(CalculateGroupTotal, FailingControlAtEachStepKeepsTheLastTotal)
{
    // An undisturbed run supplies the call log that bounds the loop below. One opening write, ten
    // states and three more calls for each of the two ticked rows make 17 calls, so failing runs
    // from 0 to 16.
    FakeGroupView reference(ATTR);
    reference.states[0] = CheckState::Ticked;
    reference.states[2] = CheckState::Ticked;
    CalculateGroupTotal(ATTR, reference);
    ASSERT_EQ(reference.result, "5");

    for (std::size_t failing = 0; failing < reference.calls.size(); ++failing) {
        SCOPED_TRACE(reference.calls[failing]);
        // A fresh view each time, because failOnCall is an index into a log that must start empty.
        FakeGroupView view(ATTR);
        view.states = reference.states;
        view.failOnCall = failing;
        EXPECT_THROW(CalculateGroupTotal(ATTR, view), ControlError);
        // The fake logs a call before it throws, so the failing call is itself counted.
        EXPECT_EQ(view.calls.size(), failing + 1) << "the calculation went on after the failure";
        // SetResultText records the call before it stores the text, so a failing write leaves the
        // earlier total in place. When call 0 fails, that is the fake's initial "stale".
        const std::string expected = view.written.empty() ? "stale" : view.written.back();
        EXPECT_EQ(view.result, expected);
        // Only the first write may be missing: the box starts being "0" first.
        if (failing > 0) {
            EXPECT_FALSE(view.written.empty());
        }
    }
}

} // namespace
} // namespace flagwright
