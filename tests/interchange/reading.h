// What the tests of the formats share: reading every game of a text in a
// format, and games that show passes and an early end.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "interchange/formats.h"
#include "interchange/portable_game.h"

namespace kelvo {

struct ReadResult {
    std::vector<PortableGame> games;
    bool failed = false;
    ReadError error;
};

inline ReadResult readText(GameFormat format, const std::string& text,
                           const WthorNames* names = nullptr) {
    std::istringstream in(text);
    const std::unique_ptr<GameReader> reader = makeReader(format, in, names);
    ReadResult result;
    PortableGame game;
    while (reader->next(game)) result.games.push_back(game);
    result.failed = reader->failed();
    if (result.failed) result.error = reader->error();
    return result;
}

// A game in which Black passes twice, after f2 and after a1 (plies 59 and
// 61), and White wins 38-26 on a full board.
constexpr const char* TWO_PASSES =
    "d3c3b3e3f3c5f6g2b5c6f4a5h1f5d6e7d7e6d8c4c7b7a8b6a4f8g4b4e8a3a7g5g8c2h4g3a2h3c1d1d2e1f1f7a6"
    "h6e2b8g7c8h5g6h2h7h8g1b2f2a1b1";
// A position of 14 empty squares, Black to move.
constexpr const char* FOURTEEN_EMPTIES =
    "OX-XOOOOOOXO-XOOXOOXOOO-OOOOOOXX-OOOXXOX--OOXXXX--X-XXX--X-XXX--";
// A game over after nine moves: White has no disc left.
constexpr const char* WIPE_OUT = "d3c3b3d2e1d6d7e3f4";

// The plies as text, passes as "pa".
inline std::string pliesText(const PortableGame& game) {
    std::string text;
    for (const uint8_t ply : game.plies) text += squareText(ply);
    return text;
}

} // namespace kelvo
