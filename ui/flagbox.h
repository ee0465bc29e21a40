#pragma once

#include <QCheckBox>
#include <QString>

namespace flagwright {

// A check box that carries its flag's value as text in its tag. It has three
// states, but the user only ever toggles between clear and ticked: a greyed
// box becomes ticked when clicked.
class FlagBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag)

public:
    FlagBox(const QString& caption, QString tag, QWidget* parent);

    [[nodiscard]] QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // The window's fixed layout leaves some captions narrower than the default
    // font draws them; such a box shows its whole caption as a tool tip.
    void offerClippedCaption();
    [[nodiscard]] bool captionIsClipped() const;

protected:
    void nextCheckState() override;

private:
    QString tag_;
};

} // namespace flagwright
