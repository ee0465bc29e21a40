#include "qt/form1.h"

#include "core/calculation.h"
#include "form/formdescription.h"
#include "qt/flagbox.h"
#include "qt/qtstring.h"
#include "qt/unhandlederror.h"
#include "qt/widgetgroupview.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace flagwright {

namespace {

// Names the widget after its control and puts it where the description says.
void Place(QWidget& widget, std::string_view control)
{
    const form::Placement* placement = form::Find(control);
    if (placement == nullptr) {
        throw std::logic_error("The window description does not place " + std::string(control));
    }
    widget.setObjectName(ToQString(control));
    widget.setGeometry(form::ToPixels(placement->left), form::ToPixels(placement->top),
                       form::ToPixels(placement->width), form::ToPixels(placement->height));
}

// Read as PNG with format detection off: detection asks every image format
// plugin about the data first, which loads them all (and the JPEG library)
// and costs the window milliseconds before its first frame.
QIcon LoadIcon()
{
    QIcon icon;
    for (const char* path :
         {":/flagwright/icons/flagwright.png", ":/flagwright/icons/flagwright@2x.png"}) {
        QImageReader reader(QString::fromLatin1(path), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull()) {
            throw std::logic_error(std::string("The icon resource cannot be read: ") + path);
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setObjectName(ToQString(form::WindowName));
    setWindowTitle(ToQString(form::WindowCaption));
    setWindowIcon(LoadIcon());
    // Nothing reacts to a change of size, so the window keeps the size of its
    // fixed layout, and neither the decoration nor the window manager offers
    // to maximise it; it can still be minimised and closed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(form::ToPixels(form::ClientWidth), form::ToPixels(form::ClientHeight));

    for (const FlagGroup* group : AllGroups) {
        addGroup(*group);
    }
    applyFocusOrder();
    findChild<FlagBox*>(ToQString(ATTR.rows.front().controlName))->setFocus();
}

void Form1::addGroup(const FlagGroup& group)
{
    // The heading is made first so that its result box, which shares its
    // row, stands above it.
    auto* heading = new QLabel(ToQString(group.heading.caption), this);
    Place(*heading, group.heading.name);

    auto* result = new QLineEdit(ToQString(FlagTotalToText(0)), this);
    Place(*result, group.resultName);
    // The total is an answer, not an input: it can be selected and copied but
    // not typed over.
    result->setReadOnly(true);
    // A screen reader names the box after its heading.
    heading->setBuddy(result);

    for (const FlagDef& row : group.rows) {
        auto* box = new FlagBox(ToQString(row.caption), ToQString(row.tag), this);
        Place(*box, row.controlName);
    }

    auto* button = new QPushButton(ToQString(group.button.caption), this);
    Place(*button, group.button.name);
    connect(button, &QPushButton::clicked, this,
            [this, &group] { RunHandler(this, [this, &group] { calculate(group); }); });
}

void Form1::applyFocusOrder()
{
    std::array<const form::Placement*, form::Controls.size()> byOrder{};
    std::transform(form::Controls.begin(), form::Controls.end(), byOrder.begin(),
                   [](const form::Placement& p) { return &p; });
    std::sort(byOrder.begin(), byOrder.end(),
              [](const auto* a, const auto* b) { return a->focusOrder < b->focusOrder; });

    std::vector<QWidget*> chain;
    for (const form::Placement* placement : byOrder) {
        auto* widget =
            findChild<QWidget*>(ToQString(placement->control), Qt::FindDirectChildrenOnly);
        if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            chain.push_back(widget);
        }
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

void Form1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Where the decoration is Qt's own (Wayland without server-side
    // decorations) it draws a maximise button whatever the window's flags say;
    // pressing it, or a window manager's shortcut, leaves the window as it is.
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
}

void Form1::calculate(const FlagGroup& group)
{
    WidgetGroupView view(*this, group);
    CalculateGroupTotal(group, view);
}

} // namespace flagwright
