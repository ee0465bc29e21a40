/*
 * Shows an error in a modal box, widening the UTF-8 message and caption for the Unicode API.
 */
#include "win32/unhandlederror.h"

#include "form/formdescription.h"
#include "win32/text.h"

namespace flagwright::win32 {

void ShowErrorMessageBox(HWND window, std::string_view message)
{
    MessageBoxW(window, Widen(message).c_str(), Widen(form::WindowCaption).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace flagwright::win32
