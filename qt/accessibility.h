#pragma once

#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace flagwright {

// What a screen reader is told beyond what the widgets tell it themselves:
// the window is a window (a plain QWidget is exposed as a filler), and an
// Announcer is a notification. Installed once, before the first window.
void InstallAccessibility();

// Says a short text to a screen reader once, as a notification, without
// showing anything: it draws nothing, takes no focus and no click, and is
// hidden again while it says nothing. Qt 6.4 has no announcement of its own;
// a notification that appears is what screen readers speak.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
    [[nodiscard]] QString text() const { return text_; }

private:
    void appear();

    QString text_;
    QTimer appear_;
    QTimer silence_;
};

// A result box: read only, its text selectable and copyable. Reaching it by
// Tab does not select its text, so that a screen reader hears its name and
// value rather than a selection before them and an unselection after.
class ResultBox : public QLineEdit {
    Q_OBJECT

public:
    ResultBox(const QString& text, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace flagwright
