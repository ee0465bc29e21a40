#pragma once

#include "core/flagtables.h"
#include "form/formdescription.h"
#include "win32/accessibility.h"
#include "win32/controls.h"
#include "win32/handles.h"

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

namespace flagwright::win32 {

// The class of the program's window.
inline constexpr std::wstring_view WindowClassName = L"Flagwright.Form1";

// The program's only window on the Win32 API: both flag groups on the
// system's own controls, at the places the window description gives them,
// converted at the window's DPI. Pressing a group's button is the only thing
// that runs code of the program's own, besides toggling a flag box and
// following the DPI.
class Form1 {
public:
    // Throws Win32Error when a step fails; no window is left behind then.
    explicit Form1(HINSTANCE instance, const ControlClasses& classes = StandardControlClasses);
    ~Form1() = default;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    Form1(Form1&&) = delete;
    Form1& operator=(Form1&&) = delete;

    [[nodiscard]] HWND handle() const noexcept { return window_.get(); }
    // The control that bears `name`, or nullptr.
    [[nodiscard]] HWND control(std::string_view name) const noexcept;
    [[nodiscard]] UINT dpi() const noexcept { return dpi_; }
    // The tool tips that give a shortened caption whole; made when the mouse
    // first moves over the window's controls, nullptr before.
    [[nodiscard]] HWND toolTips() const noexcept { return toolTips_; }
    // Gives the flag box `name` a new tag.
    void setTag(std::string_view name, std::string_view tag);

    // Offers a message of the thread's queue to the window's keyboard
    // handling (Tab, Shift+Tab, Space); true when it took the message.
    bool PreTranslate(MSG& message) noexcept;

private:
    bool tab(const MSG& message) noexcept;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    // The messages whose handling can fail, run inside the error guard.
    LRESULT work(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT respond(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void createControls(HINSTANCE instance, const ControlClasses& classes);
    void createToolTips(HINSTANCE instance);
    LRESULT notify(NMHDR& header);
    void applyDpi(UINT dpi);

    // The controls use the font and the window shows the icons, so these
    // outlive the window: it is destroyed first, being declared after them.
    ComApartment com_;
    HINSTANCE instance_;
    OwnedFont font_;
    OwnedIcon bigIcon_;
    OwnedIcon smallIcon_;
    HWND focus_ = nullptr; // one of the controls; given back when the window is activated again
    // Made by the tool tip control's owner, the window, and destroyed with it.
    HWND toolTips_ = nullptr;
    std::wstring toolTipText_; // what the tool tip shows while it shows it
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    OwnedWindow window_; // taken over in WM_NCCREATE, let go in WM_NCDESTROY
    // Declared after the window, so that the boxes give their properties and
    // marks up while they still stand, whether the window goes with this
    // object or, half built, with a constructor that throws.
    FlagTags tags_;
    LiveRegions liveRegions_;
};

// Shows the window and runs the message loop until it is closed; returns the
// program's exit code.
int Run(HINSTANCE instance, int show,
        const ControlClasses& classes = StandardControlClasses) noexcept;

} // namespace flagwright::win32
