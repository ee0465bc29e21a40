// The least the Win32 API can do for this window: the same 22 controls at
// the same places at 96 DPI, with the same manifest (visual styles, DPI
// awareness), the stock GUI font, no icon, no tags and no logic.
#include "form/formdescription.h"
#include "win32/controls.h"

#include <windows.h>

#include <array>
#include <string>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Each kind's style, by form::KindIndex; the classes are the window's own.
constexpr std::array<DWORD, flagwright::form::ControlKindCount> Styles{0, BS_3STATE,
                                                                       ES_READONLY | WS_BORDER, 0};

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPWSTR /*lpCmdLine*/,
                    int nShowCmd)
{
    using flagwright::form::ToPixels;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = hInstance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Floor";
    RegisterClassExW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT rect{0, 0, ToPixels(flagwright::form::ClientWidth),
              ToPixels(flagwright::form::ClientHeight)};
    AdjustWindowRectEx(&rect, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"Floor", L"Floor", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                  hInstance, nullptr);
    auto* font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const flagwright::form::ControlDef& p : flagwright::form::Controls) {
        const std::wstring text(p.text.begin(), p.text.end());
        const DWORD kindStyle = Styles.at(flagwright::form::KindIndex(p.kind));
        HWND child = CreateWindowExW(0, flagwright::win32::StandardClassOf(p.kind).data(),
                                     text.c_str(), WS_CHILD | WS_VISIBLE | kindStyle,
                                     ToPixels(p.left), ToPixels(p.top), ToPixels(p.width),
                                     ToPixels(p.height), window, nullptr, hInstance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, nShowCmd);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
