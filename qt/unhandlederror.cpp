#include "qt/unhandlederror.h"

#include "form/formdescription.h"
#include "qt/qtstring.h"

#include <QMessageBox>

namespace flagwright {

namespace {

ErrorPresenter& CurrentPresenter()
{
    static ErrorPresenter presenter = ShowErrorMessageBox;
    return presenter;
}

} // namespace

void ShowErrorMessageBox(QWidget* window, const QString& message)
{
    QMessageBox::critical(window, ToQString(form::WindowCaption), message);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    if (!presenter) {
        presenter = ShowErrorMessageBox;
    }
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

void PresentUnhandledError(QWidget* window, const QString& message)
{
    CurrentPresenter()(window, message);
}

} // namespace flagwright
