#pragma once

// Flagwright turns ticked check boxes into two flag words, ATTR and BHVR.
//
// core/ holds everything that decides a number: the two constant flag
// tables (flagtables.h), the 16-bit total with its strict conversions and
// checked addition (flagtotal.h), and CalculateGroupTotal below. It knows no
// toolkit: it reaches the window only through GroupView, four operations on
// one group's controls.
//
// form/ describes the window without a toolkit: where each control stands,
// in twips, and its place in the keyboard order, plus the guard that keeps
// an error inside a click handler. Two front-ends build that window over
// this core, each the only folder that knows its toolkit and each with its
// own main: qt/ on Qt 6 Widgets (Linux), win32/ on the Win32 API (Windows).
// Each implements GroupView over its real controls and runs
// CalculateGroupTotal when a group's button is pressed.
//
// The running total lives in the result box, not in a variable: each counted
// row reads the box back, adds its tag and writes the sum. An error (a text
// that is not a number, an overflow, a control that fails) ends the
// calculation and leaves the box with the last total written.

#include "core/flagtables.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace flagwright {

// The values a check box reports; only Ticked counts.
enum class CheckState : int {
    Clear = 0,
    Ticked = 1,
    Greyed = 2,
};

// One group's controls, as the calculation sees them. Rows are numbered in
// calculation order. Any operation may throw (ControlError, typically).
class GroupView {
public:
    GroupView() = default;
    GroupView(const GroupView&) = delete;
    GroupView& operator=(const GroupView&) = delete;
    GroupView(GroupView&&) = delete;
    GroupView& operator=(GroupView&&) = delete;
    virtual ~GroupView() = default;

    virtual void SetResultText(std::string_view text) = 0;
    [[nodiscard]] virtual std::string GetResultText() = 0;
    [[nodiscard]] virtual CheckState GetState(std::size_t row) = 0;
    [[nodiscard]] virtual std::string GetTag(std::size_t row) = 0;
};

// Writes "0", then for each ticked row adds its tag to the text read back from
// the result box and writes the sum. Throws ConversionError, OverflowError or
// whatever the view throws; the box keeps the last total written.
void CalculateGroupTotal(const FlagGroup& group, GroupView& view);

} // namespace flagwright
