#pragma once

#include "form/runhandler.h"

#include <windows.h>

#include <string_view>
#include <utility>

namespace flagwright::win32 {

// The standard presenter: a modal message box with the error icon, titled
// with the program's name.
void ShowErrorMessageBox(HWND window, std::string_view message);

// Where an error that leaves a click handler ends up; the message is UTF-8.
using UnhandledErrors = form::UnhandledErrors<HWND, std::string_view, &ShowErrorMessageBox>;
using ErrorPresenter = UnhandledErrors::Presenter;

// Runs `handler`; nothing it throws gets out into a window procedure.
template <typename Handler> void RunHandler(HWND window, Handler&& handler) noexcept
{
    form::RunHandler(std::forward<Handler>(handler), [window](std::string_view message) {
        UnhandledErrors::Present(window, message);
    });
}

} // namespace flagwright::win32
