#pragma once

#include "core/calculation.h"

#include <cstddef>
#include <string>
#include <string_view>

// The page's controls as the program reaches them: each is the element whose
// id is the control's name. A read or write of an element that is not there,
// or not of the control's kind, throws ControlError. The JavaScript that
// these call is page.js, linked into the program's script.
namespace flagwright::web {

[[nodiscard]] CheckState ReadBoxState(std::string_view box);
[[nodiscard]] std::string ReadBoxTag(std::string_view box);
[[nodiscard]] std::string ReadResultText(std::string_view resultBox);
void WriteResultText(std::string_view resultBox, std::string_view text);

// Tells the page what it needs of each control to answer the user: which
// button runs which index, and where Tab and Shift+Tab go from a control.
void ListenForPress(std::string_view button, std::size_t index);
void SetTabNeighbours(std::string_view control, std::string_view next, std::string_view previous);

// Said by the page's live region, which a screen reader reads out.
void Announce(std::string_view text);
// The page's modal error dialog, titled as the window is.
void ShowError(std::string_view message);

} // namespace flagwright::web
