/*
 * Implements the standard presenter with QMessageBox::critical, which returns only after the user
 * dismisses the box.
 */
#include "qt/unhandlederror.h"

#include "form/formdescription.h"
#include "qt/qtstring.h"

#include <QMessageBox>

namespace flagwright {

void ShowErrorMessageBox(QWidget* window, const QString& message)
{
    QMessageBox::critical(window, ToQString(form::WindowCaption), message);
}

} // namespace flagwright
