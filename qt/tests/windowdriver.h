#pragma once

#include "core/flagtables.h"
#include "form/cases.h"
#include "qt/flagbox.h"
#include "qt/qtstring.h"

#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <string_view>

namespace flagwright::testing {

// Clicks where a user aims: on the box itself, not somewhere in its row.
inline void ClickIndicator(FlagBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

inline QStringList RowNames(const FlagGroup& group)
{
    QStringList names;
    for (const FlagDef& row : group.rows) {
        names << ToQString(row.controlName);
    }
    return names;
}

// The controls that Tab visits, in order, as every front-end's tests expect.
inline QStringList KeyboardOrder()
{
    QStringList order;
    for (const std::string_view name : form::cases::TabCycle) {
        order << ToQString(name);
    }
    return order;
}

} // namespace flagwright::testing
