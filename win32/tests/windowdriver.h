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

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace flagwright::win32::testing {

// The key that ends each batch of a test's input: it comes after the rest
// in the same queue, so once the window has had it, it has had them all. No
// control does anything with it, and it goes no further than the pump.
inline constexpr WORD EndOfInput = VK_F24;

// What the program's loop does with each message, until none is left; true
// when the end of a batch of input came by.
inline bool Pump(Form1& form)
{
    bool ended = false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) {
            continue;
        }
        if ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) &&
            message.wParam == EndOfInput) {
            ended = ended || message.message == WM_KEYUP;
            continue;
        }
        if (!form.PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return ended;
}

// Waits up to `timeout` milliseconds for a message to come into the queue.
inline void AwaitMessage(DWORD timeout)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT);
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
        AwaitMessage(1);
    }
    return true;
}

inline INPUT Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Sends the events and pumps until the window has had them all, and the
// messages that they set off have been handled.
inline void Deliver(Form1& form, std::vector<INPUT> events)
{
    events.push_back(Key(EndOfInput, false));
    events.push_back(Key(EndOfInput, true));
    const UINT sent = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    ASSERT_EQ(sent, events.size()) << "SendInput took " << sent << " of " << events.size()
                                   << " events (error " << GetLastError() << ")";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Pump(form)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "the input did not reach the window within five seconds";
        AwaitMessage(10);
    }
    Pump(form);
}

inline INPUT Mouse(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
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

// A flag box's state as BM_GETCHECK and BM_SETCHECK give it.
inline LRESULT Bst(CheckState state)
{
    switch (state) {
    case CheckState::Ticked:
        return BST_CHECKED;
    case CheckState::Greyed:
        return BST_INDETERMINATE;
    case CheckState::Clear:
        break;
    }
    return BST_UNCHECKED;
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
