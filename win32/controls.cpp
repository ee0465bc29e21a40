#include "win32/controls.h"

#include "core/errors.h"
#include "win32/win32error.h"

#include <memory>

namespace flagwright::win32 {

namespace {

constexpr const wchar_t* TagProperty = L"Flagwright.Tag";

} // namespace

HWND FindControl(HWND window, std::string_view name) noexcept
{
    const int id = ControlId(name);
    return id == 0 ? nullptr : GetDlgItem(window, id);
}

void SetFlagTag(HWND box, std::string_view tag)
{
    auto text = std::make_unique<std::string>(tag);
    ReleaseFlagTag(box);
    if (SetPropW(box, TagProperty, text.get()) == FALSE) {
        throw Win32Error("give a flag box its tag");
    }
    static_cast<void>(text.release()); // owned by the box until ReleaseFlagTag
}

std::string FlagTag(HWND box, std::string_view name)
{
    const auto* tag = static_cast<const std::string*>(GetPropW(box, TagProperty));
    if (tag == nullptr) {
        throw ControlError("The flag box " + std::string(name) + " carries no tag.");
    }
    return *tag;
}

void ReleaseFlagTag(HWND box) noexcept
{
    delete static_cast<std::string*>(RemovePropW(box, TagProperty));
}

} // namespace flagwright::win32
