#include "web/page.h"

#include <emscripten/emscripten.h>

// The page calls this when one of its buttons is pressed.
extern "C" EMSCRIPTEN_KEEPALIVE void flagwright_press(int index)
{
    flagwright::web::Press(static_cast<std::size_t>(index));
}

int main()
{
    flagwright::web::Start();
}
