#include "qt/flagbox.h"

#include "form/formdescription.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <utility>

namespace flagwright {

FlagBox::FlagBox(const QString& caption, QString tag, QWidget* parent)
    : QCheckBox(caption, parent), tag_(std::move(tag))
{
    setTristate(true);
    offerWholeCaption();
}

void FlagBox::setCaption(const QString& caption)
{
    setText(caption);
    offerWholeCaption();
}

QString FlagBox::drawnCaption(const QStyleOptionButton& option) const
{
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    return option.fontMetrics.elidedText(text(), Qt::ElideRight, room.width());
}

QString FlagBox::drawnCaption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return drawnCaption(option);
}

void FlagBox::offerWholeCaption()
{
    setToolTip(captionIsElided() ? text() : QString());
}

CheckState FlagBox::state() const
{
    // Qt numbers its states 0, 1, 2 as clear, greyed, ticked.
    switch (checkState()) {
    case Qt::Checked:
        return CheckState::Ticked;
    case Qt::PartiallyChecked:
        return CheckState::Greyed;
    case Qt::Unchecked:
        break;
    }
    return CheckState::Clear;
}

void FlagBox::setState(CheckState state)
{
    switch (state) {
    case CheckState::Ticked:
        setCheckState(Qt::Checked);
        return;
    case CheckState::Greyed:
        setCheckState(Qt::PartiallyChecked);
        return;
    case CheckState::Clear:
        break;
    }
    setCheckState(Qt::Unchecked);
}

void FlagBox::nextCheckState()
{
    // QCheckBox would walk a tri-state box through greyed as well.
    setState(form::AfterClick(state()));
}

void FlagBox::paintEvent(QPaintEvent* /*event*/)
{
    // QCheckBox's own painting with the caption that fits, so that the style
    // still draws the indicator, the focus frame and the hover state.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = drawnCaption(option);
    painter.drawControl(QStyle::CE_CheckBox, option);
}

void FlagBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    offerWholeCaption();
}

void FlagBox::changeEvent(QEvent* event)
{
    QCheckBox::changeEvent(event);
    // A new font or style (a new scale brings one too) changes what fits.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        offerWholeCaption();
    }
}

} // namespace flagwright
