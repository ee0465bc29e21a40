/*
 * Finds the window's controls by name and reads or sets what a flag box holds: its check state and
 * its tag. A tag travels by address: Attach hangs a pointer to FlagTags' own string on the box as
 * a window property, and FlagTag follows that pointer given only the box. The strings must
 * therefore stay in place until Detach has taken the properties off.
 */
#include "win32/controls.h"

#include "core/errors.h"
#include "win32/win32error.h"

namespace flagwright::win32 {

namespace {

constexpr const wchar_t* TagProperty = L"Flagwright.Tag";

} // namespace

HWND FindControl(HWND window, std::string_view name) noexcept
{
    const int id = ControlId(name);
    return id == 0 ? nullptr : GetDlgItem(window, id);
}

void FlagTags::Attach(HWND box, std::size_t index, std::string_view tag)
{
    Tag& entry = tags_.at(index);
    entry.text = tag;
    if (SetPropW(box, TagProperty, &entry.text) == FALSE) {
        ThrowLastError("give a flag box its tag");
    }
    // Set only after the property is, so Detach touches just the boxes that were given one.
    entry.box = box;
}

void FlagTags::Set(std::size_t index, std::string_view tag)
{
    // The property points at this string object, so the next FlagTag reads the new text without a
    // call to the window.
    tags_.at(index).text = tag;
}

void FlagTags::Detach() noexcept
{
    for (Tag& entry : tags_) {
        if (entry.box != nullptr) {
            RemovePropW(entry.box, TagProperty);
            entry.box = nullptr;
        }
    }
}

CheckState ButtonCheckState(HWND box, std::string_view name)
{
    switch (SendMessageW(box, BM_GETCHECK, 0, 0)) {
    case BST_UNCHECKED:
        return CheckState::Clear;
    case BST_CHECKED:
        return CheckState::Ticked;
    case BST_INDETERMINATE:
        return CheckState::Greyed;
    default:
        throw ControlError("The flag box " + std::string(name) +
                           " reports a state that is none of clear, ticked and greyed.");
    }
}

void SetButtonCheckState(HWND box, CheckState state) noexcept
{
    WPARAM check = BST_UNCHECKED;
    if (state == CheckState::Ticked) {
        check = BST_CHECKED;
    } else if (state == CheckState::Greyed) {
        check = BST_INDETERMINATE;
    }
    SendMessageW(box, BM_SETCHECK, check, 0);
}

std::string FlagTag(HWND box, std::string_view name)
{
    const auto* tag = static_cast<const std::string*>(GetPropW(box, TagProperty));
    if (tag == nullptr) {
        throw ControlError("The flag box " + std::string(name) + " carries no tag.");
    }
    // A copy, so the caller's text outlasts a later Set or Detach.
    return *tag;
}

} // namespace flagwright::win32
