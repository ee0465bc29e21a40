#include "core/calculation.h"

#include <string>

namespace flagwright {

void CalculateGroupTotal(const FlagGroup& group, GroupView& view)
{
    view.SetResultText(FlagTotalToText(0));
    const std::string resultSource = "the text of " + std::string(group.resultName);
    for (std::size_t row = 0; row < group.rows.size(); ++row) {
        if (view.GetState(row) != CheckState::Ticked) {
            continue;
        }
        // The texts are owned by this iteration and released with it, also
        // when a conversion or the addition throws.
        const std::string result = view.GetResultText();
        const std::string tag = view.GetTag(row);
        const FlagTotal value =
            ToFlagTotal(tag, "the tag of " + std::string(group.rows[row].controlName));
        const FlagTotal total = ToFlagTotal(result, resultSource);
        view.SetResultText(FlagTotalToText(AddFlagTotals(total, value)));
    }
}

} // namespace flagwright
