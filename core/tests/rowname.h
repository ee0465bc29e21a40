#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace flagwright::testing {

// A table row's name as GoogleTest takes it for a parameterised case, so
// that the row can be run alone: "ATTR Check2 Check3" is ATTR_Check2_Check3.
inline std::string RowName(std::string_view name)
{
    std::string row(name);
    std::replace_if(
        row.begin(), row.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return row;
}

// The name generator for INSTANTIATE_TEST_SUITE_P over rows with a `name`.
struct ByRowName {
    template <typename Info> std::string operator()(const Info& info) const
    {
        return RowName(info.param.name);
    }
};

} // namespace flagwright::testing
