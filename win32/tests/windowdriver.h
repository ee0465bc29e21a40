#pragma once

// Drives the real window with real input: SendInput puts mouse and key
// events into the system's input queue, as a user's hand does, and the
// window's own message loop (its dialog keyboard handling included) takes
// them from there. Nothing here calls a handler directly.
#include "core/flagtables.h"
#include "form/cases.h"
#include "form/formdescription.h"
#include "win32/form1.h"
#include "win32/text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace flagwright::win32::testing {

// What the program's loop does with each message, until none is left.
inline void Pump(Form1& form)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) {
            continue;
        }
        if (!form.PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Pumps until `done()` holds or five seconds have passed; returns done().
template <typename Done> bool PumpUntil(Form1& form, Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Pump(form);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Sends the events, then pumps until the queue has handed all input out.
inline void Deliver(Form1& form, std::vector<INPUT> events)
{
    if (!events.empty()) {
        SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    }
    for (int quiet = 0; quiet < 3;) {
        Pump(form);
        quiet = GetQueueStatus(QS_ALLINPUT) == 0 ? quiet + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline INPUT Mouse(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

inline INPUT Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A left click at a point of the control, in its own client pixels.
inline void ClickAt(Form1& form, HWND control, POINT point)
{
    ClientToScreen(control, &point);
    SetCursorPos(point.x, point.y);
    Deliver(form, {Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

// Rests the pointer in the middle of the control.
inline void Hover(Form1& form, std::string_view name)
{
    HWND control = form.control(name);
    RECT rect{};
    GetClientRect(control, &rect);
    POINT point{rect.right / 2, rect.bottom / 2};
    ClientToScreen(control, &point);
    SetCursorPos(point.x, point.y);
    Deliver(form, {});
}

// Clicks where a user aims: on a flag box's square, in the middle of anything else.
inline void Click(Form1& form, std::string_view name)
{
    HWND control = form.control(name);
    RECT rect{};
    GetClientRect(control, &rect);
    const bool flagBox = name.starts_with("Check");
    const int indicator = MulDiv(7, static_cast<int>(form.dpi()), USER_DEFAULT_SCREEN_DPI);
    ClickAt(form, control, {flagBox ? indicator : rect.right / 2, rect.bottom / 2});
}

// Presses and releases `key` with the modifiers held down around it.
inline void Press(Form1& form, WORD key, std::initializer_list<WORD> modifiers = {})
{
    std::vector<INPUT> events;
    for (WORD modifier : modifiers) {
        events.push_back(Key(modifier, false));
    }
    events.push_back(Key(key, false));
    events.push_back(Key(key, true));
    std::transform(std::rbegin(modifiers), std::rend(modifiers), std::back_inserter(events),
                   [](WORD modifier) { return Key(modifier, true); });
    Deliver(form, std::move(events));
}

inline std::string TextOf(HWND control)
{
    return Narrow(WindowText(control));
}

inline LRESULT StateOf(HWND box)
{
    return SendMessageW(box, BM_GETCHECK, 0, 0);
}

// The name of the control that has the keyboard focus, or "" for none of the window's.
inline std::string FocusedName(const Form1& form)
{
    HWND focused = GetFocus();
    for (const form::ControlDef& p : form::Controls) {
        if (focused != nullptr && form.control(p.name) == focused) {
            return std::string(p.name);
        }
    }
    return {};
}

inline std::vector<std::string> RowNames(const FlagGroup& group)
{
    std::vector<std::string> names;
    for (const FlagDef& row : group.rows) {
        names.emplace_back(row.controlName);
    }
    return names;
}

// The controls that Tab visits, in order, as every front-end's tests expect.
inline std::vector<std::string> KeyboardOrder()
{
    return {form::cases::TabCycle.begin(), form::cases::TabCycle.end()};
}

// Opens the window as the program does and waits until it has the focus.
inline void Open(Form1& form)
{
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    UpdateWindow(form.handle());
    SetForegroundWindow(form.handle());
    PumpUntil(form,
              [&form] { return GetForegroundWindow() == form.handle() && GetFocus() != nullptr; });
}

} // namespace flagwright::win32::testing
