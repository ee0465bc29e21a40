/*
 * Connects the page's controls to the calculations. Start registers each button under its index in
 * form::Controls, and the page hands that index back to Press. Both run inside ShowErrorOf, so an
 * exception ends in the page's error dialog.
 */
#include "web/page.h"

#include "form/formdescription.h"
#include "form/press.h"
#include "form/runhandler.h"
#include "web/dom.h"
#include "web/domgroupview.h"

#include <stdexcept>
#include <string_view>

namespace flagwright::web {

namespace {

void ShowErrorOf(auto&& handler) noexcept
{
    form::RunHandler(handler, [](std::string_view message) { ShowError(message); });
}

void Bind()
{
    for (std::size_t i = 0; i < form::Controls.size(); ++i) {
        if (form::Controls.at(i).kind == form::ControlKind::Button) {
            ListenForPress(form::Controls.at(i).name, i);
        }
    }
    // The order wraps: Tab from the last control goes to the first.
    const std::size_t count = form::KeyboardOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Adding count before subtracting 1 keeps the unsigned index from wrapping: with 5
        // controls, the one before 0 is (0 + 5 - 1) % 5 = 4.
        SetTabNeighbours(form::Controls.at(form::KeyboardOrder.at(i)).name,
                         form::Controls.at(form::KeyboardOrder.at((i + 1) % count)).name,
                         form::Controls.at(form::KeyboardOrder.at((i + count - 1) % count)).name);
    }
}

} // namespace

void Start() noexcept
{
    ShowErrorOf(Bind);
}

void Press(std::size_t index) noexcept
{
    ShowErrorOf([index] {
        // The range is tested first, since at() would throw its own error. A negative index from
        // the page arrives here as a huge number and fails this test too.
        if (index >= form::Controls.size() ||
            form::Controls.at(index).kind != form::ControlKind::Button) {
            throw std::logic_error("A press reached the program from a control that is no button.");
        }
        const FlagGroup& group = *form::Controls.at(index).group;
        DomGroupView view(group);
        form::Press(group, view, [](std::string_view text) { Announce(text); });
    });
}

} // namespace flagwright::web
