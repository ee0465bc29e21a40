#pragma once

#include "core/calculation.h"

#include <QCheckBox>
#include <QString>

class QStyleOptionButton;

namespace flagwright {

// A check box that carries its flag's value as text in its tag. It has three
// states, but the user only ever toggles between clear and ticked: a greyed
// box becomes ticked when clicked.
//
// The window's fixed layout leaves some captions narrower than the font draws
// them. Such a box draws its caption elided, ending in "…", rather than cut
// off mid-letter, and offers the whole caption as its tool tip; its text, and
// so the name a screen reader announces, stays the whole caption.
class FlagBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag)

public:
    FlagBox(const QString& caption, QString tag, QWidget* parent);

    [[nodiscard]] QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // The box's check state in the calculation's terms, and back.
    [[nodiscard]] CheckState state() const;
    void setState(CheckState state);

    void setCaption(const QString& caption);
    // The caption as the box draws it at its current size, font and style.
    [[nodiscard]] QString drawnCaption() const;
    [[nodiscard]] bool captionIsElided() const { return drawnCaption() != text(); }

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QString drawnCaption(const QStyleOptionButton& option) const;
    void offerWholeCaption();

    QString tag_;
};

} // namespace flagwright
