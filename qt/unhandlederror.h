#pragma once

#include "form/runhandler.h"

#include <QString>

#include <string_view>
#include <utility>

class QWidget;

namespace flagwright {

// The standard presenter: a modal message box titled with the program's name.
void ShowErrorMessageBox(QWidget* window, const QString& message);

// Where an error that leaves a click handler ends up.
using UnhandledErrors = form::UnhandledErrors<QWidget*, QString, &ShowErrorMessageBox>;
using ErrorPresenter = UnhandledErrors::Presenter;

// Runs `handler`; whatever it throws is presented, whether the press came
// from the mouse, the keyboard or a call to click().
template <typename Handler> void RunHandler(QWidget* window, Handler&& handler) noexcept
{
    form::RunHandler(std::forward<Handler>(handler), [window](std::string_view message) {
        UnhandledErrors::Present(
            window, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    });
}

} // namespace flagwright
