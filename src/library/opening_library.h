// The opening library SOLK.BIB: lines of moves in canonical orientation,
// loaded once, and the lookup of the program's next move.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvo {

constexpr int LIBRARY_BUFFER_SIZE = 16384;
constexpr int LIBRARY_MAX_LINES = 500;
constexpr int LIBRARY_BYTE_LIMIT = 16000;

extern uint8_t libraryMoves[LIBRARY_BUFFER_SIZE];
extern uint16_t libraryLineStart[LIBRARY_MAX_LINES];
extern int16_t libraryLineCount;
extern int16_t libraryByteCount;

void loadOpeningLibrary();
// The same from text in memory (tests and fuzzing).
void loadOpeningLibraryText(const char* text, size_t length);
// 1 when it appended the program's move to the record, 0 when it has none.
int libraryMove();

// Back to the start-up values: no lines, an empty normalised list (tests).
void resetOpeningLibrary();

} // namespace kelvo
