#pragma once

#include <cstddef>

namespace flagwright::web {

// Makes the page that the browser has drawn work: each button runs its
// group's calculation, and Tab and Shift+Tab follow the window's keyboard
// order. An error on the way (the page lacks a control) is shown as any
// other is.
void Start() noexcept;

// What a press of the button at `index` in form::Controls does: the group's
// calculation in the page's controls and one announcement of its total, or
// its error in the page's error dialog.
void Press(std::size_t index) noexcept;

} // namespace flagwright::web
