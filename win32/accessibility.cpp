/*
 * Starts COM on a thread and uses its annotation service to tell screen readers which boxes are
 * live regions. LiveRegions::Mark creates that service on first use and records the boxes it
 * annotates, Changed raises the event for a new value, and Clear undoes the annotations. COM must
 * run before the first Mark and until Clear has released the service, so a ComApartment has to
 * outlive the LiveRegions.
 */
#include "win32/accessibility.h"

#include "win32/win32error.h"

#include <oleacc.h>

#include <initguid.h>

namespace flagwright::win32 {

namespace {

// Defined by UI Automation's headers, which MinGW-w64 does not ship.
// NOLINTNEXTLINE(cert-err58-cpp): a GUID's constant initialiser cannot throw.
DEFINE_GUID(LiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d,
            0x58, 0xeb);
constexpr LONG PoliteLiveSetting = 1;

void Check(HRESULT result, const char* what)
{
    if (FAILED(result)) {
        throw Win32Error(what, result);
    }
}

} // namespace

ComApartment::ComApartment()
{
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A thread that COM already serves in another model serves this as well.
    if (result != RPC_E_CHANGED_MODE) {
        // S_FALSE, for COM already started in this model, passes as success too, and needs its own
        // CoUninitialize just as S_OK does.
        Check(result, "start COM on the window's thread");
        initialised_ = true;
    }
}

ComApartment::~ComApartment()
{
    if (initialised_) {
        CoUninitialize();
    }
}

void LiveRegions::Mark(HWND box)
{
    if (services_ == nullptr) {
        Check(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IAccPropServices,
                               reinterpret_cast<void**>(services_.ReleaseAndGetAddressOf())),
              "reach the accessibility annotation service");
    }
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = PoliteLiveSetting;
    const HRESULT result = services_->SetHwndProp(box, static_cast<DWORD>(OBJID_CLIENT),
                                                  CHILDID_SELF, LiveSettingProperty, polite);
    if (result == E_NOTIMPL) {
        return;
    }
    Check(result, "mark a result box as a live region");
    // Recorded only once the mark is set, so Clear finds services_ set whenever marked_ holds a
    // box.
    marked_.push_back(box);
}

void LiveRegions::Changed(HWND box) noexcept
{
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, box, OBJID_CLIENT, CHILDID_SELF);
}

void LiveRegions::Clear() noexcept
{
    for (HWND box : marked_) {
        MSAAPROPID property = LiveSettingProperty;
        services_->ClearHwndProps(box, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                                  1);
    }
    marked_.clear();
    services_.Reset();
}

} // namespace flagwright::win32
