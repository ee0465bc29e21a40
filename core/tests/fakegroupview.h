#pragma once

#include "core/calculation.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flagwright::testing {

// A group around rows of a test's own, to reach what the real tables cannot.
constexpr FlagGroup TestGroup(std::span<const FlagDef> rows)
{
    return {
        .name = "TEST",
        .heading = {"LabelT", "Test"},
        .resultName = "TextT",
        .button = {"CommandT", "Calculate TEST"},
        .rows = rows,
    };
}

// A GroupView over plain data that records every call and can be told to
// fail on any one of them.
class FakeGroupView final : public GroupView {
public:
    explicit FakeGroupView(const FlagGroup& group) : states(group.rows.size(), CheckState::Clear)
    {
        for (const FlagDef& row : group.rows) {
            tags.emplace_back(row.tag);
        }
    }

    void SetResultText(std::string_view text) override
    {
        Record("set " + std::string(text));
        result = text;
        written.emplace_back(text);
    }
    std::string GetResultText() override
    {
        Record("result");
        return resultReadBack.value_or(result);
    }
    CheckState GetState(std::size_t row) override
    {
        Record("state " + std::to_string(row));
        return states.at(row);
    }
    std::string GetTag(std::size_t row) override
    {
        Record("tag " + std::to_string(row));
        return tags.at(row);
    }

    std::vector<CheckState> states;
    std::vector<std::string> tags;
    std::string result = "stale";
    // When set, reading the result box gives this instead of what was written,
    // as a control that mangles its text would.
    std::optional<std::string> resultReadBack;
    std::optional<std::size_t> failOnCall; // zero-based index into calls
    std::vector<std::string> calls;
    std::vector<std::string> written;

private:
    void Record(std::string call)
    {
        const std::size_t index = calls.size();
        calls.push_back(std::move(call));
        if (failOnCall == index) {
            throw ControlError("the control behind \"" + calls.back() + "\" failed");
        }
    }
};

} // namespace flagwright::testing
