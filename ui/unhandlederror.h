#pragma once

#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace flagwright {

// Where an error that leaves a click handler ends up. Qt cannot unwind an
// exception through its event dispatch (it aborts), so every handler is
// called through RunHandler, which hands the error to the presenter and lets
// the event loop go on.
using ErrorPresenter = std::function<void(QWidget* window, const QString& message)>;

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
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        PresentUnhandledError(window, QString::fromUtf8(e.what()));
    } catch (...) {
        PresentUnhandledError(window, QStringLiteral("An unknown error stopped the calculation."));
    }
}

} // namespace flagwright
