// The least the toolkit can do for this window: the same 22 widgets at the
// same places, default styling, no icon, no focus order, no logic.
#include "form/formdescription.h"
#include "qt/qtstring.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds the plain Qt widget for one control description. The window becomes its parent and
// deletes it, so callers need not keep the pointer. Button leaves the switch and shares the final
// return, which also gives the function a result on every path.
QWidget* Make(const flagwright::form::ControlDef& def, QWidget* window)
{
    using flagwright::form::ControlKind;
    const QString text = flagwright::ToQString(def.text);
    switch (def.kind) {
    case ControlKind::Heading:
        return new QLabel(text, window);
    case ControlKind::ResultBox:
        return new QLineEdit(text, window);
    case ControlKind::FlagBox:
        return new QCheckBox(text, window);
    case ControlKind::Button:
        break;
    }
    return new QPushButton(text, window);
}

} // namespace

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    // The form description is in twips, so sizes and positions alike go through ToPixels before Qt
    // sees them.
    window.resize(flagwright::form::ToPixels(flagwright::form::ClientWidth),
                  flagwright::form::ToPixels(flagwright::form::ClientHeight));
    using flagwright::form::ToPixels;
    // The children are created before show(), because a child added to a visible window stays
    // hidden until shown itself.
    for (const flagwright::form::ControlDef& def : flagwright::form::Controls) {
        Make(def, &window)
            ->setGeometry(ToPixels(def.left), ToPixels(def.top), ToPixels(def.width),
                          ToPixels(def.height));
    }
    window.show();
    return QApplication::exec();
}
