#pragma once

#include <windows.h>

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

} // namespace flagwright::win32
