// Random use of the real Win32 window: thousands of clicks, key presses and
// button presses from a fixed seed, sent as real input and each checked
// against a model of what the user should see. FLAGWRIGHT_SOAK_SEED and
// FLAGWRIGHT_SOAK_ACTIONS override the defaults; a failure names the seed
// and the action that broke.
#include "core/flagtables.h"
#include "core/flagtotal.h"
#include "win32/form1.h"
#include "win32/tests/windowdriver.h"
#include "win32/unhandlederror.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace flagwright;
using namespace flagwright::win32;
using namespace flagwright::win32::testing;

namespace {

unsigned EnvOr(const char* name, unsigned fallback)
{
    const char* value = std::getenv(name);
    return value == nullptr ? fallback : static_cast<unsigned>(std::strtoul(value, nullptr, 10));
}

TEST(Soak, RandomUseMatchesTheModel)
{
    const unsigned seed = EnvOr("FLAGWRIGHT_SOAK_SEED", 20261218U);
    const unsigned actions = EnvOr("FLAGWRIGHT_SOAK_ACTIONS", 5000U);
    std::vector<std::string> presented;
    const ErrorPresenter previous =
        SetErrorPresenter([&presented](HWND /*window*/, std::string_view message) {
            presented.emplace_back(message);
        });

    Form1 form(GetModuleHandleW(nullptr));
    Open(form);

    struct Row {
        std::string name;
        FlagTotal value;
        LRESULT expected;
    };
    std::array<std::vector<Row>, 2> rows;
    std::array<std::string, 2> expectedText{"0", "0"};
    for (std::size_t g = 0; g < AllGroups.size(); ++g) {
        for (const FlagDef& def : AllGroups.at(g)->rows) {
            rows.at(g).push_back({std::string(def.controlName), def.value(), BST_UNCHECKED});
        }
    }
    const std::vector<std::string> cycle = KeyboardOrder();
    const auto toggled = [](LRESULT state) {
        return state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    };

    std::mt19937 random(seed);
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::map<std::string, int> counts;
    for (unsigned action = 0; action < actions; ++action) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", action " << action);
        const std::size_t g = pick(2);
        const FlagGroup& group = *AllGroups.at(g);
        Row& row = rows.at(g).at(pick(rows.at(g).size()));
        const std::size_t kind = pick(100);
        if (kind < 30) {
            Click(form, row.name);
            row.expected = toggled(row.expected);
            ++counts["click a box"];
        } else if (kind < 45) {
            SetFocus(form.control(row.name));
            Press(form, VK_SPACE);
            row.expected = toggled(row.expected);
            ++counts["space on a box"];
        } else if (kind < 48) {
            // Only the program can grey a box; a greyed one must count as clear.
            SendMessageW(form.control(row.name), BM_SETCHECK, BST_INDETERMINATE, 0);
            row.expected = BST_INDETERMINATE;
            ++counts["grey a box"];
        } else if (kind < 70) {
            if (pick(2) == 0) {
                Click(form, group.button.name);
            } else {
                SetFocus(form.control(group.button.name));
                Press(form, VK_SPACE);
            }
            FlagTotal total = 0;
            for (const Row& r : rows.at(g)) {
                total = static_cast<FlagTotal>(total | (r.expected == BST_CHECKED ? r.value : 0));
            }
            expectedText.at(g) = FlagTotalToText(total);
            ++counts["press a button"];
        } else if (kind < 90) {
            const bool back = pick(2) == 0;
            const auto at = std::find(cycle.begin(), cycle.end(), FocusedName(form));
            ASSERT_NE(at, cycle.end()) << "the focus is on no control of the keyboard order";
            const auto index = static_cast<std::size_t>(at - cycle.begin());
            const std::size_t next = (index + (back ? cycle.size() - 1 : 1)) % cycle.size();
            Press(form, VK_TAB,
                  back ? std::initializer_list<WORD>{VK_SHIFT} : std::initializer_list<WORD>{});
            ASSERT_EQ(FocusedName(form), cycle.at(next));
            ++counts[back ? "shift+tab" : "tab"];
        } else {
            Click(form, group.resultName);
            for (WORD key : {WORD{'7'}, WORD{'X'}, WORD{VK_BACK}, WORD{VK_DELETE}}) {
                Press(form, key);
            }
            ++counts["type into a result box"];
        }

        for (const auto& groupRows : rows) {
            for (const Row& r : groupRows) {
                ASSERT_EQ(StateOf(form.control(r.name)), r.expected) << r.name;
            }
        }
        ASSERT_EQ(TextOf(form.control(ATTR.resultName)), expectedText[0]);
        ASSERT_EQ(TextOf(form.control(BHVR.resultName)), expectedText[1]);
    }
    EXPECT_TRUE(presented.empty()) << presented.front();
    SetErrorPresenter(previous);

    std::printf("%u actions from seed %u:", actions, seed);
    const char* separator = " ";
    for (const auto& [what, count] : counts) {
        std::printf("%s%d %s", separator, count, what.c_str());
        separator = ", ";
    }
    std::printf("\n");
}

} // namespace
