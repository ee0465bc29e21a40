#pragma once

#include "core/calculation.h"

#include <array>
#include <string_view>

// What every front-end's tests expect of the window, written once: which
// boxes a user ticks and the total that the group's button must then show,
// what a click does to a box in each state, and where Tab goes. These are
// the expectations, written out by hand, not derived from the code that they
// check.
namespace flagwright::form::cases {

struct TickCase {
    std::string_view name; // says the case, for a test's row name
    std::string_view group;
    std::array<std::string_view, 10> ticked{}; // up to the first empty name
    std::string_view total;
};

inline constexpr std::array<TickCase, 10> Totals{{
    {"ATTR none", "ATTR", {}, "0"},
    {"ATTR all",
     "ATTR",
     {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
      "Check10"},
     "1023"},
    {"ATTR Check10", "ATTR", {"Check10"}, "512"},
    {"ATTR Check2 Check3", "ATTR", {"Check2", "Check3"}, "6"},
    {"ATTR Check1 Check7 Check9", "ATTR", {"Check1", "Check7", "Check9"}, "321"},
    {"BHVR none", "BHVR", {}, "0"},
    {"BHVR all", "BHVR", {"Check15", "Check16", "Check17", "Check18", "Check19", "Check20"}, "63"},
    {"BHVR Check15", "BHVR", {"Check15"}, "32"},
    {"BHVR Check20", "BHVR", {"Check20"}, "1"},
    {"BHVR Check17 Check19", "BHVR", {"Check17", "Check19"}, "10"},
}};

struct ToggleCase {
    std::string_view name;
    CheckState before;
    CheckState after;
};

// A click or Space on a flag box; nobody leaves a box greyed.
inline constexpr std::array<ToggleCase, 3> Toggles{{
    {"clear", CheckState::Clear, CheckState::Ticked},
    {"ticked", CheckState::Ticked, CheckState::Clear},
    {"greyed", CheckState::Greyed, CheckState::Ticked},
}};

// Tab from the first goes to the second, and so on; from the last, back to
// the first. Shift+Tab walks it the other way.
inline constexpr std::array<std::string_view, 20> TabCycle{
    "Check1",  "Check2",  "Check3",  "Check4",  "Check5",   "Check6",  "Check7",
    "Check8",  "Check9",  "Check10", "Text1",   "Command1", "Check15", "Check16",
    "Check17", "Check18", "Check19", "Check20", "Command2", "Text2",
};

} // namespace flagwright::form::cases
