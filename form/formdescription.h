#pragma once

#include "core/flagtables.h"

#include <array>
#include <cstddef>
#include <string_view>

// The main window as data: where each control stands and where it comes in
// the keyboard order. What a control says (captions, tags) comes from the
// flag tables; this file only places the controls by name.
namespace flagwright::form {

// Positions are in twips, 1/1440 inch; 15 of them make one pixel at 96 dots
// per inch. Qt lays out in such device-independent pixels and scales them
// itself; on Windows the window converts at its own DPI.
using Twips = int;
inline constexpr Twips TwipsPerInch = 1440;
inline constexpr int StandardDotsPerInch = 96;
inline constexpr Twips TwipsPerPixel = TwipsPerInch / StandardDotsPerInch;

// Rounded to the nearest pixel, for DPIs at which a twip value is no whole
// number of pixels (144, say).
[[nodiscard]] constexpr int ToPixelsAt(Twips twips, int dotsPerInch) noexcept
{
    return (twips * dotsPerInch + TwipsPerInch / 2) / TwipsPerInch;
}

[[nodiscard]] constexpr int ToPixels(Twips twips) noexcept
{
    return ToPixelsAt(twips, StandardDotsPerInch);
}

inline constexpr std::string_view WindowName = "Form1";
inline constexpr std::string_view WindowCaption = "Flagwright";
inline constexpr Twips ClientWidth = 4125;
inline constexpr Twips ClientHeight = 5655;

struct Placement {
    std::string_view control;
    Twips left;
    Twips top;
    Twips width;
    Twips height;
    int focusOrder; // labels have one too, but take no focus
};

inline constexpr std::array<Placement, 22> Controls{{
    {"Label1", 120, 120, 3615, 255, 0},     {"Text1", 2760, 120, 1215, 285, 11},
    {"Check1", 120, 360, 3735, 255, 1},     {"Check2", 120, 600, 3855, 255, 2},
    {"Check3", 120, 840, 3855, 255, 3},     {"Check4", 120, 1080, 3735, 255, 4},
    {"Check5", 120, 1320, 3375, 255, 5},    {"Check6", 120, 1560, 3015, 255, 6},
    {"Check7", 120, 1800, 3135, 255, 7},    {"Check8", 120, 2040, 3255, 255, 8},
    {"Check9", 120, 2280, 2775, 255, 9},    {"Check10", 120, 2520, 3615, 255, 10},
    {"Command1", 120, 2880, 3855, 375, 12}, {"Label2", 120, 3360, 3615, 255, 19},
    {"Text2", 2760, 3360, 1215, 285, 21},   {"Check20", 120, 3600, 3735, 255, 18},
    {"Check19", 120, 3840, 3855, 255, 17},  {"Check18", 120, 4080, 3855, 255, 16},
    {"Check17", 120, 4320, 3735, 255, 15},  {"Check16", 120, 4560, 3375, 255, 14},
    {"Check15", 120, 4800, 3015, 255, 13},  {"Command2", 120, 5160, 3855, 375, 20},
}};

// Controls.size() for a name the window does not have. An index rather than a
// pointer, so that the checks below can use it: GCC's sanitizers make address
// comparisons non-constant.
[[nodiscard]] constexpr std::size_t IndexOf(std::string_view control) noexcept
{
    std::size_t i = 0;
    while (i < Controls.size() && Controls.at(i).control != control) {
        ++i;
    }
    return i;
}

// nullptr for a name the window does not have.
[[nodiscard]] constexpr const Placement* Find(std::string_view control) noexcept
{
    const std::size_t i = IndexOf(control);
    return i < Controls.size() ? &Controls.at(i) : nullptr;
}

namespace checks {

constexpr bool OnWholePixels()
{
    for (const Placement& p : Controls) {
        for (const Twips t : {p.left, p.top, p.width, p.height}) {
            if (t % TwipsPerPixel != 0) {
                return false;
            }
        }
    }
    return ClientWidth % TwipsPerPixel == 0 && ClientHeight % TwipsPerPixel == 0;
}

constexpr bool InsideClientArea()
{
    for (const Placement& p : Controls) {
        if (p.left < 0 || p.top < 0 || p.left + p.width > ClientWidth ||
            p.top + p.height > ClientHeight) {
            return false;
        }
    }
    return true;
}

// Every control of the flag tables is placed, and nothing else is.
constexpr bool PlacesExactlyTheTablesControls()
{
    std::size_t named = 0;
    const auto placed = [&named](std::string_view name) {
        ++named;
        return IndexOf(name) < Controls.size();
    };
    for (const FlagGroup* group : AllGroups) {
        if (!placed(group->heading.name) || !placed(group->resultName) ||
            !placed(group->button.name)) {
            return false;
        }
        for (const FlagDef& row : group->rows) {
            if (!placed(row.controlName)) {
                return false;
            }
        }
    }
    return named == Controls.size();
}

constexpr bool FocusOrdersAreDistinct()
{
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        for (std::size_t j = i + 1; j < Controls.size(); ++j) {
            if (Controls.at(i).focusOrder == Controls.at(j).focusOrder) {
                return false;
            }
        }
    }
    return true;
}

static_assert(OnWholePixels());
static_assert(InsideClientArea());
static_assert(PlacesExactlyTheTablesControls());
static_assert(FocusOrdersAreDistinct());

} // namespace checks

} // namespace flagwright::form
