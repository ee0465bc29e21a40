/*
 * Reads and writes one flag group's controls for the calculation, turning a row or the result name
 * into a window handle. Each read or write goes through Control, which finds the child by name and
 * checks its window class, and no handle is kept afterwards. The shared helpers then read the
 * check state, tag or text, and failures leave as exceptions that name the control.
 */
#include "win32/controlgroupview.h"

#include "core/errors.h"
#include "form/flagbox.h"
#include "win32/controls.h"
#include "win32/text.h"
#include "win32/win32error.h"

#include <array>
#include <string>

namespace flagwright::win32 {

namespace {

// The named control, which must be of the window class that the window makes
// controls of `kind` of.
HWND Control(HWND window, std::string_view name, form::ControlKind kind)
{
    HWND control = FindControl(window, name);
    if (control == nullptr) {
        throw ControlError::NoSuchControl(name);
    }
    std::array<wchar_t, 32> className{};
    const int length = GetClassNameW(control, className.data(), static_cast<int>(className.size()));
    const std::wstring_view expected = StandardClassOf(kind);
    // Ignores case, as window class names do. A failed GetClassNameW gives length 0, which matches
    // no class and so ends in the same error.
    if (CompareStringOrdinal(className.data(), length, expected.data(),
                             static_cast<int>(expected.size()), TRUE) != CSTR_EQUAL) {
        throw ControlError("The control " + std::string(name) + " is not a " +
                           (kind == form::ControlKind::ResultBox ? "text box." : "check box."));
    }
    return control;
}

} // namespace

// The group is kept by reference and must outlive the view.
ControlGroupView::ControlGroupView(HWND window, const FlagGroup& group)
    : window_(window), group_(group)
{
}

HWND ControlGroupView::resultBox() const
{
    return Control(window_, group_.resultName, form::ControlKind::ResultBox);
}

HWND ControlGroupView::flagBox(std::size_t row) const
{
    return Control(window_, form::FlagBoxOf(group_, row), form::ControlKind::FlagBox);
}

void ControlGroupView::SetResultText(std::string_view text)
{
    if (SetWindowTextW(resultBox(), Widen(text).c_str()) == FALSE) {
        // Read before the message is built, since building a string may change the thread's last
        // error.
        const DWORD code = GetLastError();
        throw Win32Error("write the total into " + std::string(group_.resultName), code);
    }
}

std::string ControlGroupView::GetResultText()
{
    return Narrow(WindowText(resultBox(), "read the total in " + std::string(group_.resultName)));
}

CheckState ControlGroupView::GetState(std::size_t row)
{
    return ButtonCheckState(flagBox(row), group_.rows[row].controlName);
}

std::string ControlGroupView::GetTag(std::size_t row)
{
    return FlagTag(flagBox(row), group_.rows[row].controlName);
}

} // namespace flagwright::win32
