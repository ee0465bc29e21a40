// Prints each control's name and its rectangle in device-independent pixels,
// one per line, so that scripts driving the real window aim where the
// window description puts things.
#include "ui/formdescription.h"

#include <iostream>

int main()
{
    using namespace flagwright::form;
    for (const Placement& p : Controls) {
        std::cout << p.control << ' ' << ToPixels(p.left) << ' ' << ToPixels(p.top) << ' '
                  << ToPixels(p.width) << ' ' << ToPixels(p.height) << '\n';
    }
    std::cout << WindowName << " 0 0 " << ToPixels(ClientWidth) << ' ' << ToPixels(ClientHeight)
              << '\n';
    return 0;
}
