#include "core/flagtables.h"

#include <gtest/gtest.h>

#include <string_view>

namespace flagwright {
namespace {

// Every caption, tag and name is shown by the window or read by a
// screen reader as it stands: plain printable ASCII on one line.
TEST(FlagTables, TextsArePrintableAscii)
{
    const auto printable = [](std::string_view text) {
        for (const char c : text) {
            if (c < 0x20 || c > 0x7e) {
                return false;
            }
        }
        return !text.empty();
    };
    for (const FlagGroup* group : AllGroups) {
        SCOPED_TRACE(group->name);
        EXPECT_TRUE(printable(group->heading.caption));
        EXPECT_TRUE(printable(group->button.caption));
        for (const FlagDef& row : group->rows) {
            SCOPED_TRACE(row.controlName);
            EXPECT_TRUE(printable(row.caption));
            EXPECT_TRUE(printable(row.tag));
        }
    }
}

// The spellings that an editor "fixing" the tables would most likely break.
TEST(FlagTables, CaptionsKeepTheirExactSpelling)
{
    EXPECT_EQ(ATTR.rows[8].caption, "Won't show up on remote cameras");
    EXPECT_EQ(BHVR.heading.caption, "BHVR (behavior)");
    EXPECT_EQ(BHVR.rows[4].caption, "Rizudezov can activate 2 it");
    EXPECT_EQ(BHVR.rows[5].caption, "Rizudezov can activate 1 it");
}

TEST(FlagTables, BhvrIsWalkedFromCheck15DownToCheck20)
{
    EXPECT_EQ(BHVR.rows.front().controlName, "Check15");
    EXPECT_EQ(BHVR.rows.front().value(), 32);
    EXPECT_EQ(BHVR.rows.back().controlName, "Check20");
    EXPECT_EQ(BHVR.rows.back().value(), 1);
}

} // namespace
} // namespace flagwright
