// Prints each control's name and its rectangle in device-independent pixels,
// one per line, so that scripts driving the real window aim where the
// window description puts things. With the argument "captions" it prints
// instead, for scripts that find controls as a screen reader does, each
// control's name and the name it is announced by, separated by a tab: its
// caption, or for a result box its group's heading.
#include "core/flagtables.h"
#include "form/formdescription.h"

#include <iostream>
#include <span>
#include <string_view>

namespace {

void PrintCaptions()
{
    for (const flagwright::FlagGroup* group : flagwright::AllGroups) {
        std::cout << group->heading.name << '\t' << group->heading.caption << '\n';
        std::cout << group->resultName << '\t' << group->heading.caption << '\n';
        for (const flagwright::FlagDef& row : group->rows) {
            std::cout << row.controlName << '\t' << row.caption << '\n';
        }
        std::cout << group->button.name << '\t' << group->button.caption << '\n';
    }
    std::cout << flagwright::form::WindowName << '\t' << flagwright::form::WindowCaption << '\n';
}

void PrintGeometry()
{
    using namespace flagwright::form;
    for (const Placement& p : Controls) {
        std::cout << p.control << ' ' << ToPixels(p.left) << ' ' << ToPixels(p.top) << ' '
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
    } else {
        PrintGeometry();
    }
    return 0;
}
