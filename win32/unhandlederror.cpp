#include "win32/unhandlederror.h"

#include "form/formdescription.h"
#include "win32/text.h"

#include <string>

namespace flagwright::win32 {

namespace {

ErrorPresenter& CurrentPresenter()
{
    static ErrorPresenter presenter = ShowErrorMessageBox;
    return presenter;
}

} // namespace

void ShowErrorMessageBox(HWND window, std::string_view message)
{
    MessageBoxW(window, Widen(message).c_str(), Widen(form::WindowCaption).c_str(),
                MB_OK | MB_ICONERROR);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    if (!presenter) {
        presenter = ShowErrorMessageBox;
    }
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

void PresentUnhandledError(HWND window, std::string_view message)
{
    CurrentPresenter()(window, message);
}

} // namespace flagwright::win32
