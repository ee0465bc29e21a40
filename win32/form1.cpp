#include "win32/form1.h"

#include "core/calculation.h"
#include "core/flagtotal.h"
#include "form/formdescription.h"
#include "form/press.h"
#include "win32/controlgroupview.h"
#include "win32/controls.h"
#include "win32/flagbox.h"
#include "win32/handles.h"
#include "win32/resource.h"
#include "win32/systemdll.h"
#include "win32/text.h"
#include "win32/unhandlederror.h"
#include "win32/win32error.h"

#include <commctrl.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace flagwright::win32 {

namespace {

// A fixed window: no sizing border and no maximise box; minimise and close
// stay.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD ExStyle = 0;

struct Kind {
    DWORD style;
    DWORD exStyle;
};

// By form::KindIndex, as ControlClasses.
constexpr std::array<Kind, form::ControlKindCount> Kinds{{
    {SS_LEFT | SS_NOPREFIX, 0},
    // A flag box has three states; the window itself toggles it, so that a
    // click never leaves it greyed.
    {BS_3STATE | WS_TABSTOP, 0},
    // The total is an answer, not an input: it takes the focus and can be
    // selected and copied, but not typed over.
    {ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {BS_PUSHBUTTON | WS_TABSTOP, 0},
}};

SIZE WindowSize(UINT dpi)
{
    RECT rect{0, 0, form::ToPixelsAt(form::ClientWidth, static_cast<int>(dpi)),
              form::ToPixelsAt(form::ClientHeight, static_cast<int>(dpi))};
    if (AdjustWindowRectExForDpi(&rect, Style, FALSE, ExStyle, dpi) == FALSE) {
        ThrowLastError("work out the window's size");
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
    windowClass.lpszClassName = WindowClassName.data();
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(FLAGWRIGHT_ICON));
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError("register the window class");
    }
}

OwnedIcon LoadIconAt(HINSTANCE instance, int size)
{
    OwnedIcon icon(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(FLAGWRIGHT_ICON),
                                                 IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    if (icon == nullptr) {
        ThrowLastError("load the program's icon");
    }
    return icon;
}

// A press of a button runs its group's calculation; a click on a flag box
// moves it on by the one rule for all front-ends.
void Command(HWND window, int id, int code, HWND control)
{
    const form::ControlDef* def = ControlOf(id);
    if (code != BN_CLICKED || def == nullptr) {
        return;
    }
    if (def->kind == form::ControlKind::Button) {
        ControlGroupView view(window, *def->group);
        // The result box is the live region: a reader reads the total from
        // it, so the announcement's text is not needed here.
        form::Press(*def->group, view, [window, def](std::string_view) {
            LiveRegions::Changed(GetDlgItem(window, ControlId(def->group->resultName)));
        });
    } else if (def->kind == form::ControlKind::FlagBox) {
        SetButtonCheckState(control, form::AfterClick(ButtonCheckState(control, def->name)));
    }
}

} // namespace

Form1::Form1(HINSTANCE instance, const ControlClasses& classes) : instance_(instance)
{
    RegisterCommonControls(ICC_STANDARD_CLASSES);
    // Loaded now, so that a uxtheme that cannot be loaded stops the start
    // with a message instead of the first paint.
    static_cast<void>(Theme());
    RegisterWindowClass(instance, &Procedure);

    const UINT systemDpi = GetDpiForSystem();
    const SIZE size = WindowSize(systemDpi);
    // The procedure takes the window over in WM_NCCREATE, before this returns.
    if (CreateWindowExW(ExStyle, WindowClassName.data(), Widen(form::WindowCaption).c_str(), Style,
                        CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance,
                        this) == nullptr) {
        ThrowLastError("create the window");
    }
    createControls(instance, classes);
    // The window may have opened on a monitor of another DPI than the system's.
    applyDpi(GetDpiForWindow(handle()));
    focus_ = GetDlgItem(handle(), ControlId(form::KeyboardOrder.front()));
}

HWND Form1::control(std::string_view name) const noexcept
{
    return window_ == nullptr ? nullptr : FindControl(handle(), name);
}

void Form1::setTag(std::string_view name, std::string_view tag)
{
    tags_.Set(form::IndexOf(name), tag);
}

void Form1::createControls(HINSTANCE instance, const ControlClasses& classes)
{
    // In the order they are drawn, which is the order of their z-order and of
    // the window's accessibility tree, each heading right before the result
    // box it names, as Windows' accessibility names an edit control after
    // the label before it. The keyboard order is the window's own (tab).
    for (std::size_t i = 0; i < form::Controls.size(); ++i) {
        const form::ControlDef& def = form::Controls.at(i);
        const Kind& kind = Kinds.at(form::KindIndex(def.kind));
        HWND child =
            CreateWindowExW(kind.exStyle, classes.at(form::KindIndex(def.kind)),
                            Widen(def.text).c_str(), WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0,
                            handle(), FromInteger<HMENU>(ControlId(i)), instance, nullptr);
        if (child == nullptr) {
            const DWORD code = GetLastError();
            throw Win32Error("create the control " + std::string(def.name), code);
        }
        if (def.kind == form::ControlKind::FlagBox) {
            tags_.Attach(child, i, def.tag);
        } else if (def.kind == form::ControlKind::ResultBox) {
            liveRegions_.Mark(child);
        }
    }
}

void Form1::createToolTips(HINSTANCE instance)
{
    toolTips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, handle(), nullptr, instance, nullptr);
    if (toolTips_ == nullptr) {
        ThrowLastError("create the tool tips");
    }
    for (std::size_t i = 0; i < form::Controls.size(); ++i) {
        if (form::Controls.at(i).kind != form::ControlKind::FlagBox) {
            continue;
        }
        // The text is asked for each time, since what fits changes with the DPI.
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = handle();
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(handle(), ControlId(i)));
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

LRESULT Form1::notify(NMHDR& header)
{
    const form::ControlDef* def = ControlOf(static_cast<int>(header.idFrom));
    if (header.code == NM_CUSTOMDRAW && def != nullptr && def->kind == form::ControlKind::FlagBox) {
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
        ThrowLastError("read the system's message font");
    }
    OwnedFont font(CreateFontIndirectW(&metrics.lfMessageFont));
    if (font == nullptr) {
        ThrowLastError("create the message font");
    }

    const auto at = [dpi](form::Twips twips) {
        return form::ToPixelsAt(twips, static_cast<int>(dpi));
    };
    for (std::size_t i = 0; i < form::Controls.size(); ++i) {
        const form::ControlDef& def = form::Controls.at(i);
        HWND child = GetDlgItem(handle(), ControlId(i));
        SetWindowPos(child, nullptr, at(def.left), at(def.top), at(def.width), at(def.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    // The old font goes only now that no control uses it any more.
    font_ = std::move(font);

    OwnedIcon big = LoadIconAt(instance_, GetSystemMetricsForDpi(SM_CXICON, dpi));
    OwnedIcon small = LoadIconAt(instance_, GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);

    const SIZE size = WindowSize(dpi);
    SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle(), nullptr, TRUE);
}

bool Form1::PreTranslate(MSG& message) noexcept
{
    if (window_ == nullptr) {
        return false;
    }
    // The tool tips come with the mouse: a tool tip window costs the start
    // a new top-level window, and only a pointer ever shows one.
    if (message.message == WM_MOUSEMOVE && toolTips_ == nullptr &&
        IsChild(handle(), message.hwnd) != FALSE) {
        RunHandler(handle(), [this, &message] {
            createToolTips(instance_);
            SendMessageW(toolTips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
        });
    }
    return tab(message) || IsDialogMessageW(handle(), &message) != FALSE;
}

bool Form1::tab(const MSG& message) noexcept
{
    // The dialog manager walks Tab stops in z-order, which is here the order
    // the controls are drawn in; Tab and Shift+Tab follow the window's
    // keyboard order instead, as the dialog manager would otherwise.
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0 ||
        GetKeyState(VK_MENU) < 0 ||
        (message.hwnd != handle() && IsChild(handle(), message.hwnd) == FALSE)) {
        return false;
    }
    const std::size_t count = form::KeyboardOrder.size();
    const auto at = [this](std::size_t place) {
        return GetDlgItem(handle(), ControlId(form::KeyboardOrder.at(place)));
    };
    const bool back = GetKeyState(VK_SHIFT) < 0;
    std::size_t place = back ? 0 : count - 1; // from outside the order: to its first or last
    for (std::size_t i = 0; i < count; ++i) {
        if (at(i) == GetFocus()) {
            place = i;
        }
    }
    for (std::size_t step = 0; step < count; ++step) {
        place = back ? (place + count - 1) % count : (place + 1) % count;
        HWND next = at(place);
        if (IsWindowVisible(next) != FALSE && IsWindowEnabled(next) != FALSE) {
            // Focus rectangles show from the first key on, as in a dialog.
            SendMessageW(handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
            SetFocus(next);
            if ((SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
                SendMessageW(next, EM_SETSEL, 0, -1);
            }
            return true;
        }
    }
    return true;
}

LRESULT CALLBACK Form1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_NCCREATE) {
        const auto* creation = FromInteger<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Form1*>(creation->lpCreateParams);
        self->window_.reset(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = FromInteger<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DPICHANGED: {
        // These do the program's own work, which can fail (the calculation, a
        // tool tip's text, the font of a new DPI): what fails is shown, and
        // the window goes on. Nothing else that comes here can throw.
        LRESULT result = 0;
        RunHandler(window, [&] { result = self->work(message, wParam, lParam); });
        return result;
    }
    default:
        return self->respond(message, wParam, lParam);
    }
}

LRESULT Form1::work(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        Command(handle(), LOWORD(wParam), HIWORD(wParam), FromInteger<HWND>(lParam));
        return 0;
    case WM_NOTIFY:
        return notify(*FromInteger<NMHDR*>(lParam));
    case WM_DPICHANGED: {
        const auto* suggested = FromInteger<const RECT*>(lParam);
        applyDpi(HIWORD(wParam));
        SetWindowPos(handle(), nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default:
        return respond(message, wParam, lParam);
    }
}

LRESULT Form1::respond(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_ACTIVATE:
        // A dialog's habit: the focus leaves with the window and comes back
        // to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focused = GetFocus();
                focused != nullptr && IsChild(handle(), focused) != FALSE) {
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
    case WM_DESTROY:
        // Only a window that the user closed comes here; one that this
        // object lets go is detached from it first.
        tags_.Detach();
        liveRegions_.Clear();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        HWND window = window_.release();
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(handle(), message, wParam, lParam);
    }
}

int Run(HINSTANCE instance, int show, const ControlClasses& classes) noexcept
{
    int status = 1;
    RunHandler(nullptr, [&] {
        RestrictDllSearch();
        Form1 window(instance, classes);
        ShowWindow(window.handle(), show);
        UpdateWindow(window.handle());
        MSG message;
        BOOL got = 0;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
            if (got == -1) {
                ThrowLastError("read the next message");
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
