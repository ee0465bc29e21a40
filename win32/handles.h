#pragma once

#include <windows.h>

#include <memory>
#include <oleauto.h>
#include <type_traits>

namespace flagwright::win32 {

// Window messages carry handles and pointers in their integer parameters and
// results (lParam, LRESULT, GWLP_USERDATA, a child's ID as its HMENU); this
// is the one place that turns such an integer back into what it carries.
template <typename Pointer, typename Integer>
[[nodiscard]] Pointer FromInteger(Integer value) noexcept
{
    static_assert(std::is_pointer_v<Pointer> && std::is_integral_v<Integer>);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the API hands pointers over as integers.
    return reinterpret_cast<Pointer>(static_cast<INT_PTR>(value));
}

// Every handle the program makes is owned by one of these, so that no path,
// an exception's included, leaves one behind.
template <auto Free> struct Freer {
    template <typename Handle> void operator()(Handle handle) const noexcept
    {
        static_cast<void>(Free(handle));
    }
};

// A handle of the Win32 API is a pointer (to an opaque struct, or void), so
// unique_ptr owns it as it stands.
template <typename Handle, auto Free>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Freer<Free>>;

using OwnedFont = Owned<HFONT, DeleteObject>;
using OwnedIcon = Owned<HICON, DestroyIcon>;
using OwnedWinEventHook = Owned<HWINEVENTHOOK, UnhookWinEvent>;
// A string that a COM call allocated for the caller.
using OwnedBstr = Owned<BSTR, SysFreeString>;
// What the system allocated for the caller with LocalAlloc (FormatMessage's
// FORMAT_MESSAGE_ALLOCATE_BUFFER).
template <typename T> using LocalMemory = std::unique_ptr<T, Freer<LocalFree>>;

// Destroys a window whose procedure finds its object through GWLP_USERDATA,
// cutting that link first: the object is letting its window go, and none of
// the messages of the destruction (WM_DESTROY's quit among them, which only
// a window closed by the user should post) may reach it.
inline BOOL DestroyDetachedWindow(HWND window) noexcept
{
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DestroyWindow(window);
}
using OwnedWindow = Owned<HWND, DestroyDetachedWindow>;

// A window's device context, released when this goes.
class WindowDC {
public:
    explicit WindowDC(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    ~WindowDC()
    {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    WindowDC(WindowDC&&) = delete;
    WindowDC& operator=(WindowDC&&) = delete;

    // nullptr when the system had none to give.
    [[nodiscard]] HDC get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A GDI object selected into a DC for as long as this lives; the one it
// replaced goes back in afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selected()
    {
        if (old_ != nullptr) {
            SelectObject(dc_, old_);
        }
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
    Selected(Selected&&) = delete;
    Selected& operator=(Selected&&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace flagwright::win32
