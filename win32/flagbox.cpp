/*
 * Draws a flag box from its custom draw notification and measures whether its caption fits.
 * DrawFlagBox paints background, square, caption and focus rectangle in that order, with the
 * visual style's parts when a theme opens and classic system drawing otherwise. CaptionFits and
 * CaptionRoom take the square's size and the caption's place from the same helpers as the drawing,
 * so a change to SquareSize or the gap moves measuring and painting together.
 */
#include "win32/flagbox.h"

#include "win32/handles.h"
#include "win32/systemdll.h"
#include "win32/text.h"

#include <vssym32.h>

#include <string>

namespace flagwright::win32 {

namespace {

HRESULT CloseTheme(HTHEME theme) noexcept
{
    return Theme().CloseThemeData(theme);
}

// The theme of the box's class; empty when visual styles are off.
using ButtonTheme = Owned<HTHEME, CloseTheme>;

ButtonTheme ThemeOf(HWND box)
{
    return ButtonTheme(Theme().OpenThemeData(box, L"Button"));
}

HGDIOBJ FontOf(HWND box)
{
    return FromInteger<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0));
}

int Scaled(HWND box, int pixelsAt96)
{
    // MulDiv rounds to the nearest pixel: 13 at 144 DPI is 13 * 144 / 96 = 19.5, so 20.
    return MulDiv(pixelsAt96, static_cast<int>(GetDpiForWindow(box)), USER_DEFAULT_SCREEN_DPI);
}

SIZE SquareSize(HWND box, HDC dc, HTHEME theme)
{
    SIZE size{};
    // The unticked size serves for every check state, so the caption does not shift when the box
    // is toggled. A theme that gives no size falls through to the 13-pixel square.
    if (theme != nullptr &&
        SUCCEEDED(Theme().GetThemePartSize(theme, dc, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr,
                                           TS_DRAW, &size))) {
        return size;
    }
    const int side = Scaled(box, 13);
    return {side, side};
}

// Where the caption goes: right of the square, with the system's gap.
RECT CaptionRoom(HWND box, SIZE square, const RECT& client)
{
    return {client.left + square.cx + Scaled(box, 3), client.top, client.right, client.bottom};
}

void DrawSquare(HWND box, HDC dc, HTHEME theme, SIZE square, const RECT& client, UINT itemState)
{
    // Centred by height: in a box 24 high, a square of 13 starts at (24 - 13) / 2 = 5 and ends at
    // 18.
    RECT where{client.left, (client.top + client.bottom - square.cy) / 2, client.left + square.cx,
               (client.top + client.bottom - square.cy) / 2 + square.cy};
    const LRESULT check = SendMessageW(box, BM_GETCHECK, 0, 0);
    if (theme != nullptr) {
        // Disabled outranks pressed, and pressed outranks hot. A ticked box held down gets
        // CBS_CHECKEDNORMAL + 2, which is CBS_CHECKEDPRESSED.
        int state = check == BST_CHECKED         ? CBS_CHECKEDNORMAL
                    : check == BST_INDETERMINATE ? CBS_MIXEDNORMAL
                                                 : CBS_UNCHECKEDNORMAL;
        // Each check state has normal, hot, pressed and disabled in a row.
        if ((itemState & CDIS_DISABLED) != 0) {
            state += 3;
        } else if ((itemState & CDIS_SELECTED) != 0) {
            state += 2;
        } else if ((itemState & CDIS_HOT) != 0) {
            state += 1;
        }
        Theme().DrawThemeBackground(theme, dc, BP_CHECKBOX, state, &where, nullptr);
        return;
    }
    UINT flags = DFCS_BUTTONCHECK;
    if (check == BST_CHECKED) {
        flags |= DFCS_CHECKED;
    } else if (check == BST_INDETERMINATE) {
        // Replaces the plain check box style instead of adding to it, since greyed exists only for
        // the three-state button.
        flags = DFCS_BUTTON3STATE | DFCS_CHECKED;
    }
    if ((itemState & CDIS_SELECTED) != 0) {
        flags |= DFCS_PUSHED;
    }
    if ((itemState & CDIS_DISABLED) != 0) {
        flags |= DFCS_INACTIVE;
    }
    DrawFrameControl(dc, &where, DFC_BUTTON, flags);
}

} // namespace

RECT CaptionRoom(HWND box)
{
    const WindowDC dc(box);
    const ButtonTheme theme = ThemeOf(box);
    RECT client{};
    GetClientRect(box, &client);
    return CaptionRoom(box, SquareSize(box, dc.get(), theme.get()), client);
}

bool CaptionFits(HWND box)
{
    const WindowDC dc(box);
    if (dc.get() == nullptr) {
        // Nothing can be measured without a device context; the caption then counts as fitting,
        // and Form1::notify leaves the tool tip empty.
        return true;
    }
    const ButtonTheme theme = ThemeOf(box);
    // Selected before the measuring, or the extent would be that of the context's default font.
    const Selected font(dc.get(), FontOf(box));
    RECT client{};
    GetClientRect(box, &client);
    const RECT room = CaptionRoom(box, SquareSize(box, dc.get(), theme.get()), client);
    const std::wstring caption = WindowText(box);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    return extent.cx <= room.right - room.left;
}

LRESULT DrawFlagBox(const NMCUSTOMDRAW& draw)
{
    HWND box = draw.hdr.hwndFrom;
    if (draw.dwDrawStage != CDDS_PREPAINT) {
        return CDRF_DODEFAULT;
    }
    const ButtonTheme theme = ThemeOf(box);
    HDC dc = draw.hdc;
    RECT client = draw.rc;
    if (theme.get() != nullptr) {
        // The parent's background goes down first, as a themed square may be partly transparent.
        Theme().DrawThemeParentBackground(box, dc, &client);
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    const SIZE square = SquareSize(box, dc, theme.get());
    DrawSquare(box, dc, theme.get(), square, client, draw.uItemState);

    const Selected font(dc, FontOf(box));
    RECT room = CaptionRoom(box, square, client);
    SetBkMode(dc, TRANSPARENT);
    const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    std::wstring caption = WindowText(box);
    DrawTextW(dc, caption.data(), -1, &room, CaptionFormat);

    const auto uiState = static_cast<UINT>(SendMessageW(box, WM_QUERYUISTATE, 0, 0));
    // The box can have the focus while the window still hides focus rectangles; Form1::tab clears
    // that flag when Tab moves the focus.
    if ((draw.uItemState & CDIS_FOCUS) != 0 && (uiState & UISF_HIDEFOCUS) == 0) {
        RECT focus = room;
        InflateRect(&focus, 1, -1);
        DrawFocusRect(dc, &focus);
    }
    // Keeps the button from drawing its own square and caption over these.
    return CDRF_SKIPDEFAULT;
}

} // namespace flagwright::win32
