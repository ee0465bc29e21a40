#pragma once

#include "core/errors.h"
#include "core/flagtables.h"

#include <cstddef>
#include <string_view>

namespace flagwright::form {

// The name of the flag box that shows a group's row, as every front-end's
// view looks it up; a row that the group does not have is a ControlError.
[[nodiscard]] inline std::string_view FlagBoxOf(const FlagGroup& group, std::size_t row)
{
    if (row >= group.rows.size()) {
        throw ControlError::NoSuchRow(group.name, row);
    }
    return group.rows[row].controlName;
}

} // namespace flagwright::form
