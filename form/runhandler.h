#pragma once

#include <cstdio>
#include <exception>
#include <string_view>
#include <utility>

namespace flagwright::form {

inline constexpr std::string_view UnknownErrorMessage = "An unknown error stopped the calculation.";

// Runs a click handler and hands whatever it throws, as a UTF-8 message, to
// `present`. Neither toolkit can unwind an exception through its event
// dispatch (Qt aborts; a window procedure must not let one out), so every
// handler is called through this, and the event loop goes on.
template <typename Handler, typename Presenter>
void RunHandler(Handler&& handler, Presenter&& present) noexcept
{
    const auto presentSafely = [&present](std::string_view message) noexcept {
        try {
            present(message);
        } catch (...) {
            // The presenter itself failed; the message must still reach someone.
            std::fprintf(stderr, "Flagwright: %.*s\n", static_cast<int>(message.size()),
                         message.data());
        }
    };
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        presentSafely(e.what());
    } catch (...) {
        presentSafely(UnknownErrorMessage);
    }
}

} // namespace flagwright::form
