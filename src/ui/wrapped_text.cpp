// A text printed word by word within a width, each word carrying its
// following blank with it.
#include <cstring>

#include "screen/screen.h"
#include "ui/dialogs.h"

namespace kelvo {

namespace {

// Deliberate (docs/behaviour.md): a longer word is cut into pieces of 83.
constexpr int MAX_WORD = 83;

} // namespace

void printWrapped(int column, int row, int width, const char* text) {
    int offset = 0;
    const char* p = text;
    while (*p != 0) {
        // One word: up to and including the next blank, or to the end. A run
        // longer than any message word is cut, never overrun.
        int length = 0;
        while (p[length] != 0 && p[length] != ' ' && length < MAX_WORD) ++length;
        if (p[length] == ' ' && length < MAX_WORD) ++length;

        char word[MAX_WORD + 1];
        std::memcpy(word, p, static_cast<size_t>(length));
        word[length] = 0;
        if (offset + length > width) {
            ++row;
            offset = 0;
        }
        printAt(column + offset, row, word);
        offset += length;
        p += length;
    }
}

} // namespace kelvo
