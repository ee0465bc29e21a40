// Prints each control's name and its rectangle in device-independent pixels,
// one per line, so that scripts driving the real window aim where the
// window description puts things. With the argument "captions" it prints
// instead, for scripts that find controls as a screen reader does, each
// control's name and the name it is announced by, separated by a tab: its
// caption, or for a result box its group's heading. With "tabcycle" it
// prints the names in the order that every front-end's tests expect Tab to
// visit them.
#include "form/cases.h"
#include "form/formdescription.h"

#include <iostream>
#include <span>
#include <string_view>

namespace {

void PrintCaptions()
{
    using namespace flagwright::form;
    for (const ControlDef& c : Controls) {
        const bool named = c.kind == ControlKind::ResultBox;
        std::cout << c.name << '\t' << (named ? Controls.at(c.label).text : c.text) << '\n';
    }
    std::cout << WindowName << '\t' << WindowCaption << '\n';
}

void PrintGeometry()
{
    using namespace flagwright::form;
    for (const ControlDef& p : Controls) {
        std::cout << p.name << ' ' << ToPixels(p.left) << ' ' << ToPixels(p.top) << ' '
                  << ToPixels(p.width) << ' ' << ToPixels(p.height) << '\n';
    }
    std::cout << WindowName << " 0 0 " << ToPixels(ClientWidth) << ' ' << ToPixels(ClientHeight)
              << '\n';
}

} // namespace

int main(int argc, char* argv[])
{
    const std::span args(argv, static_cast<std::size_t>(argc));
    if (args.size() > 1 && std::string_view(args[1]) == "captions") {
        PrintCaptions();
    } else if (args.size() > 1 && std::string_view(args[1]) == "tabcycle") {
        for (const std::string_view name : flagwright::form::cases::TabCycle) {
            std::cout << name << '\n';
        }
    } else {
        PrintGeometry();
    }
    return 0;
}
