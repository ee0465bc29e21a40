#pragma once

#include "core/calculation.h"

#include <windows.h>

namespace flagwright::win32 {

// GroupView over one group's controls in the window. Controls are looked up
// by the names the flag table gives them each time they are used, so a
// missing or wrong control is reported rather than assumed.
class ControlGroupView final : public GroupView {
public:
    ControlGroupView(HWND window, const FlagGroup& group);

    void SetResultText(std::string_view text) override;
    std::string GetResultText() override;
    CheckState GetState(std::size_t row) override;
    std::string GetTag(std::size_t row) override;

private:
    [[nodiscard]] HWND resultBox() const;
    [[nodiscard]] HWND flagBox(std::size_t row) const;

    HWND window_;
    const FlagGroup& group_;
};

} // namespace flagwright::win32
