#include "qt/accessibility.h"

#include "qt/form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>

#include <chrono>

namespace flagwright {

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return static_cast<const Announcer*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// What QLineEdit's own accessible interface tells, with the text's extent
// given for its attributes: Qt 6.4 reports an attribute run of no length,
// and a screen reader that reads text by its runs then reads nothing of the
// box's value when the box gains the focus.
class ResultBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultBoxAccessible(ResultBox* box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box().text() : QAccessibleWidget::text(t);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;
        return s;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box().hasSelectedText()) {
            *startOffset = box().selectionStart();
            *endOffset = box().selectionEnd();
        }
    }
    [[nodiscard]] int selectionCount() const override { return box().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        box().setSelection(startOffset, endOffset - startOffset);
    }
    void removeSelection(int /*selectionIndex*/) override { box().deselect(); }
    void setSelection(int /*selectionIndex*/, int startOffset, int endOffset) override
    {
        addSelection(startOffset, endOffset);
    }
    [[nodiscard]] int cursorPosition() const override { return box().cursorPosition(); }
    void setCursorPosition(int position) override { box().setCursorPosition(position); }
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        return box().text().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override
    {
        return static_cast<int>(box().text().size());
    }
    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const QRect inside = box().rect().marginsRemoved(box().textMargins());
        const QFontMetrics metrics = box().fontMetrics();
        const QString shown = box().text();
        const int x = metrics.horizontalAdvance(shown.left(offset));
        const QRect character(inside.left() + x, inside.top(),
                              metrics.horizontalAdvance(shown.mid(offset, 1)), inside.height());
        return {box().mapToGlobal(character.topLeft()), character.size()};
    }
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override
    {
        return box().cursorPositionAt(box().mapFromGlobal(point));
    }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One run of no attributes over the whole text.
        const int length = characterCount();
        *startOffset = offset < length ? 0 : length;
        *endOffset = length;
        return {};
    }

private:
    [[nodiscard]] ResultBox& box() const { return *static_cast<ResultBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object)
{
    if (auto* announcer = qobject_cast<Announcer*>(object)) {
        return new AnnouncerAccessible(announcer);
    }
    if (auto* box = qobject_cast<ResultBox*>(object)) {
        return new ResultBoxAccessible(box);
    }
    if (auto* window = qobject_cast<Form1*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

// Long enough for a screen reader to have read the text out.
constexpr std::chrono::seconds SilenceAfter{10};

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    static_cast<void>(installed);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    appear_.setSingleShot(true);
    appear_.setInterval(0);
    connect(&appear_, &QTimer::timeout, this, &Announcer::appear);
    silence_.setSingleShot(true);
    silence_.setInterval(SilenceAfter);
    connect(&silence_, &QTimer::timeout, this, &QWidget::hide);
}

void Announcer::announce(const QString& text)
{
    // Appearing is what is announced, so a second text, or the same one
    // again, needs the notification gone first, and back only once its going
    // has been told.
    hide();
    if (text != text_) {
        text_ = text;
        // A screen reader may keep the name it read last (Orca 48 does).
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    appear_.start();
}

void Announcer::appear()
{
    show();
    silence_.start();
}

ResultBox::ResultBox(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    // The total is an answer, not an input: it can be selected and copied
    // but not typed over.
    setReadOnly(true);
}

void ResultBox::focusInEvent(QFocusEvent* event)
{
    // QLineEdit selects its whole text when Tab brings the focus.
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
}

} // namespace flagwright
