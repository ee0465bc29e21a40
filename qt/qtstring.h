#pragma once

#include <QString>

#include <string_view>

namespace flagwright {

// The tables' texts as Qt shows them; every one of them is ASCII.
[[nodiscard]] inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace flagwright
