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

// A front-end's one slot, made on first use with `Standard` (its message box)
// in it. Replace puts another presenter in its place, for instance in tests
// that must not block on a modal box; an empty one brings the message box
// back. Returns the one replaced.
template <typename Window, typename Message, auto Standard> class UnhandledErrors {
public:
    using Presenter = typename ErrorPresenterSlot<Window, Message>::Presenter;

    static Presenter Replace(Presenter presenter) { return Slot().Replace(std::move(presenter)); }
    static void Present(Window window, const Message& message) { Slot().Present(window, message); }

private:
    static ErrorPresenterSlot<Window, Message>& Slot()
    {
        // Made on the first call, once for the whole program (an inline
        // function's static is one object however many files include it).
        // NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
        static ErrorPresenterSlot<Window, Message> slot(Standard);
        return slot;
    }
};

} // namespace flagwright::form
