#pragma once

#include <windows.h>

#include <oleacc.h>

#include <vector>
#include <wrl/client.h>

namespace flagwright::win32 {

// COM on this thread for as long as this lives; the live regions need it.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ComApartment(ComApartment&&) = delete;
    ComApartment& operator=(ComApartment&&) = delete;

private:
    bool initialised_ = false;
};

// Result boxes whose changes a screen reader reads out by itself: each is
// marked a polite live region, and Changed tells that its text has a new
// value. The marks are taken off again when this goes or on Clear, as they
// must be before the boxes are destroyed.
class LiveRegions {
public:
    LiveRegions() = default;
    ~LiveRegions() { Clear(); }
    LiveRegions(const LiveRegions&) = delete;
    LiveRegions& operator=(const LiveRegions&) = delete;
    LiveRegions(LiveRegions&&) = delete;
    LiveRegions& operator=(LiveRegions&&) = delete;

    // Throws Win32Error when the system's annotation service fails; a system
    // that has none (Wine's, which says E_NOTIMPL) still gets the events.
    void Mark(HWND box);
    static void Changed(HWND box) noexcept;
    void Clear() noexcept;

private:
    Microsoft::WRL::ComPtr<IAccPropServices> services_;
    std::vector<HWND> marked_;
};

} // namespace flagwright::win32
