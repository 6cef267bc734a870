// kelvo-games' writing of games in a format: the writers of the
// interchange library, and the engine's exact scores for OBF (--solve) and
// for the perfect-play byte of WTHOR records.
#include "interchange/ggf.h"
#include "interchange/slot_game.h"
#include "interchange/transcript.h"
#include "interchange/transcript_grid.h"
#include "kelvo_games.h"

namespace kelvo::games_tool {

namespace {

// Black's disc count with perfect play from the position with 24 empty
// squares; a game that never has so few keeps its own final count.
int perfectBlackCount(const PortableGame& game, bool classic, int threads) {
    size_t plies = 0;
    int moves = 0;
    while (plies < game.plies.size() && moves < 60 - WTHOR_PERFECT_DEPTH)
        moves += game.plies[plies++] != 0;
    if (moves < 60 - WTHOR_PERFECT_DEPTH) return wthorBlackCount(game);
    const Position position = positionAfter(game, plies);
    static bool told = false;
    if (!told && !isOver(position) && classic)
        warn("the game engine solves each game at 24 empty squares for its perfect-play "
             "score, which can take half an hour a game (--no-solve writes 0)");
    told = true;
    const std::vector<MoveScore> scores =
        exactScores(position, ScoreScope::BEST_MOVE, classic, threads);
    int black = tournamentDifference(position.board);
    if (!scores.empty()) black = position.side == BLACK ? scores[0].score : -scores[0].score;
    return (64 + black) / 2;
}

} // namespace

void GameWriter::begin(long count, int year) {
    if (format_ == GameFormat::WTHOR) writeWthorHeader(out_, count, year, today());
}

void GameWriter::finish(long count, int year) {
    if (format_ != GameFormat::WTHOR) return;
    // The header is written over the first one, then the position returns to the end so that later
    // output does not overwrite games.
    const auto end = out_.tellp();
    out_.seekp(0);
    writeWthorHeader(out_, count, year, today());
    out_.seekp(end);
}

void GameWriter::write(PortableGame game, const std::string& name) {
    std::string problem;
    switch (format_) {
    case GameFormat::TRANSCRIPT:
        problem = writeTranscript(out_, game, options_.explicitPasses);
        break;
    case GameFormat::GGF: writeGgf(out_, game, nowText()); break;
    case GameFormat::WTHOR:
        if (!game.perfectBlack && !options_.noSolve &&
            isInitialPosition(game.start, game.startSide))
            game.perfectBlack = perfectBlackCount(game, options_.classic, options_.threads);
        problem = writeWthorGame(out_, game);
        break;
    case GameFormat::OBF:
        if (options_.everyPly) {
            writeEveryPly(game, name);
        } else {
            writeObf(out_, game, options_.solve ? scoresOf(game, name) : std::vector<MoveScore>{});
        }
        break;
    case GameFormat::GRID: writeTranscriptGrid(out_, game); break;
    }
    if (!problem.empty()) fail(EXIT_BAD_INPUT, name + ": " + problem);
}

void GameWriter::writeEveryPly(const PortableGame& game, const std::string& name) {
    // Each position a ply was played in, and the last one while the game
    // goes on: every position with a move to make, named by the game and
    // that ply. --solve scores those within --max-empties.
    const std::string title = gameTitle(game);
    for (size_t ply = 0; ply <= game.plies.size(); ++ply) {
        PortableGame before = game;
        before.plies.resize(ply);
        const Position position = finalPosition(before);
        if (ply == game.plies.size() && isOver(position)) break;
        before.title = (title.empty() ? "" : title + ", ") + "ply " + std::to_string(ply + 1);
        const int empties =
            64 - countDiscs(position.board, BLACK) - countDiscs(position.board, WHITE);
        const bool solve = options_.solve && empties <= options_.maxEmpties;
        writeObf(out_, before, solve ? scoresOf(before, name) : std::vector<MoveScore>{});
    }
}

void GameWriter::checkSolvable(const PortableGame& game, const std::string& name) const {
    // With --every-ply only the positions within --max-empties are solved.
    if (options_.everyPly) return;
    const Position position = finalPosition(game);
    const int empties = 64 - countDiscs(position.board, BLACK) - countDiscs(position.board, WHITE);
    if (empties > options_.maxEmpties)
        fail(EXIT_BAD_INPUT,
             name + ": " + std::to_string(empties) + " empty squares; --solve solves up to " +
                 std::to_string(options_.maxEmpties) + " (--max-empties N for more)");
}

std::vector<MoveScore> GameWriter::scoresOf(const PortableGame& game,
                                            const std::string& name) const {
    checkSolvable(game, name);
    return exactScores(finalPosition(game), ScoreScope::EVERY_MOVE, options_.classic,
                       options_.threads);
}

} // namespace kelvo::games_tool
