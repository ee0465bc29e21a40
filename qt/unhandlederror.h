#pragma once

#include "form/runhandler.h"

#include <QString>

#include <string_view>
#include <utility>

class QWidget;

namespace flagwright {

// Where an error that leaves a click handler ends up.
using ErrorPresenter = form::ErrorPresenterSlot<QWidget*, QString>::Presenter;

// The default presenter: a modal message box titled with the program's name.
void ShowErrorMessageBox(QWidget* window, const QString& message);

// Replaces the presenter, for instance in tests that must not block on a
// modal box; an empty presenter restores the message box. Returns the old one.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

void PresentUnhandledError(QWidget* window, const QString& message);

// Runs `handler`; whatever it throws is presented, whether the press came
// from the mouse, the keyboard or a call to click().
template <typename Handler> void RunHandler(QWidget* window, Handler&& handler) noexcept
{
    form::RunHandler(std::forward<Handler>(handler), [window](std::string_view message) {
        PresentUnhandledError(
            window, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    });
}

} // namespace flagwright
