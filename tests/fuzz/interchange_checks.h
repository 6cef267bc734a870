// What every fuzz target of a game format checks of a reader's work: each
// game it gives starts on a sound board and replays legally, every error
// has a place inside the input, the game survives being written in the
// same format and read back, and it survives a slot of the games file.
#pragma once

#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "interchange/formats.h"
#include "interchange/portable_game.h"
#include "interchange/slot_game.h"

namespace kelvo {

inline void checkGame(const PortableGame& game) {
    for (int square = 0; square < 100; ++square) {
        const int8_t cell = game.start[square];
        if (isPlayingSquare(square))
            FUZZ_CHECK(cell == EMPTY || cell == BLACK || cell == WHITE);
        else
            FUZZ_CHECK(cell == BORDER);
    }
    FUZZ_CHECK(isColour(game.startSide));
    FUZZ_CHECK(game.setUp || isInitialPosition(game.start, game.startSide));
    Replay replay(game.start, game.startSide);
    for (const uint8_t ply : game.plies)
        FUZZ_CHECK((ply == 0 ? replay.pass() : replay.move(ply, false)).empty());
    FUZZ_CHECK(finalPosition(game).board == replay.position().board);

    // Through a slot and back, when a slot can hold it.
    uint8_t record[GAME_RECORD_SIZE];
    const SlotRecord slot = gameToSlot(game, record);
    FUZZ_CHECK(slot.error.empty() == (game.plies.size() <= 99));
    if (slot.error.empty()) {
        FUZZ_CHECK(slotState(record) == SlotState::GAME);
        PortableGame back;
        FUZZ_CHECK(slotToGame(record, back).empty());
        FUZZ_CHECK(back.plies == game.plies && back.start == game.start &&
                   back.startSide == game.startSide);
    }
}

inline void checkError(const ReadError& error, size_t size) {
    FUZZ_CHECK(!error.what.empty());
    if (error.binary()) {
        FUZZ_CHECK(error.column >= 0 && static_cast<size_t>(error.column) <= size);
    } else {
        FUZZ_CHECK(error.line >= 1 && error.column >= 1);
        FUZZ_CHECK(static_cast<size_t>(error.line) <= size + 1);
    }
}

// Reads every game of `text` in `format`, checking each; returns them.
inline std::vector<PortableGame> readAndCheck(GameFormat format, const std::string& text,
                                              const WthorNames* names = nullptr) {
    std::istringstream in(text);
    const std::unique_ptr<GameReader> reader = makeReader(format, in, names);
    std::vector<PortableGame> games;
    PortableGame game;
    while (reader->next(game)) {
        checkGame(game);
        games.push_back(game);
        FUZZ_CHECK(games.size() <= text.size());
    }
    if (reader->failed()) checkError(reader->error(), text.size());
    FUZZ_CHECK(!reader->next(game)); // a reader that stopped stays stopped
    return games;
}

// The games written by `write` read back as the same games.
template <typename Write>
void checkWrittenBack(GameFormat format, const std::vector<PortableGame>& games, Write write) {
    std::ostringstream out;
    for (const PortableGame& game : games) write(out, game);
    std::istringstream in(out.str());
    const std::unique_ptr<GameReader> reader = makeReader(format, in);
    PortableGame back;
    for (const PortableGame& game : games) {
        FUZZ_CHECK(reader->next(back));
        FUZZ_CHECK(back.plies == game.plies && back.start == game.start &&
                   back.startSide == game.startSide);
    }
    FUZZ_CHECK(!reader->next(back) && !reader->failed());
}

} // namespace kelvo
