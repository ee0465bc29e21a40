#include "win32/unhandlederror.h"

#include "form/formdescription.h"
#include "win32/text.h"

namespace flagwright::win32 {

namespace {

form::ErrorPresenterSlot<HWND, std::string_view>& Presenters()
{
    static form::ErrorPresenterSlot<HWND, std::string_view> slot(ShowErrorMessageBox);
    return slot;
}

} // namespace

void ShowErrorMessageBox(HWND window, std::string_view message)
{
    MessageBoxW(window, Widen(message).c_str(), Widen(form::WindowCaption).c_str(),
                MB_OK | MB_ICONERROR);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    return Presenters().Replace(std::move(presenter));
}

void PresentUnhandledError(HWND window, std::string_view message)
{
    Presenters().Present(window, message);
}

} // namespace flagwright::win32
