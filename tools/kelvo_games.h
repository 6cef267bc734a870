// The parts of kelvo-games shared by its files: failures, the files it
// reads and writes, the clock, and the exact scores of a position.
#pragma once

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/shard.h"
#include "files/game_file.h"
#include "interchange/formats.h"
#include "interchange/obf.h"
#include "interchange/portable_game.h"

namespace kelvo::games_tool {

// Exit statuses: done, usage or I/O, bad input.
constexpr int EXIT_USAGE_OR_IO = 1;
constexpr int EXIT_BAD_INPUT = 2;

// Ends the command: main prints "kelvo-games: MESSAGE" and exits.
struct Failure {
    int status;
    std::string message;
};
[[noreturn]] void fail(int status, const std::string& message);
// "kelvo-games: MESSAGE" on standard error; the command goes on.
void warn(const std::string& message);

// --- kelvo_games_files.cpp -------------------------------------------------

// A file of games opened for reading, its format known: insisted on, or
// detected from its content. A WTHOR file gets the names of the WTHOR.JOU
// and WTHOR.TRN beside it when both are there.
class InputFile {
  public:
    InputFile(const std::string& path, std::optional<GameFormat> format);
    // The next game; false at the end. A game that cannot be read ends the
    // command with "FILE:LINE:COLUMN: what" (status 2).
    bool next(PortableGame& game);
    GameFormat format() const { return format_; }
    const std::string& path() const { return path_; }
    long gamesRead() const { return count_; }

  private:
    std::string path_;
    std::ifstream stream_;
    GameFormat format_ = GameFormat::TRANSCRIPT;
    WthorNames names_;
    std::unique_ptr<GameReader> reader_;
    long count_ = 0;
};

// A file made in memory and put in its place whole by commit(), so an
// error or a crash leaves the old file as it was; without commit() nothing
// is written.
class OutputFile {
  public:
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    std::ostream& stream() { return stream_; }
    void commit();

  private:
    std::string path_;
    std::ostringstream stream_;
};

// The whole of a file of games (a few megabytes at most); a file that
// cannot be read ends the command (status 1).
std::string readWholeFile(const std::string& path);
// The names of the WTHOR.JOU and WTHOR.TRN beside `path` (either case),
// when both are there and sound; a damaged one is named in a warning.
bool readNamesBeside(const std::string& path, WthorNames& names);

using SlotBytes = std::array<uint8_t, GAME_RECORD_SIZE>;
// The 500 slots of the games file at `path` (slots beyond a short file's
// end all zero). A missing file ends the command (status 1).
std::vector<SlotBytes> readGamesFile(const std::string& path);
bool fileExists(const std::string& path);

// The date of today, or of SOURCE_DATE_EPOCH when it is set (so that
// output can be made again byte for byte).
CalendarDate today();
// "2026-01-31 12:00:00 GMT", the same instant.
std::string nowText();

// --- kelvo_games_browse.cpp ------------------------------------------------

// "game over", "Black to move" or "White to move".
const char* sideText(const Position& position);
// The games of the file at `path` as one table: the game's number (a
// games file's slot), players, tournament, result and plies; a blank line
// before it unless `first`. What a file holds before an unsound part is
// listed, then the error ends the command (status 2).
void listFile(const std::string& path, bool first);
// A game's final board, result, plies and transcript grid under `heading`;
// a result the source recorded, and a komi, on a line of their own.
void printGame(const std::string& heading, const PortableGame& game);
// Game `which` of the file at `path` (its number, or a games file's slot)
// shown by printGame.
int showFileGame(const std::string& path, const std::string& which);

// --- kelvo_games_writer.cpp ------------------------------------------------

struct WriteOptions {
    bool explicitPasses = false; // transcripts: passes written "pa"
    bool solve = false;          // OBF: the exact score of every move
    bool noSolve = false;        // WTHOR: no perfect-play byte
    int maxEmpties = 24;         // OBF: the most empty squares solved
    bool classic = false;        // the game engine's own solvers give the scores
    bool everyPly = false;       // OBF: every position with a move to make, not the last alone
    int threads = 1;             // of the analysis solver
};

// Every game of an export or a conversion in one format, with the exact
// scores where the format asks for them. A game the format cannot hold
// ends the command (status 2) with `name` and why.
class GameWriter {
  public:
    GameWriter(std::ostream& out, GameFormat format, const WriteOptions& options)
        : out_(out), format_(format), options_(options) {}
    // A WTHOR file begins with the number and the year of its games;
    // finish() writes them again at the start of a seekable output.
    void begin(long count, int year);
    void finish(long count, int year);
    void write(PortableGame game, const std::string& name);

    // Ends the command (status 2) when --solve cannot solve the game.
    void checkSolvable(const PortableGame& game, const std::string& name) const;

  private:
    std::vector<MoveScore> scoresOf(const PortableGame& game, const std::string& name) const;
    void writeEveryPly(const PortableGame& game, const std::string& name);

    std::ostream& out_;
    GameFormat format_;
    WriteOptions options_;
};

// --- kelvo_games_solve.cpp -------------------------------------------------

// The exact final disc difference, empty squares to the winner, for the
// side to move after each of its moves with perfect play, best first; a
// single pass (square 0) when the side must pass; none when the game is
// over. With BEST_MOVE only a best move and its score (all the WTHOR
// byte needs, and far quicker). The analysis solver gives them, or with
// `classic` the game engine's own solvers.
enum class ScoreScope { EVERY_MOVE, BEST_MOVE };
std::vector<MoveScore> exactScores(const Position& position, ScoreScope scope, bool classic,
                                   int threads = 1);

// --- kelvo_games_shard.cpp -------------------------------------------------

// Part K of N (--shard) of an OBF export or conversion with --solve: the
// lines of its games, dealt by their cost, into the part file at `path`
// for kelvo-batch merge. Every game is checked before any is solved, so
// that every part refuses the same input alike.
void writeSolvedShard(const std::vector<std::pair<PortableGame, std::string>>& games,
                      const WriteOptions& options, const Shard& shard, const std::string& path,
                      const std::string& command);

} // namespace kelvo::games_tool
