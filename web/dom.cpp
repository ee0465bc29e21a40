#include "web/dom.h"

#include "core/errors.h"

#include <emscripten/emscripten.h>

// Each string crosses as a pointer and a length, so that no side needs the
// other's terminator; a text read back is written into the caller's buffer,
// which is made larger and the read repeated when it was too small. Each body
// only calls page.js, where the JavaScript is.
// NOLINTBEGIN: EM_JS declares functions through macros that clang-tidy reads as C.
EM_JS(int, fw_box_state, (const char* id, int idLength),
      { return flagwrightBoxState(UTF8ToString(id, idLength)); });
EM_JS(int, fw_read_text, (const char* id, int idLength, int what, char* buffer, int size),
      { return flagwrightReadText(UTF8ToString(id, idLength), what, buffer, size); });
EM_JS(int, fw_write_text, (const char* id, int idLength, const char* text, int textLength),
      { return flagwrightWriteText(UTF8ToString(id, idLength), UTF8ToString(text, textLength)); });
EM_JS(int, fw_listen_for_press, (const char* id, int idLength, int index),
      { return flagwrightListenForPress(UTF8ToString(id, idLength), index); });
EM_JS(int, fw_set_tab_neighbours,
      (const char* id, int idLength, const char* next, int nextLength, const char* previous,
       int previousLength),
      {
          return flagwrightSetTabNeighbours(UTF8ToString(id, idLength),
                                            UTF8ToString(next, nextLength),
                                            UTF8ToString(previous, previousLength));
      });
EM_JS(void, fw_announce, (const char* text, int textLength),
      { flagwrightAnnounce(UTF8ToString(text, textLength)); });
EM_JS(void, fw_show_error, (const char* text, int textLength),
      { flagwrightShowError(UTF8ToString(text, textLength)); });
// NOLINTEND

namespace flagwright::web {

namespace {

// What page.js reads with flagwrightReadText.
enum class TextOf : int { BoxTag = 0, ResultText = 1 };

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// page.js answers -1 for an element that is missing or of another kind.
void Expect(int answer, std::string_view control)
{
    if (answer < 0) {
        throw ControlError::NoSuchControl(control);
    }
}

std::string ReadText(std::string_view id, TextOf what)
{
    std::string text(16, '\0');
    for (;;) {
        // The buffer is the string's characters and the terminator after them.
        const int length = fw_read_text(id.data(), Length(id), static_cast<int>(what), text.data(),
                                        Length(text) + 1);
        Expect(length, id);
        const auto needed = static_cast<std::size_t>(length);
        if (needed <= text.size()) {
            text.resize(needed);
            return text;
        }
        text.assign(needed, '\0');
    }
}

} // namespace

CheckState ReadBoxState(std::string_view box)
{
    const int state = fw_box_state(box.data(), Length(box));
    Expect(state, box);
    return static_cast<CheckState>(state);
}

std::string ReadBoxTag(std::string_view box)
{
    return ReadText(box, TextOf::BoxTag);
}

std::string ReadResultText(std::string_view resultBox)
{
    return ReadText(resultBox, TextOf::ResultText);
}

void WriteResultText(std::string_view resultBox, std::string_view text)
{
    Expect(fw_write_text(resultBox.data(), Length(resultBox), text.data(), Length(text)),
           resultBox);
}

void ListenForPress(std::string_view button, std::size_t index)
{
    Expect(fw_listen_for_press(button.data(), Length(button), static_cast<int>(index)), button);
}

void SetTabNeighbours(std::string_view control, std::string_view next, std::string_view previous)
{
    Expect(fw_set_tab_neighbours(control.data(), Length(control), next.data(), Length(next),
                                 previous.data(), Length(previous)),
           control);
}

void Announce(std::string_view text)
{
    fw_announce(text.data(), Length(text));
}

void ShowError(std::string_view message)
{
    fw_show_error(message.data(), Length(message));
}

} // namespace flagwright::web
