// CalculateGroupTotal over a fake view whose rows, states, tags, read-back
// text and failing call all come from the input, checked against a model of
// the calculation written out separately.
#include "core/calculation.h"
#include "core/tests/fakegroupview.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : std::uint8_t{0}; }
    // A short text: a length byte, then that many bytes.
    std::string text()
    {
        const std::size_t length = byte() % 12;
        std::string out;
        for (std::size_t i = 0; i < length && pos_ < size_; ++i) {
            out.push_back(static_cast<char>(data_[pos_++]));
        }
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

enum class Outcome { Done, Conversion, Overflow, Control };

struct Expected {
    Outcome outcome = Outcome::Done;
    std::optional<std::string> lastWritten;
};

// The calculation as a list of view calls, counted so that the failing call
// lands where it lands in the real one.
Expected Model(const std::vector<flagwright::CheckState>& states,
               const std::vector<std::string>& tags, const std::optional<std::string>& readBack,
               std::optional<std::size_t> failOnCall)
{
    using namespace flagwright;
    Expected model;
    std::size_t call = 0;
    const auto fails = [&] { return failOnCall == call++; };
    const auto stop = [&model](Outcome outcome) {
        model.outcome = outcome;
        return model;
    };
    if (fails()) {
        return stop(Outcome::Control);
    }
    model.lastWritten = "0";
    for (std::size_t row = 0; row < states.size(); ++row) {
        if (fails()) {
            return stop(Outcome::Control);
        }
        if (states[row] != CheckState::Ticked) {
            continue;
        }
        // the result text, then the tag
        for (int read = 0; read < 2; ++read) {
            if (fails()) {
                return stop(Outcome::Control);
            }
        }
        const ParsedFlagTotal tag = ParseFlagTotal(tags[row]);
        const ParsedFlagTotal total = ParseFlagTotal(readBack.value_or(*model.lastWritten));
        if (!tag.ok || !total.ok) {
            return stop(Outcome::Conversion);
        }
        const int sum = int{total.value} + int{tag.value};
        if (sum < FlagTotalMin || sum > FlagTotalMax) {
            return stop(Outcome::Overflow);
        }
        if (fails()) {
            return stop(Outcome::Control);
        }
        model.lastWritten = std::to_string(sum);
    }
    return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace flagwright;
    Input input(data, size);

    const std::size_t rowCount = input.byte() % 9;
    std::vector<std::string> names;
    std::vector<std::string> tags;
    std::vector<CheckState> states;
    for (std::size_t i = 0; i < rowCount; ++i) {
        names.push_back("Check" + std::to_string(i + 1));
        states.push_back(static_cast<CheckState>(input.byte() % 4));
        // Mostly real flag values, sometimes anything at all.
        const std::uint8_t kind = input.byte();
        tags.push_back(kind % 4 == 0
                           ? input.text()
                           : std::to_string((kind % 16 == 1) ? 32767 : (1 << (kind % 15))));
    }
    const std::uint8_t control = input.byte();
    const std::optional<std::size_t> failOnCall =
        control % 3 == 0 ? std::optional<std::size_t>(input.byte() % 40) : std::nullopt;
    std::optional<std::string> readBack;
    if (control % 5 == 0) {
        readBack = input.text();
    }

    std::vector<FlagDef> rows;
    rows.reserve(rowCount);
    for (std::size_t i = 0; i < rowCount; ++i) {
        rows.push_back({names[i], "Fuzzed", tags[i]});
    }
    const FlagGroup group = testing::TestGroup(rows);
    testing::FakeGroupView view(group);
    view.states = states;
    view.resultReadBack = readBack;
    view.failOnCall = failOnCall;
    const std::string before = view.result;

    Outcome outcome = Outcome::Done;
    try {
        CalculateGroupTotal(group, view);
    } catch (const ConversionError&) {
        outcome = Outcome::Conversion;
    } catch (const OverflowError&) {
        outcome = Outcome::Overflow;
    } catch (const ControlError&) {
        outcome = Outcome::Control;
    }

    const Expected expected = Model(states, tags, readBack, failOnCall);
    if (outcome != expected.outcome) {
        std::abort();
    }
    // The box holds the last total written, or what it held if the very first
    // write failed.
    if (view.result != expected.lastWritten.value_or(before)) {
        std::abort();
    }
    if (!view.written.empty() && view.written.back() != view.result) {
        std::abort();
    }
    return 0;
}
