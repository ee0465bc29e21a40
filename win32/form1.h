#pragma once

#include "core/flagtables.h"

#include <windows.h>

#include <string_view>

namespace flagwright::win32 {

// The program's only window on the Win32 API: both flag groups on the
// system's own controls, at the places the window description gives them,
// converted at the window's DPI. Pressing a group's button is the only thing
// that runs code of the program's own, besides toggling a flag box and
// following the DPI.
class Form1 {
public:
    explicit Form1(HINSTANCE instance);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    Form1(Form1&&) = delete;
    Form1& operator=(Form1&&) = delete;

    [[nodiscard]] HWND handle() const noexcept { return window_; }
    // The control that bears `name`, or nullptr.
    [[nodiscard]] HWND control(std::string_view name) const noexcept;
    [[nodiscard]] UINT dpi() const noexcept { return dpi_; }
    // The tool tips that give a shortened caption whole; made when the mouse
    // first moves over the window's controls, nullptr before.
    [[nodiscard]] HWND toolTips() const noexcept { return toolTips_; }

    // Offers a message of the thread's queue to the window's keyboard
    // handling (Tab, Shift+Tab, Space); true when it took the message.
    bool PreTranslate(MSG& message) noexcept;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    LRESULT respond(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(HINSTANCE instance);
    void createToolTips(HINSTANCE instance);
    LRESULT notify(NMHDR& header);
    void applyDpi(UINT dpi);
    void command(int id, int code, HWND control);
    void calculate(const FlagGroup& group);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND focus_ = nullptr; // given back when the window is activated again
    HWND toolTips_ = nullptr;
    std::wstring toolTipText_; // what the tool tip shows while it shows it
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
};

// Shows the window and runs the message loop until it is closed; returns the
// program's exit code.
int Run(HINSTANCE instance, int show) noexcept;

} // namespace flagwright::win32
