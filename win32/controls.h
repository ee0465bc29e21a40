#pragma once

#include "core/calculation.h"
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

[[nodiscard]] constexpr int ControlId(std::size_t index) noexcept
{
    return FirstControlId + static_cast<int>(index);
}

// 0 for a name the window description does not have.
[[nodiscard]] constexpr int ControlId(std::string_view name) noexcept
{
    const std::size_t index = form::IndexOf(name);
    return index < form::Controls.size() ? ControlId(index) : 0;
}

// The description of the control with ID `id`; nullptr for an ID of no control.
[[nodiscard]] constexpr const form::ControlDef* ControlOf(int id) noexcept
{
    const int index = id - FirstControlId;
    return index >= 0 && index < static_cast<int>(form::Controls.size())
               ? &form::Controls.at(static_cast<std::size_t>(index))
               : nullptr;
}

// The window class of each kind of control, by form::KindIndex. The window
// builds its controls of these, the view checks each control it uses against
// them, and a test may name one that does not exist, to see the window fail
// to build.
using ControlClasses = std::array<const wchar_t*, form::ControlKindCount>;
inline constexpr ControlClasses StandardControlClasses{L"Static", L"Button", L"Edit", L"Button"};

[[nodiscard]] constexpr std::wstring_view StandardClassOf(form::ControlKind kind) noexcept
{
    return StandardControlClasses.at(form::KindIndex(kind));
}

namespace checks {

static_assert(ControlId("Check1") != 0 && ControlId("Check11") == 0);
static_assert(StandardClassOf(form::ControlKind::ResultBox) == L"Edit" &&
              StandardClassOf(form::ControlKind::FlagBox) == L"Button");
static_assert(ControlOf(ControlId("Check20"))->name == "Check20" && ControlOf(IDOK) == nullptr);

} // namespace checks

// The child of `window` that bears `name`, or nullptr.
[[nodiscard]] HWND FindControl(HWND window, std::string_view name) noexcept;

// The flag boxes' tags, each the value of its flag as text. They are owned
// here; each box's window property only points at its own, for as long as
// this lives or until Detach.
class FlagTags {
public:
    FlagTags() = default;
    ~FlagTags() { Detach(); }
    FlagTags(const FlagTags&) = delete;
    FlagTags& operator=(const FlagTags&) = delete;
    FlagTags(FlagTags&&) = delete;
    FlagTags& operator=(FlagTags&&) = delete;

    // Gives `box`, the control at `index` of the description, its tag.
    void Attach(HWND box, std::size_t index, std::string_view tag);
    // A new text for a tag already attached.
    void Set(std::size_t index, std::string_view tag);
    // Takes every property off its box, as a window must before it is gone.
    void Detach() noexcept;

private:
    struct Tag {
        std::string text;
        HWND box = nullptr;
    };
    std::array<Tag, form::Controls.size()> tags_;
};

// A check box's state in the calculation's terms; ControlError, naming the
// box `name`, for a state that is none of clear, ticked and greyed.
[[nodiscard]] CheckState ButtonCheckState(HWND box, std::string_view name);
void SetButtonCheckState(HWND box, CheckState state) noexcept;

// The tag that `box`, the flag box `name`, carries. Throws ControlError for
// a box that carries none.
[[nodiscard]] std::string FlagTag(HWND box, std::string_view name);

} // namespace flagwright::win32
