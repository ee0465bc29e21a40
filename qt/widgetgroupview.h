#pragma once

#include "core/calculation.h"

class QLineEdit;
class QWidget;

namespace flagwright {

class FlagBox;

// GroupView over one group's widgets in the window. Controls are looked up
// by the names the flag table gives them each time they are used, so a
// missing or wrong control is reported rather than assumed.
class WidgetGroupView final : public GroupView {
public:
    WidgetGroupView(QWidget& window, const FlagGroup& group);

    void SetResultText(std::string_view text) override;
    std::string GetResultText() override;
    CheckState GetState(std::size_t row) override;
    std::string GetTag(std::size_t row) override;

private:
    [[nodiscard]] QLineEdit& resultBox() const;
    [[nodiscard]] FlagBox& flagBox(std::size_t row) const;

    QWidget& window_;
    const FlagGroup& group_;
};

} // namespace flagwright
