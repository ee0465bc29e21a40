#pragma once

#include "core/flagtotal.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace flagwright {

// One flag: the check box that shows it, its caption, and its value written
// as the decimal text that the box carries as its tag. The value is read
// from the tag, so the two can never disagree.
struct FlagDef {
    std::string_view controlName;
    std::string_view caption;
    std::string_view tag;

    [[nodiscard]] constexpr FlagTotal value() const noexcept { return ParseFlagTotal(tag).value; }
};

struct Control {
    std::string_view name;
    std::string_view caption;
};

struct FlagGroup {
    std::string_view name;
    Control heading;
    std::string_view resultName;
    Control button;
    std::span<const FlagDef> rows; // in calculation order
};

namespace tables {

inline constexpr std::array<FlagDef, 10> AttrRows{{
    {"Check1", "Can be carried by agents", "1"},
    {"Check2", "Can be carried by the hand", "2"},
    {"Check3", "Can be activated by the hand", "4"},
    {"Check4", "Vehicle: Pick up objects dropped over", "8"},
    {"Check5", "Invisible to creatures", "16"},
    {"Check6", "Float relative to the window", "32"},
    {"Check7", "Can be affected by rooms and collisions", "64"},
    {"Check8", "Can be affected by physics", "128"},
    {"Check9", "Won't show up on remote cameras", "256"},
    {"Check10", "Vehicle: Contents can be seen by creatures", "512"},
}};

// Walked from the largest value down; on screen the smallest is at the top,
// so the calculation visits these boxes from the bottom up.
inline constexpr std::array<FlagDef, 6> BhvrRows{{
    {"Check15", "Rizudezov can pick it up", "32"},
    {"Check16", "Rizudezov can eat it", "16"},
    {"Check17", "Rizudezov can hit it", "8"},
    {"Check18", "Rizudezov can deactivate it", "4"},
    {"Check19", "Rizudezov can activate 2 it", "2"},
    {"Check20", "Rizudezov can activate 1 it", "1"},
}};

} // namespace tables

inline constexpr FlagGroup ATTR{
    .name = "ATTR",
    .heading = {"Label1", "ATTR (attributes)"},
    .resultName = "Text1",
    .button = {"Command1", "Calculate ATTR"},
    .rows = tables::AttrRows,
};

inline constexpr FlagGroup BHVR{
    .name = "BHVR",
    .heading = {"Label2", "BHVR (behavior)"},
    .resultName = "Text2",
    .button = {"Command2", "Calculate BHVR"},
    .rows = tables::BhvrRows,
};

inline constexpr std::array<const FlagGroup*, 2> AllGroups{&ATTR, &BHVR};

namespace checks {

constexpr bool TagsAreCanonical(const FlagGroup& group)
{
    for (const FlagDef& row : group.rows) {
        if (!ParseFlagTotal(row.tag).ok || row.value() <= 0) {
            return false;
        }
    }
    return true;
}

constexpr bool IsPowerOfTwo(FlagTotal v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// Distinct powers of two with none missing from 1 up to the largest: the
// bits of the total are then exactly the ticked rows.
constexpr bool ValuesAreDistinctBitsWithoutGaps(const FlagGroup& group)
{
    int bits = 0;
    int largest = 0;
    for (const FlagDef& row : group.rows) {
        const FlagTotal v = row.value();
        if (!IsPowerOfTwo(v) || (bits & v) != 0) {
            return false;
        }
        bits |= v;
        largest = v > largest ? v : largest;
    }
    return bits == 2 * largest - 1;
}

constexpr int Total(const FlagGroup& group)
{
    int sum = 0;
    for (const FlagDef& row : group.rows) {
        sum += row.value();
    }
    return sum;
}

constexpr bool Ascending(const FlagGroup& group)
{
    for (std::size_t i = 1; i < group.rows.size(); ++i) {
        if (group.rows[i - 1].value() >= group.rows[i].value()) {
            return false;
        }
    }
    return true;
}

constexpr bool Descending(const FlagGroup& group)
{
    for (std::size_t i = 1; i < group.rows.size(); ++i) {
        if (group.rows[i - 1].value() <= group.rows[i].value()) {
            return false;
        }
    }
    return true;
}

// The window finds a row's box by its name, so no name may serve twice.
constexpr bool ControlNamesAreUnique()
{
    std::array<std::string_view, 32> names{};
    std::size_t count = 0;
    for (const FlagGroup* group : AllGroups) {
        names.at(count++) = group->heading.name;
        names.at(count++) = group->resultName;
        names.at(count++) = group->button.name;
        for (const FlagDef& row : group->rows) {
            names.at(count++) = row.controlName;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (names.at(i) == names.at(j)) {
                return false;
            }
        }
    }
    return true;
}

static_assert(TagsAreCanonical(ATTR) && TagsAreCanonical(BHVR));
static_assert(ValuesAreDistinctBitsWithoutGaps(ATTR) && ValuesAreDistinctBitsWithoutGaps(BHVR));
static_assert(Total(ATTR) == 1023 && Total(BHVR) == 63);
static_assert(Ascending(ATTR), "the ATTR boxes are walked in ascending value");
static_assert(Descending(BHVR), "the BHVR boxes are walked in descending value");
static_assert(ControlNamesAreUnique());

} // namespace checks

} // namespace flagwright
