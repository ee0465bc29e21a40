#pragma once

#include "core/calculation.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace flagwright::web {

// GroupView over the page's controls for one group: its result box is the
// text input named after the group's result box, a row's flag box the check
// box named after the row. Every call goes to the page; nothing is kept.
class DomGroupView final : public GroupView {
public:
    explicit DomGroupView(const FlagGroup& group) : group_(group) {}

    void SetResultText(std::string_view text) override;
    [[nodiscard]] std::string GetResultText() override;
    [[nodiscard]] CheckState GetState(std::size_t row) override;
    [[nodiscard]] std::string GetTag(std::size_t row) override;

private:
    const FlagGroup& group_;
};

} // namespace flagwright::web
