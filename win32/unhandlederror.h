#pragma once

#include "form/runhandler.h"

#include <windows.h>

#include <string_view>
#include <utility>

namespace flagwright::win32 {

// Where an error that leaves a click handler ends up; the message is UTF-8.
using ErrorPresenter = form::ErrorPresenterSlot<HWND, std::string_view>::Presenter;

// The default presenter: a modal message box with the error icon, titled
// with the program's name.
void ShowErrorMessageBox(HWND window, std::string_view message);

// Replaces the presenter, for instance in tests that must not block on a
// modal box; an empty presenter restores the message box. Returns the old one.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

void PresentUnhandledError(HWND window, std::string_view message);

// Runs `handler`; nothing it throws gets out into a window procedure.
template <typename Handler> void RunHandler(HWND window, Handler&& handler) noexcept
{
    form::RunHandler(std::forward<Handler>(handler), [window](std::string_view message) {
        PresentUnhandledError(window, message);
    });
}

} // namespace flagwright::win32
