#include "win32/form1.h"

#include "core/calculation.h"
#include "core/flagtotal.h"
#include "form/formdescription.h"
#include "win32/controlgroupview.h"
#include "win32/controls.h"
#include "win32/flagbox.h"
#include "win32/handles.h"
#include "win32/resource.h"
#include "win32/text.h"
#include "win32/unhandlederror.h"
#include "win32/win32error.h"

#include <commctrl.h>

#include <string>
#include <utility>

namespace flagwright::win32 {

namespace {

constexpr const wchar_t* ClassName = L"Flagwright.Form1";

// A fixed window: no sizing border and no maximise box; minimise and close
// stay.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD ExStyle = 0;

struct Kind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

Kind KindOf(std::string_view name)
{
    for (const FlagGroup* group : AllGroups) {
        if (name == group->heading.name) {
            return {L"Static", SS_LEFT | SS_NOPREFIX, 0};
        }
        if (name == group->resultName) {
            // The total is an answer, not an input: it takes the focus and can
            // be selected and copied, but not typed over.
            return {L"Edit", ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP, WS_EX_CLIENTEDGE};
        }
        if (name == group->button.name) {
            return {L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0};
        }
    }
    // A flag box has three states; the window itself toggles it, so that a
    // click never leaves it greyed.
    return {L"Button", BS_3STATE | WS_TABSTOP, 0};
}

std::string_view InitialText(std::string_view name, std::string& storage)
{
    for (const FlagGroup* group : AllGroups) {
        if (name == group->heading.name) {
            return group->heading.caption;
        }
        if (name == group->resultName) {
            storage = FlagTotalToText(0);
            return storage;
        }
        if (name == group->button.name) {
            return group->button.caption;
        }
        for (const FlagDef& row : group->rows) {
            if (name == row.controlName) {
                return row.caption;
            }
        }
    }
    return {};
}

const FlagDef* RowOf(std::string_view name)
{
    for (const FlagGroup* group : AllGroups) {
        for (const FlagDef& row : group->rows) {
            if (name == row.controlName) {
                return &row;
            }
        }
    }
    return nullptr;
}

SIZE WindowSize(UINT dpi)
{
    RECT rect{0, 0, form::ToPixelsAt(form::ClientWidth, static_cast<int>(dpi)),
              form::ToPixelsAt(form::ClientHeight, static_cast<int>(dpi))};
    if (AdjustWindowRectExForDpi(&rect, Style, FALSE, ExStyle, dpi) == FALSE) {
        throw Win32Error("work out the window's size");
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = ClassName;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(FLAGWRIGHT_ICON));
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw Win32Error("register the window class");
    }
}

HICON LoadIconAt(HINSTANCE instance, int size)
{
    auto* icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(FLAGWRIGHT_ICON),
                                               IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        throw Win32Error("load the program's icon");
    }
    return icon;
}

} // namespace

Form1::Form1(HINSTANCE instance) : instance_(instance)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterWindowClass(instance, &Procedure);

    const UINT systemDpi = GetDpiForSystem();
    const SIZE size = WindowSize(systemDpi);
    window_ = CreateWindowExW(ExStyle, ClassName, Widen(form::WindowCaption).c_str(), Style,
                              CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr,
                              instance, this);
    if (window_ == nullptr) {
        throw Win32Error("create the window");
    }
    createControls(instance);
    // The window may have opened on a monitor of another DPI than the system's.
    applyDpi(GetDpiForWindow(window_));
    focus_ = control(ATTR.rows.front().controlName);
}

Form1::~Form1()
{
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    for (HICON icon : {bigIcon_, smallIcon_}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

HWND Form1::control(std::string_view name) const noexcept
{
    return window_ == nullptr ? nullptr : FindControl(window_, name);
}

void Form1::createControls(HINSTANCE instance)
{
    std::string storage;
    for (std::string_view name : CreationOrder()) {
        const Kind kind = KindOf(name);
        HWND child = CreateWindowExW(kind.exStyle, kind.windowClass,
                                     Widen(InitialText(name, storage)).c_str(),
                                     WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0, window_,
                                     FromInteger<HMENU>(ControlId(name)), instance, nullptr);
        if (child == nullptr) {
            throw Win32Error("create the control " + std::string(name));
        }
        if (const FlagDef* row = RowOf(name)) {
            SetFlagTag(child, row->tag);
        }
    }
}

void Form1::createToolTips(HINSTANCE instance)
{
    toolTips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    if (toolTips_ == nullptr) {
        throw Win32Error("create the tool tips");
    }
    for (const FlagGroup* group : AllGroups) {
        for (const FlagDef& row : group->rows) {
            // The text is asked for each time, since what fits changes with the DPI.
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window_;
            tool.uId = reinterpret_cast<UINT_PTR>(control(row.controlName));
            tool.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

LRESULT Form1::notify(NMHDR& header)
{
    if (header.code == NM_CUSTOMDRAW &&
        RowOf(ControlName(static_cast<int>(header.idFrom))) != nullptr) {
        return DrawFlagBox(reinterpret_cast<const NMCUSTOMDRAW&>(header));
    }
    if (header.code == TTN_GETDISPINFOW) {
        auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
        HWND box = FromInteger<HWND>(header.idFrom);
        toolTipText_.clear();
        if (!CaptionFits(box)) {
            toolTipText_ = WindowText(box);
        }
        info.lpszText = toolTipText_.data();
        return 0;
    }
    return 0;
}

void Form1::applyDpi(UINT dpi)
{
    dpi_ = dpi;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) ==
        FALSE) {
        throw Win32Error("read the system's message font");
    }
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (font == nullptr) {
        throw Win32Error("create the message font");
    }

    const auto at = [dpi](form::Twips twips) {
        return form::ToPixelsAt(twips, static_cast<int>(dpi));
    };
    for (const form::Placement& placement : form::Controls) {
        HWND child = control(placement.control);
        SetWindowPos(child, nullptr, at(placement.left), at(placement.top), at(placement.width),
                     at(placement.height), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    font_ = font;

    HICON big = LoadIconAt(instance_, GetSystemMetricsForDpi(SM_CXICON, dpi));
    HICON small = LoadIconAt(instance_, GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    for (HICON old : {bigIcon_, smallIcon_}) {
        if (old != nullptr) {
            DestroyIcon(old);
        }
    }
    bigIcon_ = big;
    smallIcon_ = small;

    const SIZE size = WindowSize(dpi);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

bool Form1::PreTranslate(MSG& message) noexcept
{
    if (window_ == nullptr) {
        return false;
    }
    // The tool tips come with the mouse: a tool tip window costs the start
    // a new top-level window, and only a pointer ever shows one.
    if (message.message == WM_MOUSEMOVE && toolTips_ == nullptr &&
        IsChild(window_, message.hwnd) != FALSE) {
        RunHandler(window_, [this, &message] {
            createToolTips(instance_);
            SendMessageW(toolTips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
        });
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT CALLBACK Form1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_NCCREATE) {
        const auto* creation = FromInteger<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Form1*>(creation->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = FromInteger<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    RunHandler(window, [&] { result = self->respond(message, wParam, lParam); });
    return result;
}

LRESULT Form1::respond(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), FromInteger<HWND>(lParam));
        return 0;
    case WM_NOTIFY:
        return notify(*FromInteger<NMHDR*>(lParam));
    case WM_ACTIVATE:
        // A dialog's habit: the focus leaves with the window and comes back
        // to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focused = GetFocus();
                focused != nullptr && IsChild(window_, focused) != FALSE) {
                focus_ = focused;
            }
        } else if (focus_ != nullptr) {
            SetFocus(focus_);
        }
        return 0;
    case WM_SETFOCUS:
        if (focus_ != nullptr) {
            SetFocus(focus_);
        }
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = FromInteger<const RECT*>(lParam);
        applyDpi(HIWORD(wParam));
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        for (const FlagGroup* group : AllGroups) {
            for (const FlagDef& row : group->rows) {
                if (HWND box = control(row.controlName)) {
                    ReleaseFlagTag(box);
                }
            }
        }
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        HWND window = std::exchange(window_, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void Form1::command(int id, int code, HWND control)
{
    if (code != BN_CLICKED) {
        return;
    }
    const std::string_view name = ControlName(id);
    for (const FlagGroup* group : AllGroups) {
        if (name == group->button.name) {
            calculate(*group);
            return;
        }
    }
    if (RowOf(name) != nullptr) {
        const LRESULT state = SendMessageW(control, BM_GETCHECK, 0, 0);
        SendMessageW(control, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    }
}

void Form1::calculate(const FlagGroup& group)
{
    ControlGroupView view(window_, group);
    CalculateGroupTotal(group, view);
}

int Run(HINSTANCE instance, int show) noexcept
{
    int status = 1;
    RunHandler(nullptr, [&] {
        Form1 window(instance);
        ShowWindow(window.handle(), show);
        UpdateWindow(window.handle());
        MSG message;
        BOOL got = 0;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
            if (got == -1) {
                throw Win32Error("read the next message");
            }
            if (!window.PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        status = static_cast<int>(message.wParam);
    });
    return status;
}

} // namespace flagwright::win32
