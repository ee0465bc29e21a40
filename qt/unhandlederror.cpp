#include "qt/unhandlederror.h"

#include "form/formdescription.h"
#include "qt/qtstring.h"

#include <QMessageBox>

namespace flagwright {

namespace {

form::ErrorPresenterSlot<QWidget*, QString>& Presenters()
{
    static form::ErrorPresenterSlot<QWidget*, QString> slot(ShowErrorMessageBox);
    return slot;
}

} // namespace

void ShowErrorMessageBox(QWidget* window, const QString& message)
{
    QMessageBox::critical(window, ToQString(form::WindowCaption), message);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    return Presenters().Replace(std::move(presenter));
}

void PresentUnhandledError(QWidget* window, const QString& message)
{
    Presenters().Present(window, message);
}

} // namespace flagwright
