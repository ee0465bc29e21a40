#pragma once

#include "core/calculation.h"
#include "core/flagtables.h"
#include "core/flagtotal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

// The random use that every front-end's soak test puts its real window
// through, and the model of what the user must then see: one seed, one mix
// of actions, one sequence, whichever window it drives.
namespace flagwright::form::soak {

inline constexpr std::uint32_t DefaultSeed = 20261218U;

enum class Action {
    ClickBox,
    SpaceOnBox,
    GreyBox, // only the program can grey a box; a greyed one must count as clear
    PressButton,
    Tab,
    ShiftTab,
    TypeIntoResult,
};

// How a button is pressed: a click, Space with the focus on it, or the
// toolkit's own programmatic press.
enum class Press { Click, Space, Programmatic };

struct Step {
    Action action;
    const FlagGroup* group;
    std::size_t row; // the box acted on, for the box actions
    Press press;     // for PressButton
};

class Model {
public:
    explicit Model(std::uint32_t seed) : random_(seed)
    {
        for (std::size_t g = 0; g < AllGroups.size(); ++g) {
            states_.at(g).assign(AllGroups.at(g)->rows.size(), CheckState::Clear);
        }
    }

    // Chooses the next action and expects what it must do.
    Step Next()
    {
        const std::size_t g = pick(AllGroups.size());
        const FlagGroup& group = *AllGroups.at(g);
        const std::size_t row = pick(group.rows.size());
        const std::size_t kind = pick(100);
        Step step{Action::TypeIntoResult, &group, row, Press::Click};
        CheckState& state = states_.at(g).at(row);
        // The model's own rule for a click, not the window's form::AfterClick:
        // the window is checked against it, so it must not share the code.
        const auto toggled = [](CheckState s) {
            return s == CheckState::Ticked ? CheckState::Clear : CheckState::Ticked;
        };
        if (kind < 30) {
            step.action = Action::ClickBox;
            state = toggled(state);
        } else if (kind < 45) {
            step.action = Action::SpaceOnBox;
            state = toggled(state);
        } else if (kind < 48) {
            step.action = Action::GreyBox;
            state = CheckState::Greyed;
        } else if (kind < 70) {
            step.action = Action::PressButton;
            step.press = static_cast<Press>(pick(3));
            FlagTotal total = 0;
            for (std::size_t r = 0; r < group.rows.size(); ++r) {
                if (states_.at(g).at(r) == CheckState::Ticked) {
                    total = static_cast<FlagTotal>(total | group.rows[r].value());
                }
            }
            texts_.at(g) = FlagTotalToText(total);
        } else if (kind < 90) {
            step.action = pick(2) == 0 ? Action::ShiftTab : Action::Tab;
        }
        ++counts_[Names.at(static_cast<std::size_t>(step.action))];
        return step;
    }

    [[nodiscard]] CheckState Expected(std::size_t group, std::size_t row) const
    {
        return states_.at(group).at(row);
    }
    [[nodiscard]] const std::string& ExpectedText(std::size_t group) const
    {
        return texts_.at(group);
    }

    // "5000 actions from seed 20261218: 1496 click a box, ..."
    [[nodiscard]] std::string Summary(std::uint32_t seed) const
    {
        int actions = 0;
        std::string counted;
        for (const auto& [what, count] : counts_) {
            actions += count;
            counted += (counted.empty() ? " " : ", ") + std::to_string(count) + " " + what;
        }
        return std::to_string(actions) + " actions from seed " + std::to_string(seed) + ":" +
               counted;
    }

private:
    static constexpr std::array<const char*, 7> Names{
        "click a box", "space on a box",        "grey a box", "press a button", "tab",
        "shift+tab",   "type into a result box"};

    std::size_t pick(std::size_t n)
    {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    std::mt19937 random_;
    std::array<std::vector<CheckState>, 2> states_;
    std::array<std::string, 2> texts_{"0", "0"};
    std::map<std::string, int> counts_;
};

} // namespace flagwright::form::soak
