// Running evaluatePosition and chooseMove on a position of the protocol's
// game: the board goes into currentBoard, the side into sideToMove (the
// evaluation ranks sideToMove's moves, chooseMove answers sideToMove), and
// the tools' overrides set the depth and lift the clock.
#include "protocol/midgame_search.h"

#include <algorithm>

#include "engine/driver.h"
#include "engine/search_state.h"
#include "game/game_record.h"
#include "protocol/engine_listener.h"

namespace kelvo {

namespace {

int midgameDepth(int depth) {
    return std::clamp(depth, SHALLOWEST_MIDGAME_DEPTH, DEEPEST_MIDGAME_DEPTH);
}

} // namespace

uint64_t rankMoves(const Position& position, int depth, int count, const std::atomic<bool>* stop,
                   const std::function<void(int depth, const std::vector<RankedEvaluation>& ranking,
                                            uint64_t nodes)>& onDepth) {
    currentBoard = position.board;
    sideToMove = position.side;
    engineOverrides = EngineOverrides{};
    engineOverrides.allotment = NO_TIME_LIMIT;
    engineOverrides.maxDepth = midgameDepth(depth);
    engineOverrides.rankedMoves = std::clamp(count, 1, ALL_MOVES);
    EngineListener listener(stop);
    listener.onRanking = [&](int iteration, const RankedMove* moves, int moveCount,
                             uint64_t nodes) {
        std::vector<RankedEvaluation> ranking;
        for (int i = 0; i < moveCount; ++i)
            ranking.push_back({moves[i].move, moves[i].reply, moves[i].score});
        onDepth(iteration, ranking, nodes);
    };
    evaluatePosition(listener);
    engineOverrides = EngineOverrides{};
    return search.nodeCount;
}

MidgameChoice chooseMidgameMove(const Position& position, int depth,
                                const std::atomic<bool>* stop) {
    // chooseMove plays for the opponent of sideToMove.
    currentBoard = position.board;
    sideToMove = opponentOf(position.side);
    engineOverrides = EngineOverrides{};
    engineOverrides.allotment = NO_TIME_LIMIT;
    engineOverrides.maxDepth = midgameDepth(depth);
    EngineListener listener(stop);
    MidgameChoice choice;
    choice.move = chooseMove(listener);
    choice.haveValue = listener.haveValue();
    choice.value = listener.value();
    choice.depth = listener.depth();
    choice.nodes = search.nodeCount;
    engineOverrides = EngineOverrides{};
    return choice;
}

} // namespace kelvo
