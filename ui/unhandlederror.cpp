/*
 * Holds one presenter for the whole program and sends it the errors that leave handlers. Setting
 * and presenting both go through CurrentPresenter, so a replacement applies from the next error
 * on.
 */
#include "ui/unhandlederror.h"

#include "ui/formdescription.h"
#include "ui/qtstring.h"

#include <QMessageBox>

#include <cstdio>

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
    // Calling an empty std::function throws, so one is never stored.
    if (!presenter) {
        presenter = ShowErrorMessageBox;
    }
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

void PresentUnhandledError(QWidget* window, const QString& message)
{
    // RunHandler is noexcept and calls this from its catch blocks, so a presenter's exception let
    // out here would end the program.
    try {
        CurrentPresenter()(window, message);
    } catch (...) {
        // The presenter itself failed; the message must still reach someone.
        std::fprintf(stderr, "Flagwright: %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace flagwright
