#pragma once

#include "core/calculation.h"

#include <string>
#include <string_view>
#include <utility>

namespace flagwright::form {

// What a screen reader is told after a press: the group's word and the total
// as its box shows it, "ATTR 6".
[[nodiscard]] inline std::string Announcement(const FlagGroup& group, std::string_view total)
{
    std::string text(group.name);
    text += ' ';
    text += total;
    return text;
}

// A press of a group's button: the calculation, then one announcement of the
// total it left in the box. A failed calculation throws before anything is
// announced; its error message speaks for it instead.
template <typename Announce>
void Press(const FlagGroup& group, GroupView& view, Announce&& announce)
{
    CalculateGroupTotal(group, view);
    std::forward<Announce>(announce)(Announcement(group, view.GetResultText()));
}

} // namespace flagwright::form
