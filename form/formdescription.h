#pragma once

#include "core/calculation.h"
#include "core/flagtables.h"
#include "core/flagtotal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

// The main window as data, whole: every control's name, kind, group and
// row, the text it starts with, where it stands and where it comes in the
// keyboard order. What a control says (captions, tags) comes from the flag
// tables; the only thing written here is where each control goes. A
// front-end builds its window by one walk over Controls and keeps for itself
// only what is its toolkit's.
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

// What a result box shows before its group's first calculation.
inline constexpr std::string_view InitialTotalText = "0";
static_assert(ParseFlagTotal(InitialTotalText).ok && ParseFlagTotal(InitialTotalText).value == 0);

enum class ControlKind { Heading, FlagBox, ResultBox, Button };
inline constexpr std::size_t ControlKindCount = 4;

[[nodiscard]] constexpr std::size_t KindIndex(ControlKind kind) noexcept
{
    return static_cast<std::size_t>(kind);
}

// A kind's name where one is written out: the page tests' data and the
// names of test cases.
[[nodiscard]] constexpr std::string_view KindName(ControlKind kind) noexcept
{
    switch (kind) {
    case ControlKind::Heading:
        return "heading";
    case ControlKind::FlagBox:
        return "flagbox";
    case ControlKind::ResultBox:
        return "resultbox";
    case ControlKind::Button:
        return "button";
    }
    return "";
}

// A heading only names its result box; everything else is reached by Tab.
[[nodiscard]] constexpr bool TakesFocus(ControlKind kind) noexcept
{
    return kind != ControlKind::Heading;
}

// What a click, or Space, does to a flag box: clear and ticked swap, and a
// greyed box becomes ticked, so that the user never leaves one greyed.
[[nodiscard]] constexpr CheckState AfterClick(CheckState state) noexcept
{
    return state == CheckState::Ticked ? CheckState::Clear : CheckState::Ticked;
}

// Index into Controls for "no control".
inline constexpr std::size_t NoControl = static_cast<std::size_t>(-1);

struct ControlDef {
    std::string_view name;
    ControlKind kind = ControlKind::Heading;
    const FlagGroup* group = nullptr;
    std::size_t row = 0;           // a flag box's row in its group's calculation order
    std::string_view text;         // caption, or a result box's first total
    std::string_view tag;          // a flag box's value as text; empty for the rest
    std::size_t label = NoControl; // a result box: the heading that names it
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    int focusOrder = 0; // headings have one too, but take no focus
};

namespace detail {

struct Placement {
    std::string_view name;
    Twips left;
    Twips top;
    Twips width;
    Twips height;
    int focusOrder;
};

// The one place a control's position is written. Listed top to bottom as
// drawn, each heading before its result box, which shares its row and so
// must stand above it.
inline constexpr std::array<Placement, 22> Layout{{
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

[[nodiscard]] constexpr std::size_t LayoutIndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < Layout.size(); ++i) {
        if (Layout.at(i).name == name) {
            return i;
        }
    }
    throw std::logic_error("the layout does not place a control of the flag tables");
}

// Joins each placed control with what the flag tables say of it. A name that
// no table knows stops the compilation here.
[[nodiscard]] constexpr ControlDef Describe(const Placement& p)
{
    ControlDef def{};
    def.name = p.name;
    def.left = p.left;
    def.top = p.top;
    def.width = p.width;
    def.height = p.height;
    def.focusOrder = p.focusOrder;
    for (const FlagGroup* group : AllGroups) {
        def.group = group;
        if (p.name == group->heading.name) {
            def.kind = ControlKind::Heading;
            def.text = group->heading.caption;
            return def;
        }
        if (p.name == group->resultName) {
            def.kind = ControlKind::ResultBox;
            def.text = InitialTotalText;
            def.label = LayoutIndexOf(group->heading.name);
            return def;
        }
        if (p.name == group->button.name) {
            def.kind = ControlKind::Button;
            def.text = group->button.caption;
            return def;
        }
        for (std::size_t row = 0; row < group->rows.size(); ++row) {
            if (p.name == group->rows[row].controlName) {
                def.kind = ControlKind::FlagBox;
                def.row = row;
                def.text = group->rows[row].caption;
                def.tag = group->rows[row].tag;
                return def;
            }
        }
    }
    throw std::logic_error("the layout places a control that no flag table has");
}

[[nodiscard]] constexpr std::array<ControlDef, Layout.size()> DescribeAll()
{
    std::array<ControlDef, Layout.size()> all{};
    std::transform(Layout.begin(), Layout.end(), all.begin(), Describe);
    return all;
}

} // namespace detail

// Every control of the window, top to bottom as drawn.
inline constexpr std::array<ControlDef, detail::Layout.size()> Controls = detail::DescribeAll();

// Controls.size() for a name the window does not have.
[[nodiscard]] constexpr std::size_t IndexOf(std::string_view name) noexcept
{
    std::size_t i = 0;
    while (i < Controls.size() && Controls.at(i).name != name) {
        ++i;
    }
    return i;
}

namespace detail {

[[nodiscard]] constexpr std::size_t CountFocusable()
{
    return static_cast<std::size_t>(std::count_if(
        Controls.begin(), Controls.end(), [](const ControlDef& c) { return TakesFocus(c.kind); }));
}

} // namespace detail

// The indices into Controls of the controls that Tab visits, in that order.
inline constexpr std::array<std::size_t, detail::CountFocusable()> KeyboardOrder = [] {
    std::array<std::size_t, detail::CountFocusable()> order{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        if (TakesFocus(Controls.at(i).kind)) {
            order.at(next++) = i;
        }
    }
    std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
        return Controls.at(a).focusOrder < Controls.at(b).focusOrder;
    });
    return order;
}();

namespace checks {

constexpr bool OnWholePixels()
{
    for (const ControlDef& c : Controls) {
        for (const Twips t : {c.left, c.top, c.width, c.height}) {
            if (t % TwipsPerPixel != 0) {
                return false;
            }
        }
    }
    return ClientWidth % TwipsPerPixel == 0 && ClientHeight % TwipsPerPixel == 0;
}

constexpr bool InsideClientArea()
{
    for (const ControlDef& c : Controls) {
        if (c.left < 0 || c.top < 0 || c.left + c.width > ClientWidth ||
            c.top + c.height > ClientHeight) {
            return false;
        }
    }
    return true;
}

// Every control of the flag tables is in the window exactly once, and nothing
// else is; every name there is one control.
constexpr bool HasEveryControlOnce()
{
    std::size_t named = 0;
    const auto once = [&named](std::string_view name) {
        ++named;
        return std::count_if(Controls.begin(), Controls.end(),
                             [name](const ControlDef& c) { return c.name == name; }) == 1;
    };
    for (const FlagGroup* group : AllGroups) {
        if (!once(group->heading.name) || !once(group->resultName) || !once(group->button.name)) {
            return false;
        }
        for (const FlagDef& row : group->rows) {
            if (!once(row.controlName)) {
                return false;
            }
        }
    }
    return named == Controls.size();
}

// Each control that takes the focus comes in the keyboard order once.
constexpr bool KeyboardOrderIsAPermutation()
{
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        const auto seen = std::count(KeyboardOrder.begin(), KeyboardOrder.end(), i);
        if (seen != (TakesFocus(Controls.at(i).kind) ? 1 : 0)) {
            return false;
        }
    }
    for (std::size_t i = 1; i < KeyboardOrder.size(); ++i) {
        if (Controls.at(KeyboardOrder.at(i - 1)).focusOrder >=
            Controls.at(KeyboardOrder.at(i)).focusOrder) {
            return false;
        }
    }
    return true;
}

// A result box is named by its own group's heading, which is drawn before it.
constexpr bool ResultBoxesAreNamedByTheirHeadings()
{
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        const ControlDef& c = Controls.at(i);
        if (c.kind != ControlKind::ResultBox) {
            continue;
        }
        if (c.label >= i || Controls.at(c.label).kind != ControlKind::Heading ||
            Controls.at(c.label).group != c.group ||
            Controls.at(c.label).name != c.group->heading.name) {
            return false;
        }
    }
    return true;
}

// A flag box carries its own row's tag and caption.
constexpr bool FlagBoxesCarryTheirRows()
{
    for (const ControlDef& c : Controls) {
        if (c.kind == ControlKind::FlagBox &&
            (c.row >= c.group->rows.size() || c.group->rows[c.row].controlName != c.name ||
             c.group->rows[c.row].tag != c.tag)) {
            return false;
        }
    }
    return true;
}

static_assert(OnWholePixels());
static_assert(InsideClientArea());
static_assert(HasEveryControlOnce());
static_assert(KeyboardOrderIsAPermutation());
static_assert(ResultBoxesAreNamedByTheirHeadings());
static_assert(FlagBoxesCarryTheirRows());
static_assert(AfterClick(CheckState::Clear) == CheckState::Ticked &&
              AfterClick(CheckState::Ticked) == CheckState::Clear &&
              AfterClick(CheckState::Greyed) == CheckState::Ticked);

} // namespace checks

} // namespace flagwright::form
