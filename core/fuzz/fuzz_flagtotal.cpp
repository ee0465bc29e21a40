// Text to FlagTotal: either the documented refusal, or a value whose
// canonical text is exactly the input. Checked against an independent
// reading with std::from_chars.
#include "core/flagtotal.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool ReferenceAccepts(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && value >= flagwright::FlagTotalMin &&
           value <= flagwright::FlagTotalMax && std::to_string(value) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace flagwright;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedFlagTotal parsed = ParseFlagTotal(text);
    int expected = 0;
    if (parsed.ok != ReferenceAccepts(text, expected)) {
        std::abort();
    }
    try {
        const FlagTotal value = ToFlagTotal(text, "the fuzzed text");
        if (!parsed.ok || value != expected || FlagTotalToText(value) != text) {
            std::abort();
        }
    } catch (const ConversionError& e) {
        // The message quotes a bounded part of the text, whatever its length.
        if (parsed.ok || e.reason() != parsed.reason || e.text() != text ||
            std::string_view(e.what()).size() > 400) {
            std::abort();
        }
    }
    return 0;
}
