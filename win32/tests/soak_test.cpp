// Random use of the real Win32 window: thousands of clicks, key presses and
// button presses from a fixed seed, sent as real input and each checked
// against a model of what the user should see. FLAGWRIGHT_SOAK_SEED and
// FLAGWRIGHT_SOAK_ACTIONS override the defaults; a failure names the seed
// and the action that broke.
#include "core/flagtables.h"
#include "form/soak.h"
#include "win32/form1.h"
#include "win32/tests/windowdriver.h"
#include "win32/unhandlederror.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace flagwright;
using namespace flagwright::win32;
using namespace flagwright::win32::testing;

namespace {

// Unset gives the fallback, but a variable that is set is always parsed: "250" gives 250, while
// text with no leading number gives 0, which as the action count would run no actions.
unsigned EnvOr(const char* name, unsigned fallback)
{
    const char* value = std::getenv(name);
    return value == nullptr ? fallback : static_cast<unsigned>(std::strtoul(value, nullptr, 10));
}

TEST(Soak, RandomUseMatchesTheModel)
{
    const unsigned seed = EnvOr("FLAGWRIGHT_SOAK_SEED", form::soak::DefaultSeed);
    const unsigned actions = EnvOr("FLAGWRIGHT_SOAK_ACTIONS", 5000U);
    std::vector<std::string> presented;
    // Errors go into a list while the window is in use, so the run can require at the end that
    // there were none.
    const ErrorPresenter previous =
        UnhandledErrors::Replace([&presented](HWND /*window*/, std::string_view message) {
            presented.emplace_back(message);
        });

    Form1 form(GetModuleHandleW(nullptr));
    Open(form);
    const std::vector<std::string> cycle = KeyboardOrder();
    form::soak::Model model(seed);
    for (unsigned action = 0; action < actions; ++action) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", action " << action);
        // The model is never told what the window did: it picks the step here, and its
        // expectations are compared with the controls once the input has been handled.
        const form::soak::Step step = model.Next();
        const FlagGroup& group = *step.group;
        // Read before the switch, so even a Tab step must carry a valid group and row.
        const std::string box(group.rows[step.row].controlName);
        switch (step.action) {
        case form::soak::Action::ClickBox:
            Click(form, box);
            break;
        case form::soak::Action::SpaceOnBox:
            // Keys go to whichever control has the focus, so the box must have it before Space is
            // sent.
            SetFocus(form.control(box));
            Press(form, VK_SPACE);
            break;
        case form::soak::Action::GreyBox:
            // Sets the state by message instead of a click; SendMessageW returns only once the box
            // has handled it, so no pumping follows.
            SendMessageW(form.control(box), BM_SETCHECK, BST_INDETERMINATE, 0);
            break;
        case form::soak::Action::PressButton:
            switch (step.press) {
            case form::soak::Press::Click:
                Click(form, group.button.name);
                break;
            case form::soak::Press::Space:
                SetFocus(form.control(group.button.name));
                Press(form, VK_SPACE);
                break;
            case form::soak::Press::Programmatic:
                // This bypasses the input queue and so Deliver, which is why whatever the click
                // posted has to be pumped here.
                SendMessageW(form.control(group.button.name), BM_CLICK, 0, 0);
                Pump(form);
                break;
            }
            break;
        case form::soak::Action::Tab:
        case form::soak::Action::ShiftTab: {
            const bool back = step.action == form::soak::Action::ShiftTab;
            const auto at = std::find(cycle.begin(), cycle.end(), FocusedName(form));
            ASSERT_NE(at, cycle.end()) << "the focus is on no control of the keyboard order";
            const auto index = static_cast<std::size_t>(at - cycle.begin());
            // Going back adds size - 1 so that the unsigned index never drops below zero: with 5
            // stops, back from 0 gives (0 + 4) % 5 = 4, and forward from 4 gives 0.
            const std::size_t next = (index + (back ? cycle.size() - 1 : 1)) % cycle.size();
            Press(form, VK_TAB,
                  back ? std::initializer_list<WORD>{VK_SHIFT} : std::initializer_list<WORD>{});
            ASSERT_EQ(FocusedName(form), cycle.at(next));
            break;
        }
        case form::soak::Action::TypeIntoResult:
            Click(form, group.resultName);
            // The WORD casts give the list a single element type, without which it would not
            // compile.
            for (WORD key : {WORD{'7'}, WORD{'X'}, WORD{VK_BACK}, WORD{VK_DELETE}}) {
                Press(form, key);
            }
            break;
        }

        // Every group is compared, not just the one acted on, so a stray change elsewhere fails at
        // the action that caused it.
        for (std::size_t g = 0; g < AllGroups.size(); ++g) {
            for (std::size_t r = 0; r < AllGroups.at(g)->rows.size(); ++r) {
                const std::string_view name = AllGroups.at(g)->rows[r].controlName;
                ASSERT_EQ(StateOf(form.control(name)), Bst(model.Expected(g, r))) << name;
            }
            ASSERT_EQ(TextOf(form.control(AllGroups.at(g)->resultName)), model.ExpectedText(g));
        }
    }
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(presented.empty()) << presented.front();
    UnhandledErrors::Replace(previous);
    std::printf("%s\n", model.Summary(seed).c_str());
}

} // namespace
