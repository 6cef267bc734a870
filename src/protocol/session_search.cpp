// The session's searches: hint (search and book lines in increasing depth,
// the win/loss/draw lines before the exact ones), go (=== and the move)
// and analyze (one analysis line per position, last to first).
#include <algorithm>
#include <optional>

#include "engine/driver.h"
#include "platform/monotonic_clock.h"
#include "protocol/book_move.h"
#include "protocol/eval_scale.h"
#include "protocol/positions.h"
#include "protocol/protocol_lines.h"
#include "protocol/session.h"

namespace kelvo {

namespace {

// Carries out hint, go and analyze, each to its end before it returns. All three set searchStart_
// before any search, because seconds() measures from it. The depth rule then picks between the
// endgame solver and the midgame search from the number of empty squares and the session's depth;
// go, and hint in the middle game, may also use the library's move. The stop flag is handed to
// every search, and each command has its own way of dealing with a search that was cut short.
bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

} // namespace

void Session::searchLine(const std::vector<int>& line, double discs, const DepthToken& depth,
                         uint64_t nodes, const Shape& shape) {
    std::vector<int> shown = line;
    if (shape.passFirst) {
        // The search ran for the other side, so the pass goes in front and the value changes sign:
        // F5 at +4 is shown as "PAF5" at -4.00.
        shown.insert(shown.begin(), 0);
        discs = -discs;
    }
    send(nodestatsLine(nodes, seconds()));
    // The qualifier is needed: inside the class the plain name means this method, not the function
    // that formats the line.
    send(kelvo::searchLine(shown, discs, depth));
}

// --- hint ------------------------------------------------------------------

void Session::hint(int count) {
    const Position end = finalPosition(game_);
    if (isOver(end)) {
        status("no hint: the game is over");
        return;
    }
    searchStart_ = monotonicMicroseconds();
    status("Kelvo is thinking");
    // A side that must pass: the other side's best line, behind the pass.
    Shape shape;
    Position position = end;
    // The game is not over, so when this side has no move the other one has, which the searches
    // below need.
    if (countMoves(end.board, end.side) == 0) {
        shape.passFirst = true;
        position.side = opponentOf(end.side);
        // Only one line is shown behind a pass, since the pass is the only choice of the side to
        // move.
        count = 1;
    }
    if (rule_.hintSolves(emptySquares(position.board), depth_))
        solvedHint(position, count, shape);
    else
        midgameHint(position, count, shape);
    // Replaces the thinking text, also after a search that was stopped.
    status("");
}

void Session::midgameHint(const Position& position, int count, const Shape& shape) {
    // In the library, every move is ranked exactly, so that the library's
    // move has its own value for the book line.
    const int book = book_ && !shape.passFirst ? bookMove(game_) : 0;
    // The ranking of the deepest finished depth, kept past the callback for the book line. It
    // stays empty when the stop came before any depth finished, and then no book line is sent.
    std::vector<RankedEvaluation> last;
    int lastDepth = 0;
    rankMoves(position, depth_, book != 0 ? ALL_MOVES : count, stop_,
              [&](int depth, const std::vector<RankedEvaluation>& ranking, uint64_t nodes) {
                  last = ranking;
                  lastDepth = depth;
                  status("Kelvo is thinking: depth " + std::to_string(depth));
                  // In the library all moves are ranked, but still no more than `count` of them
                  // are shown.
                  const int shown = std::min<int>(count, static_cast<int>(ranking.size()));
                  for (int i = 0; i < shown; ++i) {
                      std::vector<int> line{ranking[i].move};
                      // A reply of 0 is a pass and belongs in the line; only -1, not known, is
                      // left out.
                      if (ranking[i].reply >= 0) line.push_back(ranking[i].reply);
                      searchLine(line, discsOfEvaluation(ranking[i].value, depth),
                                 {DepthToken::MIDGAME, depth}, nodes, shape);
                  }
              });
    if (book == 0) return;
    for (const RankedEvaluation& move : last) {
        // The book line follows all the search lines and takes its value and depth from the last
        // finished iteration.
        if (move.move == book)
            send(bookLine({book}, discsOfEvaluation(move.value, lastDepth),
                          {DepthToken::MIDGAME, lastDepth}));
    }
}

void Session::solvedHint(const Position& position, int count, const Shape& shape) {
    const int empties = emptySquares(position.board);
    status("Kelvo is solving " + std::to_string(empties) +
           (empties == 1 ? " empty square" : " empty squares"));
    // Summed over both solves, so the node count sent with the exact lines includes the work on
    // the verdicts.
    uint64_t nodes = 0;
    // The verdicts first, then the exact scores, each for the best moves.
    for (const bool winLossDraw : {true, false}) {
        SolveRequest request;
        request.position = position;
        request.winLossDraw = winLossDraw;
        // A single line needs only the best move, so the other moves are requested only for a
        // larger count.
        request.allMoves = count > 1;
        request.stop = stop_;
        const SolveAnswer answer = solver_.solve(request);
        nodes += answer.nodes;
        const DepthToken depth{winLossDraw ? DepthToken::WIN_LOSS_DRAW : DepthToken::EXACT, 0};
        const int shown = std::min<int>(count, static_cast<int>(answer.moves.size()));
        for (int i = 0; i < shown; ++i) {
            const SolvedMove& move = answer.moves[i];
            // The solver's line of play goes with the first move only; the others are shown as
            // their own square.
            const std::vector<int> line =
                i == 0 && !answer.line.empty() ? answer.line : std::vector<int>{move.square};
            searchLine(line, move.score, depth, nodes, shape);
        }
        // The moves of an unfinished answer have been sent by now, but the exact solve is not
        // begun after a stopped verdict.
        if (!answer.complete) return;
    }
}

// --- go --------------------------------------------------------------------

void Session::go() {
    // Each path below sends one === line and returns, so the order of the steps is the order of
    // preference: forced pass, library, solver, midgame search.
    const Position end = finalPosition(game_);
    if (isOver(end)) {
        status("no move: the game is over");
        return;
    }
    searchStart_ = monotonicMicroseconds();
    status("Kelvo is thinking");
    // Step 1. A pass, when the side to move has no move.
    if (countMoves(end.board, end.side) == 0) {
        send(chosenMoveLine(0, std::nullopt, seconds()));
        return;
    }
    // Step 2. The library's move, as in play.
    if (book_) {
        const int book = bookMove(game_);
        if (book != 0) {
            // A library move comes without a search, so its evaluation field stays empty.
            send(chosenMoveLine(book, std::nullopt, seconds()));
            return;
        }
    }
    // Step 3. The solver's move near the end.
    if (rule_.moveSolves(emptySquares(end.board), depth_)) {
        SolveRequest request;
        request.position = end;
        request.stop = stop_;
        const SolveAnswer answer = solver_.solve(request);
        // Both tests are needed: front() on an empty list is undefined, and the moves of an
        // unfinished solve are not used.
        if (answer.complete && !answer.moves.empty()) {
            send(
                chosenMoveLine(answer.moves.front().square, answer.moves.front().score, seconds()));
            return;
        }
        // Stopped: the answer is stale anyway; a legal move keeps the line sound.
        send(chosenMoveLine(legalSquares(end).front(), std::nullopt, seconds()));
        return;
    }
    // Step 4. The midgame search's move.
    const MidgameChoice choice = chooseMidgameMove(end, depth_, stop_);
    std::optional<double> discs;
    // The conversion takes the depth as well as the value, so both come from the same choice.
    if (choice.haveValue) discs = discsOfEvaluation(choice.value, choice.depth);
    send(chosenMoveLine(choice.move, discs, seconds()));
}

// --- analyze ---------------------------------------------------------------

bool Session::positionValue(const Position& position, double& discs) {
    // Three cases are settled before the depth rule is asked: a finished game by its disc lead, a
    // forced pass by the other side's value with the sign changed, and only then a search. The
    // call for the pass goes one level deep, since the other side has a move when the game is not
    // over.
    if (isOver(position)) {
        discs = discLead(position);
        return true;
    }
    if (countMoves(position.board, position.side) == 0) {
        double other = 0;
        if (!positionValue({position.board, opponentOf(position.side)}, other)) return false;
        discs = -other;
        return true;
    }
    if (rule_.hintSolves(emptySquares(position.board), depth_)) {
        SolveRequest request;
        request.position = position;
        request.stop = stop_;
        const SolveAnswer answer = solver_.solve(request);
        // False leaves `discs` unset, and analyze then ends without a line for this position.
        if (!answer.complete || answer.moves.empty()) return false;
        discs = answer.moves.front().score;
        return true;
    }
    bool valued = false;
    rankMoves(position, depth_, 1, stop_,
              [&](int depth, const std::vector<RankedEvaluation>& ranking, uint64_t) {
                  if (ranking.empty()) return;
                  // Overwritten at each finished depth, so the deepest one stands.
                  discs = discsOfEvaluation(ranking.front().value, depth);
                  valued = true;
              });
    // A stop may leave a value from a shallower depth than the session's; it is dropped rather
    // than reported beside full-depth values.
    return valued && !stopped(stop_);
}

void Session::analyze() {
    searchStart_ = monotonicMicroseconds();
    status("Kelvo is analysing the game");
    // The test comes before the decrement, so k runs from the number of plies down to 0: a game of
    // 60 plies gives 61 positions, the start included. Counting down with k >= 0 would never end,
    // as size_t has no negative values.
    for (size_t k = game_.plies.size() + 1; k-- > 0;) {
        double discs = 0;
        // A stop ends the whole analysis; the lines sent so far stand, and the status is still
        // cleared below.
        if (!positionValue(positionAfter(game_, k), discs)) break;
        send(analysisLine(static_cast<int>(k), discs));
    }
    status("");
}

} // namespace kelvo
