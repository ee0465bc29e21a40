/*
 * A tri-state check box whose clicks skip the greyed state, and which can offer its caption as a
 * tool tip when the layout cuts it short.
 */
#include "ui/flagbox.h"

#include <QStyle>
#include <QStyleOptionButton>

#include <utility>

namespace flagwright {

FlagBox::FlagBox(const QString& caption, QString tag, QWidget* parent)
    : QCheckBox(caption, parent), tag_(std::move(tag))
{
    setTristate(true);
}

bool FlagBox::captionIsClipped() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    return fontMetrics().horizontalAdvance(text()) > room.width();
}

void FlagBox::offerClippedCaption()
{
    // An empty string removes an earlier tool tip, so this can be called again after the size or
    // font changes.
    setToolTip(captionIsClipped() ? text() : QString());
}

void FlagBox::nextCheckState()
{
    // QCheckBox would walk a tri-state box through greyed as well.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace flagwright
