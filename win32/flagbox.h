#pragma once

#include <windows.h>

#include <commctrl.h>

namespace flagwright::win32 {

// How a flag box draws its caption in its caption room.
inline constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// Where in the box, right of its check square, the caption is drawn.
[[nodiscard]] RECT CaptionRoom(HWND box);

// Whether the box's whole caption fits beside its check square at the box's
// font, size and DPI.
[[nodiscard]] bool CaptionFits(HWND box);

// A flag box's custom draw: the check square as the system draws it, and the
// caption beside it, shortened with "…" where it does not fit rather than cut
// off mid-letter. Every flag box is drawn so, so that their squares and
// captions line up whichever fit. The box's text stays the whole caption, for
// the tool tip and for a screen reader. Returns what the custom draw
// notification returns.
[[nodiscard]] LRESULT DrawFlagBox(const NMCUSTOMDRAW& draw);

} // namespace flagwright::win32
