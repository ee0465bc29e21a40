#pragma once

#include <cstdio>
#include <exception>
#include <functional>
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

// Where the errors that RunHandler catches are shown: the toolkit's message
// box, unless a test has put something of its own in its place. One per
// front-end, for its window and message types.
template <typename Window, typename Message> class ErrorPresenterSlot {
public:
    using Presenter = std::function<void(Window window, const Message& message)>;

    explicit ErrorPresenterSlot(Presenter standard)
        : standard_(std::move(standard)), current_(standard_)
    {
    }

    // An empty presenter brings the standard one back. Returns the one replaced.
    Presenter Replace(Presenter presenter)
    {
        return std::exchange(current_, presenter ? std::move(presenter) : standard_);
    }

    void Present(Window window, const Message& message) const { current_(window, message); }

private:
    Presenter standard_;
    Presenter current_;
};

} // namespace flagwright::form
