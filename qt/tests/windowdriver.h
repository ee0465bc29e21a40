#pragma once

#include "core/flagtables.h"
#include "qt/flagbox.h"
#include "qt/qtstring.h"

#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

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

// The controls that Tab visits, in order: the ATTR boxes, its result and its
// button, then the BHVR boxes in their calculation order (up the screen), its
// button and its result.
inline QStringList KeyboardOrder()
{
    return RowNames(ATTR) << ToQString(ATTR.resultName) << ToQString(ATTR.button.name)
                          << RowNames(BHVR) << ToQString(BHVR.button.name)
                          << ToQString(BHVR.resultName);
}

} // namespace flagwright::testing
