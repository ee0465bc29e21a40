// The Win32 window, driven by real mouse and key input under its own message
// loop. Run once at 96 DPI and once at 192 (Wine's LogPixels), where
// FLAGWRIGHT_EXPECTED_DPI says which to expect.
#include "core/flagtables.h"
#include "core/tests/rowname.h"
#include "form/cases.h"
#include "form/formdescription.h"
#include "win32/controls.h"
#include "win32/flagbox.h"
#include "win32/form1.h"
#include "win32/handles.h"
#include "win32/tests/windowdriver.h"
#include "win32/text.h"
#include "win32/unhandlederror.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <psapi.h>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include <wrl/client.h>

using namespace flagwright;
using namespace flagwright::win32;
using namespace flagwright::win32::testing;

namespace {

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        previous_ = UnhandledErrors::Replace([this](HWND /*window*/, std::string_view message) {
            presented_.emplace_back(message);
        });
        form_ = std::make_unique<Form1>(GetModuleHandleW(nullptr));
        Open(*form_);
    }

    void TearDown() override
    {
        form_.reset();
        UnhandledErrors::Replace(previous_);
        CoUninitialize();
    }

    [[nodiscard]] HWND control(std::string_view name) const
    {
        HWND found = form_->control(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    [[nodiscard]] std::string text(std::string_view name) const { return TextOf(control(name)); }
    void click(std::string_view name) { Click(*form_, name); }
    void press(WORD key, std::initializer_list<WORD> modifiers = {})
    {
        Press(*form_, key, modifiers);
    }
    void focus(std::string_view name)
    {
        SetFocus(control(name));
        Pump(*form_);
    }

    std::unique_ptr<Form1> form_;
    std::vector<std::string> presented_;
    ErrorPresenter previous_;
};

// What depends on the window's DPI and fonts: the runs at 192 DPI take this
// suite alone.
class Form1Layout : public Form1Test {};

// comctl32 is loaded by name with System32 as the only folder searched, yet
// the manifest still brings version 6, with the visual styles, from the
// side-by-side store, and no other comctl32 is loaded.
TEST_F(Form1Test, TheCommonControlsAreVersion6FromTheSideBySideStore)
{
    std::array<HMODULE, 512> modules{};
    DWORD bytes = 0;
    ASSERT_TRUE(EnumProcessModules(GetCurrentProcess(), modules.data(),
                                   static_cast<DWORD>(sizeof(modules)), &bytes));
    std::vector<std::string> comctl32;
    for (std::size_t i = 0; i < bytes / sizeof(HMODULE); ++i) {
        std::array<wchar_t, MAX_PATH> path{};
        GetModuleFileNameW(modules.at(i), path.data(), MAX_PATH);
        std::string name = Narrow(path.data());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        if (name.ends_with("\\comctl32.dll")) {
            comctl32.push_back(name);
        }
    }
    ASSERT_EQ(comctl32.size(), 1U);
    EXPECT_NE(comctl32.front().find("\\winsxs\\"), std::string::npos) << comctl32.front();
    EXPECT_NE(comctl32.front().find("common-controls"), std::string::npos) << comctl32.front();
}

TEST_F(Form1Layout, OpensWithBothTotalsAtZeroEveryBoxClearAndTheFocusOnCheck1)
{
    EXPECT_EQ(TextOf(form_->handle()), "Flagwright");
    EXPECT_EQ(text("Text1"), "0");
    EXPECT_EQ(text("Text2"), "0");
    for (const FlagGroup* group : AllGroups) {
        for (const FlagDef& row : group->rows) {
            EXPECT_EQ(StateOf(control(row.controlName)), BST_UNCHECKED) << row.controlName;
            EXPECT_EQ(TextOf(control(row.controlName)), row.caption);
        }
        EXPECT_EQ(text(group->heading.name), group->heading.caption);
        EXPECT_EQ(text(group->button.name), group->button.caption);
    }
    EXPECT_EQ(FocusedName(*form_), "Check1");
    EXPECT_NE(SendMessageW(form_->handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(form_->handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(Form1Layout, IsFixedInSizeButCanBeMinimisedAndClosed)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form_->handle(), GWL_STYLE));
    EXPECT_EQ(style & WS_THICKFRAME, 0U);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0U);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0U);
    EXPECT_NE(style & WS_SYSMENU, 0U);
}

// Each row a fresh window.
class Form1Totals : public Form1Test,
                    public ::testing::WithParamInterface<form::cases::TickCase> {};

TEST_P(Form1Totals, TheButtonWritesTheTotalOfItsGroupsTickedBoxes)
{
    const form::cases::TickCase& row = GetParam();
    const FlagGroup& group = row.group == ATTR.name ? ATTR : BHVR;
    const FlagGroup& other = &group == &ATTR ? BHVR : ATTR;
    SetWindowTextW(control(other.resultName), L"untouched");
    for (const std::string_view name : row.ticked) {
        if (name.empty()) {
            break;
        }
        click(name);
        ASSERT_EQ(StateOf(control(name)), BST_CHECKED) << name;
    }
    // Ticking alone changes no total.
    EXPECT_EQ(text(group.resultName), "0");
    click(group.button.name);
    EXPECT_EQ(text(group.resultName), row.total);
    EXPECT_EQ(text(other.resultName), "untouched");
}

INSTANTIATE_TEST_SUITE_P(, Form1Totals, ::testing::ValuesIn(form::cases::Totals),
                         flagwright::testing::ByRowName());

TEST_F(Form1Test, PressingAgainGivesTheSameTotalAndTheOtherGroupKeepsItsOwn)
{
    click("Check15");
    click("Command2");
    EXPECT_EQ(text("Text2"), "32");
    click("Check2");
    click("Command1");
    EXPECT_EQ(text("Text1"), "2");
    EXPECT_EQ(text("Text2"), "32");
    click("Command2");
    click("Command2");
    EXPECT_EQ(text("Text2"), "32");
    EXPECT_EQ(text("Text1"), "2");
}

// Click and Space toggle clear and ticked, and turn greyed into ticked.
class Form1Toggles
    : public Form1Test,
      public ::testing::WithParamInterface<std::tuple<form::cases::ToggleCase, bool>> {};

TEST_P(Form1Toggles, AFlagBoxGoesToItsNextState)
{
    const auto& [row, bySpace] = GetParam();
    HWND box = control("Check4");
    SendMessageW(box, BM_SETCHECK, static_cast<WPARAM>(Bst(row.before)), 0);
    if (bySpace) {
        focus("Check4");
        press(VK_SPACE);
    } else {
        click("Check4");
    }
    EXPECT_EQ(StateOf(box), Bst(row.after));
    EXPECT_EQ(text("Text1"), "0");
}

INSTANTIATE_TEST_SUITE_P(, Form1Toggles,
                         ::testing::Combine(::testing::ValuesIn(form::cases::Toggles),
                                            ::testing::Bool()),
                         [](const auto& row) {
                             return flagwright::testing::RowName(std::get<0>(row.param).name) +
                                    (std::get<1>(row.param) ? "_by_Space" : "_by_click");
                         });

TEST_F(Form1Test, AGreyedBoxAddsNothing)
{
    SendMessageW(control("Check1"), BM_SETCHECK, BST_INDETERMINATE, 0);
    click("Check2");
    click("Command1");
    EXPECT_EQ(text("Text1"), "2");
}

TEST_F(Form1Test, TabAndShiftTabWalkTheKeyboardOrderAndWrapAround)
{
    const std::vector<std::string> order = KeyboardOrder();
    ASSERT_EQ(FocusedName(*form_), order.front());
    std::vector<std::string> forward;
    for (std::size_t i = 0; i < order.size(); ++i) {
        press(VK_TAB);
        forward.push_back(FocusedName(*form_));
    }
    std::vector<std::string> expected(order.begin() + 1, order.end());
    expected.push_back(order.front());
    EXPECT_EQ(forward, expected);

    std::vector<std::string> backward;
    for (std::size_t i = 0; i < order.size(); ++i) {
        press(VK_TAB, {VK_SHIFT});
        backward.push_back(FocusedName(*form_));
    }
    EXPECT_EQ(backward, std::vector<std::string>(order.rbegin(), order.rend()));
}

TEST_F(Form1Test, SpacePressesAFocusedButton)
{
    click("Check10");
    focus("Command1");
    press(VK_SPACE);
    EXPECT_EQ(text("Text1"), "512");
}

TEST_F(Form1Test, ResultBoxRefusesTypingButItsNumberCanBeSelectedAndCopied)
{
    click("Check2");
    click("Check3");
    click("Command1");
    click("Text1");
    ASSERT_EQ(FocusedName(*form_), "Text1");
    for (WORD key : {WORD{'7'}, WORD{VK_BACK}, WORD{VK_DELETE}}) {
        press(key);
    }
    EXPECT_EQ(text("Text1"), "6");

    ASSERT_NE(OpenClipboard(form_->handle()), FALSE);
    EmptyClipboard();
    CloseClipboard();
    press('A', {VK_CONTROL});
    press('C', {VK_CONTROL});
    std::string copied;
    ASSERT_TRUE(PumpUntil(*form_, [&] {
        if (OpenClipboard(form_->handle()) == FALSE) {
            return false;
        }
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            copied = Narrow(static_cast<const wchar_t*>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return !copied.empty();
    }));
    EXPECT_EQ(copied, "6");
}

TEST_F(Form1Test, ABadTagIsPresentedAndTheBoxKeepsTheLastTotalWritten)
{
    form_->setTag("Check3", "4x");
    click("Check2");
    click("Check3");
    click("Command1");
    ASSERT_EQ(presented_.size(), 1U);
    EXPECT_NE(presented_.front().find("Check3"), std::string::npos) << presented_.front();
    EXPECT_NE(presented_.front().find("\"4x\""), std::string::npos) << presented_.front();
    EXPECT_EQ(text("Text1"), "2");

    // The window works on.
    form_->setTag("Check3", "4");
    click("Command1");
    EXPECT_EQ(text("Text1"), "6");
    EXPECT_EQ(presented_.size(), 1U);
}

TEST_F(Form1Test, AFlagBoxThatNoLongerBearsItsNameIsReported)
{
    click("Check16");
    SetWindowLongPtrW(control("Check16"), GWLP_ID, 99);
    click("Command2");
    ASSERT_EQ(presented_.size(), 1U);
    EXPECT_EQ(presented_.front(), "The window has no control named Check16.");
    EXPECT_EQ(text("Text2"), "0");
}

// The tool tip's text for a flag box; empty when it shows none.
std::string ToolTipOf(const Form1& form, HWND box)
{
    std::array<wchar_t, 256> buffer{};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = form.handle();
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    tool.lpszText = buffer.data();
    SendMessageW(form.toolTips(), TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
    return Narrow(buffer.data());
}

// What a box draws of itself, or what a test draws, in a 32-bit bitmap of
// its own: never read from the screen, where another window may lie over it.
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<const std::uint32_t*>(bits);
        EXPECT_NE(bits_, nullptr);
        old_ = SelectObject(dc_.get(), bitmap_.get());
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&&) = delete;
    Picture& operator=(Picture&&) = delete;
    ~Picture() { SelectObject(dc_.get(), old_); }

    [[nodiscard]] HDC dc() const { return dc_.get(); }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] std::uint32_t at(int x, int y) const
    {
        GdiFlush();
        return bits_[(y * width_) + x] & 0xFFFFFFU;
    }
    // The rightmost column with a pixel unlike the top-right corner's.
    [[nodiscard]] int lastInk() const
    {
        for (int x = width_ - 1; x >= 0; --x) {
            for (int y = 0; y < height_; ++y) {
                if (at(x, y) != at(width_ - 1, 0)) {
                    return x;
                }
            }
        }
        return -1;
    }

private:
    int width_;
    int height_;
    Owned<HDC, DeleteDC> dc_{CreateCompatibleDC(nullptr)};
    Owned<HBITMAP, DeleteObject> bitmap_;
    const std::uint32_t* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

RECT ClientOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// The box as it draws itself, as a window is printed.
void PrintBox(HWND box, const Picture& picture)
{
    EXPECT_TRUE(PrintWindow(box, picture.dc(), PW_CLIENTONLY));
}

// The box's caption as the box draws it, shortened as it does, into `room`,
// but without a clip: what a picture wider than the box shows right of the
// box's edge is ink that the box would cut off.
void DrawCaption(HWND box, const RECT& room, std::uint32_t background, const Picture& picture)
{
    const RECT all{0, 0, picture.width(), ClientOf(box).bottom};
    const Owned<HBRUSH, DeleteObject> brush(CreateSolidBrush(background));
    FillRect(picture.dc(), &all, brush.get());
    HGDIOBJ old =
        SelectObject(picture.dc(), FromInteger<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SetBkMode(picture.dc(), TRANSPARENT);
    SetTextColor(picture.dc(), GetSysColor(COLOR_BTNTEXT));
    std::wstring caption = WindowText(box);
    RECT where = room;
    DrawTextW(picture.dc(), caption.data(), -1, &where, CaptionFormat | DT_NOCLIP);
    SelectObject(picture.dc(), old);
}

// The box shows its caption whole when, right of `captionLeft`, it shows the
// same pixels as the caption drawn without a clip, and that drawing has no
// ink beyond the box. A last letter that ends in the box's last column is
// whole; one that goes on beyond it is cut.
::testing::AssertionResult ShowsWholeCaption(const Picture& box, const Picture& unclipped,
                                             int captionLeft)
{
    const int height = std::min(box.height(), unclipped.height());
    for (int x = captionLeft; x < box.width(); ++x) {
        for (int y = 0; y < height; ++y) {
            if (box.at(x, y) != unclipped.at(x, y)) {
                return ::testing::AssertionFailure()
                       << "the box's pixel (" << x << ", " << y << ") differs from its caption's";
            }
        }
    }
    if (unclipped.lastInk() >= box.width()) {
        return ::testing::AssertionFailure()
               << "the caption's ink goes on to column " << unclipped.lastInk()
               << ", beyond the box's last, " << box.width() - 1 << ": a letter is cut";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsWholeCaption(HWND box)
{
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT client = ClientOf(box);
    const Picture printed(client.right, client.bottom);
    PrintBox(box, printed);
    // Room enough right of the box for any letter's overhang.
    const Picture unclipped(client.right * 2, client.bottom);
    const RECT room = CaptionRoom(box);
    DrawCaption(box, room, printed.at(client.right - 1, 0), unclipped);
    return ShowsWholeCaption(printed, unclipped, room.left);
}

// At the window's font: a caption wider than its box is drawn shortened and
// offered whole as a tool tip, one that fits is drawn whole with none, and
// no letter is cut at a box's edge. The box's text, which a screen reader
// announces, stays the whole caption.
TEST_F(Form1Test, ACaptionThatDoesNotFitIsShortenedAndOfferedWhole)
{
    EXPECT_EQ(form_->toolTips(), nullptr);
    Hover(*form_, "Check1");
    ASSERT_TRUE(PumpUntil(*form_, [this] { return form_->toolTips() != nullptr; }));
    // The focus rectangle is drawn round the caption, and is no part of it.
    focus("Command1");
    for (const FlagGroup* group : AllGroups) {
        for (const FlagDef& row : group->rows) {
            SCOPED_TRACE(std::string(row.controlName));
            HWND box = control(row.controlName);
            EXPECT_EQ(TextOf(box), row.caption);
            EXPECT_EQ(ToolTipOf(*form_, box), CaptionFits(box) ? "" : row.caption);
            EXPECT_TRUE(ShowsWholeCaption(box));
        }
    }

    HWND box = control("Check9");
    const std::wstring longCaption = L"Won't show up on remote cameras, nor on any other screen";
    SetWindowTextW(box, longCaption.c_str());
    EXPECT_FALSE(CaptionFits(box));
    EXPECT_EQ(ToolTipOf(*form_, box), Narrow(longCaption));
    EXPECT_TRUE(ShowsWholeCaption(box));
    SetWindowTextW(box, L"Short");
    EXPECT_TRUE(CaptionFits(box));
    EXPECT_EQ(ToolTipOf(*form_, box), "");
}

// The check itself, on drawings of its own: a caption whose last letter ends
// in the box's last column is whole, and the same caption one pixel further
// right is cut.
TEST_F(Form1Test, TheCaptionCheckTellsALetterEndingAtTheEdgeFromOneCutThere)
{
    HWND box = control("Check9");
    const RECT client = ClientOf(box);
    const auto background = static_cast<std::uint32_t>(GetSysColor(COLOR_BTNFACE));
    const RECT room = CaptionRoom(box);
    const Picture atItsPlace(client.right * 2, client.bottom);
    DrawCaption(box, room, background, atItsPlace);
    const int ink = atItsPlace.lastInk();
    ASSERT_GT(ink, room.left);

    struct Case {
        const char* name;
        int shift;
        bool whole;
    };
    for (const Case& c : {Case{"ending in the box's last column", client.right - 1 - ink, true},
                          Case{"one pixel too wide", client.right - ink, false}}) {
        SCOPED_TRACE(c.name);
        RECT moved = room;
        OffsetRect(&moved, c.shift, 0);
        const Picture shown(client.right, client.bottom);
        DrawCaption(box, moved, background, shown);
        const Picture unclipped(client.right * 2, client.bottom);
        DrawCaption(box, moved, background, unclipped);
        EXPECT_EQ(static_cast<bool>(ShowsWholeCaption(shown, unclipped, moved.left)), c.whole);
    }
}

// What a user would notice at the window's DPI: its size, every control where
// the description puts it, the flag boxes one row apart, each total on its
// heading's row and clear of the heading's text, and a font of that DPI.
TEST_F(Form1Layout, LayoutFollowsTheDescriptionAtTheWindowsDpi)
{
    const char* wanted = std::getenv("FLAGWRIGHT_EXPECTED_DPI");
    const int dpi = static_cast<int>(form_->dpi());
    EXPECT_EQ(dpi, wanted == nullptr ? 96 : std::atoi(wanted));
    EXPECT_EQ(static_cast<int>(GetDpiForWindow(form_->handle())), dpi);
    const auto at = [dpi](form::Twips twips) { return form::ToPixelsAt(twips, dpi); };

    RECT client{};
    GetClientRect(form_->handle(), &client);
    EXPECT_EQ(client.right, at(form::ClientWidth));
    EXPECT_EQ(client.bottom, at(form::ClientHeight));
    EXPECT_EQ(client.right, 275 * dpi / 96);
    EXPECT_EQ(client.bottom, 377 * dpi / 96);

    const auto rectOf = [this](std::string_view name) {
        RECT rect{};
        GetWindowRect(control(name), &rect);
        MapWindowPoints(nullptr, form_->handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    for (const form::ControlDef& p : form::Controls) {
        SCOPED_TRACE(std::string(p.name));
        const RECT rect = rectOf(p.name);
        EXPECT_EQ(rect.left, at(p.left));
        EXPECT_EQ(rect.top, at(p.top));
        EXPECT_EQ(rect.right - rect.left, at(p.width));
        EXPECT_EQ(rect.bottom - rect.top, at(p.height));
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(rect.bottom, client.bottom);
    }

    auto* font = FromInteger<HFONT>(SendMessageW(control("Check1"), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW logFont{};
    GetObjectW(font, sizeof(logFont), &logFont);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                               static_cast<UINT>(dpi));
    EXPECT_EQ(logFont.lfHeight, metrics.lfMessageFont.lfHeight);
    EXPECT_EQ(std::wstring(logFont.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName));

    for (const FlagGroup* group : AllGroups) {
        SCOPED_TRACE(std::string(group->name));
        std::vector<RECT> column;
        for (const FlagDef& row : group->rows) {
            column.push_back(rectOf(row.controlName));
        }
        std::sort(column.begin(), column.end(),
                  [](const RECT& a, const RECT& b) { return a.top < b.top; });
        for (std::size_t i = 1; i < column.size(); ++i) {
            EXPECT_EQ(column[i].left, column[0].left);
            EXPECT_EQ(column[i].top - column[i - 1].top, 16 * dpi / 96);
        }

        const RECT heading = rectOf(group->heading.name);
        const RECT total = rectOf(group->resultName);
        HDC dc = GetDC(control(group->heading.name));
        HGDIOBJ old = SelectObject(dc, font);
        const std::wstring caption = Widen(group->heading.caption);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(control(group->heading.name), dc);
        EXPECT_EQ(total.top, heading.top);
        EXPECT_GT(total.left, heading.left + extent.cx);
    }
}

TEST_F(Form1Test, EachResultBoxFollowsItsHeadingSoThatAccessibilityNamesItByIt)
{
    for (const FlagGroup* group : AllGroups) {
        SCOPED_TRACE(std::string(group->name));
        HWND total = control(group->resultName);
        EXPECT_EQ(GetWindow(total, GW_HWNDPREV), control(group->heading.name));

        IAccessible* accessible = nullptr;
        // __uuidof, not IID_IAccessible: MinGW takes that one from oleacc.dll's
        // import table, which holds an address rather than the IID.
        ASSERT_EQ(AccessibleObjectFromWindow(total, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(name == nullptr ? std::string() : Narrow(name), group->heading.caption);
        SysFreeString(name);
        accessible->Release();
    }
}

// The windows whose live region changed, as a screen reader hears of them.
std::vector<HWND>& LiveRegionChanges()
{
    static std::vector<HWND> changed;
    return changed;
}

void CALLBACK RecordLiveRegionChange(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object,
                                     LONG child, DWORD /*thread*/, DWORD /*time*/)
{
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED && object == OBJID_CLIENT &&
        child == CHILDID_SELF) {
        LiveRegionChanges().push_back(window);
    }
}

using Microsoft::WRL::ComPtr;

// The MSAA object of a window's client area, or none.
ComPtr<IAccessible> ClientObject(HWND window)
{
    ComPtr<IAccessible> accessible;
    // __uuidof, not IID_IAccessible: MinGW takes that one from oleacc.dll's
    // import table, which holds an address rather than the IID.
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(accessible.GetAddressOf())) != S_OK) {
        return nullptr;
    }
    return accessible;
}

VARIANT Self()
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A BSTR-valued property of an object itself, as UTF-8; "" for none.
template <typename Get> std::string StringOf(IAccessible& accessible, Get get)
{
    BSTR raw = nullptr;
    const HRESULT result = (accessible.*get)(Self(), &raw);
    const OwnedBstr value(raw);
    return result == S_OK && value != nullptr ? Narrow(value.get()) : std::string();
}

// A press tells a screen reader once, for its own group's result box and once
// the total is there, that the box's live region changed; a failed press
// tells nothing.
TEST_F(Form1Test, EachPressTellsAScreenReaderOnceThatItsResultBoxChanged)
{
    LiveRegionChanges().clear();
    const OwnedWinEventHook hook(
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        RecordLiveRegionChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT));
    ASSERT_NE(hook, nullptr);
    click("Check2");
    click("Check3");
    EXPECT_TRUE(LiveRegionChanges().empty());
    click("Command1");
    PumpUntil(*form_, [] { return !LiveRegionChanges().empty(); });
    Pump(*form_);
    EXPECT_EQ(LiveRegionChanges(), std::vector<HWND>{control("Text1")});
    const ComPtr<IAccessible> total = ClientObject(control("Text1"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(StringOf(*total.Get(), &IAccessible::get_accValue), "6");

    click("Check20");
    click("Command2");
    PumpUntil(*form_, [] { return LiveRegionChanges().size() == 2; });
    EXPECT_EQ(LiveRegionChanges(), (std::vector<HWND>{control("Text1"), control("Text2")}));

    form_->setTag("Check3", "4x");
    click("Command1");
    Pump(*form_);
    EXPECT_EQ(presented_.size(), 1U);
    EXPECT_EQ(LiveRegionChanges().size(), 2U);
}

// A screen reader's object navigation reads the controls as they are drawn,
// top to bottom, and the client area by the window's title.
TEST_F(Form1Test, AccessibilityListsTheControlsAsTheyAreDrawn)
{
    const ComPtr<IAccessible> client = ClientObject(form_->handle());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(StringOf(*client.Get(), &IAccessible::get_accName), "Flagwright");

    LONG count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    const HRESULT listedAll = AccessibleChildren(client.Get(), 0, count, children.data(), &got);
    // Every child that came is owned before anything can return early.
    std::vector<ComPtr<IDispatch>> objects;
    for (VARIANT& child : children) {
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
            objects.emplace_back().Attach(child.pdispVal);
        }
    }
    ASSERT_TRUE(SUCCEEDED(listedAll));
    std::vector<HWND> listed;
    for (const ComPtr<IDispatch>& object : objects) {
        ComPtr<IAccessible> accessible;
        HWND window = nullptr;
        if (SUCCEEDED(object.As(&accessible))) {
            WindowFromAccessibleObject(accessible.Get(), &window);
        }
        listed.push_back(window);
    }
    ASSERT_EQ(listed.size(), form::Controls.size());

    const auto placeOf = [this](HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, form_->handle(), reinterpret_cast<POINT*>(&rect), 2);
        return std::pair(rect.top, rect.left);
    };
    std::vector<HWND> asDrawn = listed;
    std::stable_sort(asDrawn.begin(), asDrawn.end(),
                     [&](HWND a, HWND b) { return placeOf(a) < placeOf(b); });
    EXPECT_EQ(listed, asDrawn);
    EXPECT_EQ(listed.at(15), control("Check20"));
}

BOOL CALLBACK CountProgramWindow(HWND window, LPARAM count)
{
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    if (std::wstring_view(name.data(), static_cast<std::size_t>(length)) == WindowClassName) {
        ++*FromInteger<int*>(count);
    }
    return TRUE;
}

// The program's top-level windows on this thread, known by their class: a
// message such as WM_GETTEXT could reach a procedure whose object is gone.
int ProgramWindows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountProgramWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// A window that cannot be built whole is gone before its error is shown: no
// window of the program, nor its procedure, is there for the message box's
// loop to reach, and no quit is pending to close that box unread.
class Form1Construction : public ::testing::TestWithParam<form::ControlKind> {};

TEST_P(Form1Construction, AControlThatCannotBeMadeLeavesNoWindowAndEndsTheProgramWith1)
{
    const form::ControlKind kind = GetParam();
    ControlClasses classes = StandardControlClasses;
    classes.at(form::KindIndex(kind)) = L"Flagwright.NoSuchClass";
    std::vector<std::string> presented;
    int windowsWhilePresented = -1;
    bool quitPending = true;
    const ErrorPresenter previous =
        UnhandledErrors::Replace([&](HWND window, std::string_view message) {
            EXPECT_EQ(window, nullptr);
            presented.emplace_back(message);
            windowsWhilePresented = ProgramWindows();
            MSG quit;
            quitPending = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        });
    const int status = win32::Run(GetModuleHandleW(nullptr), SW_SHOWNORMAL, classes);
    UnhandledErrors::Replace(previous);

    EXPECT_EQ(status, 1);
    ASSERT_EQ(presented.size(), 1U);
    EXPECT_EQ(presented.front().rfind("Windows could not create the control ", 0), 0U)
        << presented.front();
    EXPECT_EQ(windowsWhilePresented, 0);
    EXPECT_FALSE(quitPending);
    EXPECT_EQ(ProgramWindows(), 0);
}

INSTANTIATE_TEST_SUITE_P(, Form1Construction,
                         ::testing::Values(form::ControlKind::Heading, form::ControlKind::FlagBox,
                                           form::ControlKind::ResultBox, form::ControlKind::Button),
                         [](const auto& row) { return std::string(form::KindName(row.param)); });

} // namespace
