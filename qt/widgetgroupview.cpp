/*
 * Lets a group's calculation work on real widgets. Each override finds its control through
 * FindControl, then reads or sets it, converting between Qt's strings and UTF-8 where text is
 * involved.
 */
#include "qt/widgetgroupview.h"

#include "form/flagbox.h"
#include "qt/flagbox.h"
#include "qt/qtstring.h"

#include <QLineEdit>
#include <QWidget>

namespace flagwright {

namespace {

template <typename Widget> Widget& FindControl(QWidget& window, std::string_view name)
{
    // Only direct children of the window match, and only those of type Widget, so a nested control
    // or one of another class counts as missing.
    auto* widget = window.findChild<Widget*>(ToQString(name), Qt::FindDirectChildrenOnly);
    if (widget == nullptr) {
        throw ControlError::NoSuchControl(name);
    }
    return *widget;
}

} // namespace

// Both arguments are kept as references and must outlive the view.
WidgetGroupView::WidgetGroupView(QWidget& window, const FlagGroup& group)
    : window_(window), group_(group)
{
}

QLineEdit& WidgetGroupView::resultBox() const
{
    return FindControl<QLineEdit>(window_, group_.resultName);
}

FlagBox& WidgetGroupView::flagBox(std::size_t row) const
{
    return FindControl<FlagBox>(window_, form::FlagBoxOf(group_, row));
}

void WidgetGroupView::SetResultText(std::string_view text)
{
    resultBox().setText(ToQString(text));
}

std::string WidgetGroupView::GetResultText()
{
    return resultBox().text().toStdString();
}

CheckState WidgetGroupView::GetState(std::size_t row)
{
    return flagBox(row).state();
}

std::string WidgetGroupView::GetTag(std::size_t row)
{
    return flagBox(row).tag().toStdString();
}

} // namespace flagwright
