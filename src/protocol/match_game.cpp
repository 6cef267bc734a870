// Playing one match game.
#include "protocol/match_game.h"

#include "protocol/protocol_lines.h"

namespace kelvo {

namespace {

// The most plies a game can hold: 60 moves and a pass before each.
constexpr size_t MOST_PLIES = 128;

} // namespace

// The replay holds the position and judges the moves, while match.game collects the same plies to
// hand to the engines. Both must advance together, and notes must gain one entry for each ply.
MatchGame playMatchGame(const PortableGame& opening, MatchEngine& black, MatchEngine& white,
                        int moveMilliseconds) {
    MatchGame match;
    match.game = opening;
    match.notes.assign(opening.plies.size(), PlyNote{});
    Replay replay(opening.start, opening.startSide);
    for (const uint8_t ply : opening.plies) ply == 0 ? replay.pass() : replay.move(ply, false);
    while (!replay.over() && replay.plies().size() < MOST_PLIES) {
        const Colour side = replay.position().side;
        // Step 1. A side without a move passes; the match plays it.
        if (countMoves(replay.position().board, side) == 0) {
            // The pass is recorded as ply 0, so the game sent to the next engine has the right
            // side to move.
            replay.pass();
            match.game.plies.push_back(0);
            match.notes.push_back({});
            continue;
        }
        // Step 2. The engine's answer, checked.
        MatchEngine& engine = side == BLACK ? black : white;
        const EngineAnswer answer = engine.requestMove(match.game, moveMilliseconds);
        std::string problem = answer.problem;
        if (answer.kind == EngineAnswer::MOVE) {
            // The replay checks the move and plays it in one call; an empty text means it was
            // accepted. The ply is added to match.game further down, so a refused move never
            // enters the record.
            problem = answer.square == 0 ? replay.pass() : replay.move(answer.square, false);
            if (!problem.empty()) problem = "played " + moveText(answer.square) + ": " + problem;
        }
        if (!problem.empty()) {
            match.forfeited = side;
            match.timeLoss = answer.kind == EngineAnswer::TIMEOUT;
            match.reason = std::string(colourName(side)) + " (" + engine.name() + ") " + problem;
            // The result is seen from Black: a forfeit by Black gives -64, one by White 64,
            // whatever the board shows.
            match.result = side == BLACK ? -64 : 64;
            return match;
        }
        match.game.plies.push_back(static_cast<uint8_t>(answer.square));
        match.notes.push_back({answer.eval, answer.seconds});
    }
    match.result = tournamentDifference(replay.position().board);
    match.game.result = match.result;
    return match;
}

} // namespace kelvo
