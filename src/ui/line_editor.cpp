// The one-line text editor: a game title typed in place, with a cursor
// mark, Backspace, Enter to accept and Escape to cancel. It reads raw codes,
// so letters keep their case and clicks are not mapped.
#include <cstring>

#include "screen/keys.h"
#include "screen/screen.h"
#include "ui/dialogs.h"

namespace kelvo {

int16_t editLine(int length, char* buffer, int column, int row) {
    if (length < 0) length = 0;
    std::memset(buffer, 0, static_cast<size_t>(length) + 1);
    int count = 0;
    for (;;) {
        if (count < length) printAt(column + count, row, "_");
        printfAt(column, row, "%s", buffer);
        const KeyCode key = readRawKey();
        if (count < length) printAt(column + count, row, " ");

        if (key == KEY_BACKSPACE) {
            if (count > 0) buffer[--count] = 0;
        } else if (key == KEY_ENTER) {
            return static_cast<int16_t>(count);
        } else if (key == KEY_ESCAPE) {
            return -1;
        } else if (key >= 32 && key <= 255 && count < length) {
            // Characters arrive as CP437 codes.
            buffer[count++] = static_cast<char>(key);
        }
    }
}

} // namespace kelvo
