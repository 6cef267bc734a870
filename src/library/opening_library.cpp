// The opening library SOLK.BIB: lines of moves in canonical orientation,
// read once at start-up into one fixed buffer, and the lookup that gives
// the program its next move while the game follows a stored line. The
// first two moves never come from the file: they are drawn by the clock.
//
// SOLK.BIB is text, one line per opening without its first move F5: each
// move two characters, column letter then row digit ("D6C5F4E3" stands for
// F5 D6 C5 F4 E3). A carriage return before a line feed is part of the line
// end. A line is read 97 characters at a time (its line feed included), so
// a longer one is cut into pieces, each stored as a line of its own and
// losing the last character of a full piece. Stored, a line is its moves
// as Square bytes followed by one 0 byte.
#include "library/opening_library.h"

#include <cstdio>
#include <cstring>

#include "files/data_file.h"
#include "game/game_record.h"
#include "library/normalise.h"
#include "screen/input.h"

namespace kelvo {

// Deliberate (docs/behaviour.md): static buffers: no allocation after the memory check.
uint8_t libraryMoves[LIBRARY_BUFFER_SIZE] = {};
uint16_t libraryLineStart[LIBRARY_MAX_LINES] = {};
int16_t libraryLineCount = 0;
int16_t libraryByteCount = 0;

namespace {

constexpr int PIECE_LENGTH = 97;     // characters of a line taken at a time
constexpr int LAST_LIBRARY_PLY = 44; // the library supplies at most move 45
constexpr int F5 = 56, E6 = 65, D3 = 34, C4 = 43, D6 = 64, F6 = 66;

// Characters from a file or from memory, with a carriage return that comes
// right before a line feed folded into it.
class LibraryText {
  public:
    explicit LibraryText(FILE* file) : file_(file) {}
    LibraryText(const char* text, size_t length) : text_(text), length_(length) {}

    // The next character, or -1 at the end.
    int next() {
        int c = raw();
        if (c == '\r') {
            const int following = raw();
            if (following == '\n') return '\n';
            pushed_ = following;
        }
        return c;
    }

  private:
    int raw() {
        if (pushed_ != NONE) {
            const int c = pushed_;
            pushed_ = NONE;
            return c;
        }
        if (file_ != nullptr) {
            const int c = std::fgetc(file_);
            return c == EOF ? -1 : c;
        }
        if (position_ >= length_) return -1;
        return static_cast<unsigned char>(text_[position_++]);
    }

    static constexpr int NONE = -2;
    FILE* file_ = nullptr;
    const char* text_ = nullptr;
    size_t length_ = 0;
    size_t position_ = 0;
    int pushed_ = NONE;
};

// Reads one piece of at most 97 characters, ending after a line feed; its
// length, or 0 at the end of the text.
int readPiece(LibraryText& text, unsigned char piece[PIECE_LENGTH]) {
    int length = 0;
    while (length < PIECE_LENGTH) {
        const int c = text.next();
        if (c < 0) break;
        piece[length++] = static_cast<unsigned char>(c);
        if (c == '\n') break;
    }
    return length;
}

void loadFrom(LibraryText& text) {
    libraryByteCount = 0;
    libraryLineCount = 0;
    unsigned char piece[PIECE_LENGTH];
    for (;;) {
        const int length = readPiece(text, piece);
        if (length == 0) break;
        libraryLineStart[libraryLineCount] = static_cast<uint16_t>(libraryByteCount);
        // Pairs whose first character lies before the piece's last one: a
        // line of m moves and its line feed give exactly m bytes. Anything
        // else is converted by the same formula, in 8 bits.
        for (int i = 0; i < length - 1; i += 2) {
            libraryMoves[libraryByteCount++] =
                static_cast<uint8_t>((piece[i + 1] - 48) * 10 + (piece[i] - 64));
        }
        libraryMoves[libraryByteCount++] = 0;
        ++libraryLineCount;
        // The byte count stays at most one line (49 bytes) above the
        // limit, well inside the buffer.
        if (libraryLineCount >= LIBRARY_MAX_LINES || libraryByteCount > LIBRARY_BYTE_LIMIT) break;
    }
}

// Length in moves of stored line i (its end byte not counted).
int lineLength(int line) {
    const int end = line + 1 < libraryLineCount ? libraryLineStart[line + 1] : libraryByteCount;
    return end - 1 - libraryLineStart[line];
}

} // namespace

void resetOpeningLibrary() {
    std::memset(normalisedMoves, 0, sizeof normalisedMoves);
    std::memset(libraryMoves, 0, sizeof libraryMoves);
    std::memset(libraryLineStart, 0, sizeof libraryLineStart);
    libraryLineCount = 0;
    libraryByteCount = 0;
}

void loadOpeningLibrary() {
    libraryByteCount = 0;
    libraryLineCount = 0;
    FILE* file = openDataFile("BIB", FileAccess::READ_TEXT);
    if (file == nullptr) return;
    LibraryText text(file);
    loadFrom(text);
    std::fclose(file);
}

void loadOpeningLibraryText(const char* text, size_t length) {
    LibraryText source(text, length);
    loadFrom(source);
}

int libraryMove() {
    const int count = gameRecord.moveCount;
    // Step 1. Only games from the standard initial position.
    if (gameRecord.setUpPosition != 0) return 0;
    // Step 2. Beyond the library's last ply it has nothing to say.
    if (count > LAST_LIBRARY_PLY) return 0;
    // Step 3. The first two moves are drawn by the clock second.
    const int r = (clockSeconds() % 4 + 4) % 4;
    // Step 4. The program opens the game.
    if (count == 0) {
        static constexpr int OPENINGS[4] = {F5, E6, D3, C4};
        return appendPly(OPENINGS[r]) ? 1 : 0;
    }
    // Step 5. The answer to the first move, D6 or F6 in canonical form.
    if (count == 1) return appendPly(normaliseSquare(r < 2 ? D6 : F6)) ? 1 : 0;

    // Step 6. Moves 2..n of the game in canonical form are entries 1..n-1.
    const NormaliseCase normaliseCase = normaliseGame(count);
    const int matched = count - 1;
    // Step 7. The first line that begins with the game decides.
    for (int line = 0; line < libraryLineCount; ++line) {
        if (lineLength(line) < matched) continue;
        const uint8_t* stored = libraryMoves + libraryLineStart[line];
        if (std::memcmp(stored, normalisedMoves + 1, matched) != 0) continue;
        // Step 8. Its next byte; the end byte or a damaged one (a border
        // cell included) ends the lookup without a move.
        const int next = stored[matched];
        // Deliberate (docs/behaviour.md): no move, and later lines are not consulted.
        if (!isPlayingSquare(next)) return 0;
        // Step 9. Turned back into the orientation of the board.
        return appendPly(turnBackSquare(next, normaliseCase)) ? 1 : 0;
    }
    // Step 10. No line begins with the game.
    return 0;
}

} // namespace kelvo
