#include "web/domgroupview.h"

#include "core/errors.h"
#include "web/dom.h"

namespace flagwright::web {

std::string_view DomGroupView::boxOf(std::size_t row) const
{
    if (row >= group_.rows.size()) {
        throw ControlError::NoSuchRow(group_.name, row);
    }
    return group_.rows[row].controlName;
}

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
    return ReadBoxState(boxOf(row));
}

std::string DomGroupView::GetTag(std::size_t row)
{
    return ReadBoxTag(boxOf(row));
}

} // namespace flagwright::web
