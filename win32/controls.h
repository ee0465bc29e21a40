#pragma once

#include "core/flagtables.h"
#include "form/formdescription.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace flagwright::win32 {

// A control's ID is its place in the window description, so that the name a
// control bears and its ID are one fact. IDs start above IDOK and IDCANCEL,
// which the dialog manager sends for Enter and Escape.
inline constexpr int FirstControlId = 100;

// 0 for a name the window description does not place.
[[nodiscard]] constexpr int ControlId(std::string_view name) noexcept
{
    const std::size_t index = form::IndexOf(name);
    return index < form::Controls.size() ? FirstControlId + static_cast<int>(index) : 0;
}

// The name of the control with ID `id`; empty for an ID of no control.
[[nodiscard]] constexpr std::string_view ControlName(int id) noexcept
{
    const int index = id - FirstControlId;
    return index >= 0 && index < static_cast<int>(form::Controls.size())
               ? form::Controls.at(static_cast<std::size_t>(index)).control
               : std::string_view();
}

// The order the controls are created in, which is their z-order. The dialog
// manager walks Tab stops in z-order, and Windows' accessibility names an
// edit control after the static label just before it; so the controls come
// in keyboard order, with each heading right before its result box.
[[nodiscard]] constexpr std::array<std::string_view, form::Controls.size()> CreationOrder()
{
    std::array<std::string_view, form::Controls.size()> order{};
    std::size_t next = 0;
    const auto isHeading = [](std::string_view name) {
        for (const FlagGroup* group : AllGroups) {
            if (group->heading.name == name) {
                return true;
            }
        }
        return false;
    };
    int lowest = -1;
    for (std::size_t step = 0; step < form::Controls.size(); ++step) {
        const form::Placement* following = nullptr;
        for (const form::Placement& p : form::Controls) {
            if (p.focusOrder > lowest &&
                (following == nullptr || p.focusOrder < following->focusOrder)) {
                following = &p;
            }
        }
        if (following == nullptr) {
            break;
        }
        lowest = following->focusOrder;
        if (isHeading(following->control)) {
            continue;
        }
        for (const FlagGroup* group : AllGroups) {
            if (group->resultName == following->control) {
                order.at(next++) = group->heading.name;
            }
        }
        order.at(next++) = following->control;
    }
    return order;
}

namespace checks {

constexpr bool CreatesEveryControlOnce()
{
    const auto order = CreationOrder();
    for (const form::Placement& p : form::Controls) {
        int seen = 0;
        for (std::string_view name : order) {
            seen += name == p.control ? 1 : 0;
        }
        if (seen != 1) {
            return false;
        }
    }
    return true;
}

static_assert(CreatesEveryControlOnce());
static_assert(ControlId("Check1") != 0 && ControlId("Check11") == 0);
static_assert(ControlName(ControlId("Check20")) == "Check20" && ControlName(IDOK).empty());

} // namespace checks

// The child of `window` that bears `name`, or nullptr.
[[nodiscard]] HWND FindControl(HWND window, std::string_view name) noexcept;

// A flag box carries its value as text, as a window property of its own that
// lives as long as the box.
void SetFlagTag(HWND box, std::string_view tag);
// Throws ControlError for a box that carries no tag.
[[nodiscard]] std::string FlagTag(HWND box, std::string_view name);
void ReleaseFlagTag(HWND box) noexcept;

} // namespace flagwright::win32
