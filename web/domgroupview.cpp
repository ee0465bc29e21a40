/*
 * Carries a calculation's reads and writes to the page through web/dom.h, with FlagBoxOf turning a
 * row into its check box's id. A ControlError from there passes to the caller.
 */
#include "web/domgroupview.h"

#include "form/flagbox.h"
#include "web/dom.h"

namespace flagwright::web {

void DomGroupView::SetResultText(std::string_view text)
{
    WriteResultText(group_.resultName, text);
}

std::string DomGroupView::GetResultText()
{
    return ReadResultText(group_.resultName);
}

CheckState DomGroupView::GetState(std::size_t row)
{
    return ReadBoxState(form::FlagBoxOf(group_, row));
}

std::string DomGroupView::GetTag(std::size_t row)
{
    return ReadBoxTag(form::FlagBoxOf(group_, row));
}

} // namespace flagwright::web
