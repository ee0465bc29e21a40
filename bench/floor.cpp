// The least the toolkit can do for this window: the same 22 widgets at the
// same places, default styling, no icon, no focus order, no logic.
#include "core/flagtables.h"
#include "form/formdescription.h"
#include "qt/qtstring.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void Place(QWidget* widget, std::string_view control)
{
    const auto* p = flagwright::form::Find(control);
    using flagwright::form::ToPixels;
    widget->setGeometry(ToPixels(p->left), ToPixels(p->top), ToPixels(p->width),
                        ToPixels(p->height));
}

} // namespace

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(flagwright::form::ToPixels(flagwright::form::ClientWidth),
                  flagwright::form::ToPixels(flagwright::form::ClientHeight));
    for (const flagwright::FlagGroup* group : flagwright::AllGroups) {
        Place(new QLabel(flagwright::ToQString(group->heading.caption), &window),
              group->heading.name);
        Place(new QLineEdit(QStringLiteral("0"), &window), group->resultName);
        for (const flagwright::FlagDef& row : group->rows) {
            Place(new QCheckBox(flagwright::ToQString(row.caption), &window), row.controlName);
        }
        Place(new QPushButton(flagwright::ToQString(group->button.caption), &window),
              group->button.name);
    }
    window.show();
    return QApplication::exec();
}
