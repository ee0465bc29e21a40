#include "qt/form1.h"

#include "core/calculation.h"
#include "form/formdescription.h"
#include "form/press.h"
#include "qt/accessibility.h"
#include "qt/flagbox.h"
#include "qt/qtstring.h"
#include "qt/unhandlederror.h"
#include "qt/widgetgroupview.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <stdexcept>
#include <string_view>

namespace flagwright {

namespace {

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
    InstallAccessibility();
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

    std::array<QWidget*, form::Controls.size()> widgets{};
    for (std::size_t i = 0; i < form::Controls.size(); ++i) {
        const form::ControlDef& def = form::Controls.at(i);
        widgets.at(i) = addControl(def);
        if (def.kind == form::ControlKind::ResultBox) {
            // A screen reader names the box after its heading.
            static_cast<QLabel*>(widgets.at(def.label))->setBuddy(widgets.at(i));
        }
    }
    for (std::size_t i = 1; i < form::KeyboardOrder.size(); ++i) {
        setTabOrder(widgets.at(form::KeyboardOrder.at(i - 1)),
                    widgets.at(form::KeyboardOrder.at(i)));
    }
    widgets.at(form::KeyboardOrder.front())->setFocus();
    announcer_ = new Announcer(this);
}

QWidget* Form1::addControl(const form::ControlDef& def)
{
    QWidget* widget = nullptr;
    switch (def.kind) {
    case form::ControlKind::Heading:
        widget = new QLabel(ToQString(def.text), this);
        break;
    case form::ControlKind::ResultBox:
        widget = new ResultBox(ToQString(def.text), this);
        break;
    case form::ControlKind::FlagBox:
        widget = new FlagBox(ToQString(def.text), ToQString(def.tag), this);
        break;
    case form::ControlKind::Button: {
        auto* button = new QPushButton(ToQString(def.text), this);
        const FlagGroup& group = *def.group;
        // The button itself is the connection's context: a screen reader
        // would be told that a button whose receiver is the window controls
        // the window.
        connect(button, &QPushButton::clicked, button,
                [this, &group] { RunHandler(this, [this, &group] { calculate(group); }); });
        widget = button;
        break;
    }
    }
    widget->setObjectName(ToQString(def.name));
    widget->setGeometry(form::ToPixels(def.left), form::ToPixels(def.top),
                        form::ToPixels(def.width), form::ToPixels(def.height));
    return widget;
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
    form::Press(group, view,
                [this](std::string_view text) { announcer_->announce(ToQString(text)); });
}

} // namespace flagwright
