// kelvo-engine as a GUI meets it: a real process on pipes, fed sessions
// from a table -- the lines a GUI sends, and the lines it must get back in
// that order, with the GUI's tolerance for extra status lines. Every line
// the engine prints in these sessions must read as a protocol line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_pipe.h"

namespace kelvo {

namespace {

// One or more lines, matched in turn against consecutive output lines,
// the whole group `times` times over.
struct Expect {
    // Each entry is a POSIX extended regular expression that must fit a whole output line, so a
    // literal dot has to be escaped. A bare alternation needs no outer brackets, because
    // matchesWhole adds them.
    std::vector<std::string> lines;
    int times = 1;
};

// All the lines go out before the first answer is read. A request that must wait for an earlier
// answer belongs in a step of its own.
struct Step {
    std::vector<std::string> send;
    std::vector<Expect> expect; // status lines between them are passed over
};

// One process serves all the steps of a case, so a later step builds on the game the earlier ones
// left: "move PA" in a third step plays on the board set in the first.
struct SessionCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<Step> steps;
};

// Row by row from A1, 64 characters: 27 empty squares, then O on D4, * on E4, six empty, * on D5,
// O on E5, and 27 empty again.
const std::string START = "---------------------------O*------*O---------------------------";
// Moves run together without separators, and at least one is needed. After a fixed first move, as
// in "(F3|F5|D3)" + PV, it therefore demands a line of two moves or more.
const std::string PV = "([A-H][1-8]|PA)+";
// Exactly two digits after the point: "-0.50" fits, while "3" and "1e-9" do not.
const std::string EVAL = "-?[0-9]+\\.[0-9][0-9]";
const std::string STATS = "nodestats [0-9]+ [0-9]+\\.[0-9]+";

std::string game(const std::string& board, char side, const std::string& moves = "") {
    return "set game (;GM[Othello]PC[NBoard]PB[a]PW[b]RE[?]TI[15:00]TY[8]BO[8 " + board + " " +
           side + "]" + moves + ";)";
}

// A hint's lines at one midgame depth for `count` moves.
Expect searchAt(int depth, int count) {
    // One depth is `count` pairs of a nodestats line and a search line, so searchAt(8, 4) takes
    // eight lines. PV and EVAL leave the moves and values open: only the form, the depth and the
    // number of lines are checked.
    return {{STATS, "search " + PV + " " + EVAL + " 0 " + std::to_string(depth)}, count};
}
// The arguments are pasted into the pattern, so callers escape the dot in `eval`. As the whole
// line must fit, the depth "100%" does not accept a line ending in "100%W", and the verdict and
// the exact score stay apart.
Expect searchIs(const std::string& move, const std::string& eval, const std::string& depth) {
    return {{STATS, "search " + move + " " + eval + " 0 " + depth}};
}

// Black's one disc, B1, flanks nothing: Black to move must pass. White's
// one move, A1, takes it, and the game ends 63-0 with H8 empty.
const std::string BLACK_STUCK = "-*" + std::string(61, 'O') + "-";

// The table must stay below the strings it uses: globals of one file are initialised in the order
// of their definition. Scores are for the side to move, so the stuck game reads -63.00 while Black
// must pass and 63.00 once "move PA" has given White the turn.
const std::vector<SessionCase> SESSIONS = {
    {"the first exchange of a GUI: name, pong, the four best moves at every depth to 8, "
     "and the library's move",
     {},
     {{{"nboard 2", game(START, '*', "B[F5]W[F6]B[E6]W[F4]"), "set depth 8", "ping 1", "hint 4"},
       {{{"set myname Kelvo"}},
        {{"pong 1"}},
        searchAt(2, 4),
        searchAt(3, 4),
        searchAt(4, 4),
        searchAt(5, 4),
        searchAt(6, 4),
        searchAt(7, 4),
        searchAt(8, 4),
        {{"book G6 " + EVAL + " 0 8"}},
        {{"status"}}}}}},
    {"go on the initial position plays one of the library's four openings",
     {},
     {{{"nboard 2", game(START, '*'), "set depth 8", "ping 1", "go"},
       {{{"set myname Kelvo"}}, {{"pong 1"}}, {{"=== (F5|E6|D3|C4)//[0-9]+\\.[0-9]+"}}}}}},
    {"go without the library searches, and the move is not played until the GUI says so",
     {"--no-book"},
     {{{"nboard 2", game(START, '*', "B[F5]"), "set depth 4", "ping 1", "go"},
       {{{"set myname Kelvo"}}, {{"pong 1"}}, {{"=== (D6|F6|F4)/" + EVAL + "/[0-9.]+"}}}},
      {{"ping 2", "go"}, {{{"pong 2"}}, {{"=== (D6|F6|F4)/" + EVAL + "/[0-9.]+"}}}}}},
    {"a side that must pass: its hint and its move are the pass, move PA plays it, and the "
     "game ends after White's only move",
     {},
     {{{"nboard 2", game(BLACK_STUCK, '*'), "ping 1", "hint 1"},
       {{{"set myname Kelvo"}},
        {{"pong 1"}},
        {{"status Kelvo is thinking"}},
        {{"status Kelvo is solving.*"}},
        searchIs("PAA1", "-1\\.00", "100%W"),
        searchIs("PAA1", "-63\\.00", "100%"),
        {{"status"}}}},
      {{"ping 2", "go"}, {{{"pong 2"}}, {{"=== PA//[0-9.]+"}}}},
      {{"move PA", "ping 3", "hint 1"},
       {{{"pong 3"}}, searchIs("A1", "1\\.00", "100%W"), searchIs("A1", "63\\.00", "100%")}},
      {{"move A1", "move H8", "ping 4", "hint 1", "go"},
       {{{"status move H8 refused: the game is over"}},
        {{"pong 4"}},
        {{"status no hint: the game is over"}},
        {{"status no move: the game is over"}}}}}},
    {"an illegal move and an illegal pass are refused and change nothing",
     {},
     {{{"nboard 2", game(START, '*'), "move PA", "move A1", "move Z9", "ping 1", "set depth 2",
        "hint 4"},
       {{{"set myname Kelvo"}},
        {{"status move PA refused: pass at ply 1 while Black has a legal move"}},
        {{"status move A1 refused: .*"}},
        {{"status move needs a square .*"}},
        {{"pong 1"}},
        searchAt(2, 4),
        {{"book (F5|E6|D3|C4) " + EVAL + " 0 2"}}}}}},
    {"a game from a set-up position with White to move, then a move of its own",
     {"--no-book"},
     {{{"nboard 2", game(START, 'O', "W[F4]"), "set depth 2", "ping 1", "hint 4"},
       {{{"set myname Kelvo"}},
        {{"pong 1"}},
        {{STATS, "search (F3|F5|D3)" + PV + " " + EVAL + " 0 2"}, 3}}},
      {{"move F5", "ping 2", "hint 1"},
       {{{"pong 2"}}, {{STATS, "search [C-G]6" + PV + " " + EVAL + " 0 2"}}}}}},
    {"a hint before any set depth searches to the default depth",
     {"--depth", "3", "--no-book"},
     {{{"nboard 2", "ping 1", "hint 1"},
       {{{"set myname Kelvo"}}, {{"pong 1"}}, searchAt(2, 1), searchAt(3, 1), {{"status"}}}}}},
    {"a bad game is refused with its problem named, and the game before it stays",
     {"--no-book"},
     {{{"nboard 2", game(START, '*', "B[F5]"),
        "set game (;GM[Othello]BO[8 " + START.substr(1) + " *];)",
        "set game (;GM[Othello]BO[8 " + START + " *]B[A1];)", "set game nonsense", "set depth 2",
        "ping 1", "hint 1"},
       {{{"set myname Kelvo"}},
        {{"status set game refused: .*63 squares.*"}},
        {{"status set game refused: .*illegal move a1.*"}},
        {{"status set game refused: .*"}},
        {{"pong 1"}},
        {{STATS, "search (D6|F6|F4)" + PV + " " + EVAL + " 0 2"}}}}}},
    {"learn, contempt, an unknown command, an unknown protocol version, and analyze from the "
     "last position to the first",
     {"--no-book"},
     {{{"nboard 3", "set contempt 100", "frobnicate 1 2", "set colour blue", "ping 1", "learn"},
       {{{"set myname Kelvo"}},
        {{"status protocol version 3 is not known.*"}},
        {{"pong 1"}},
        {{"learned"}}}},
      {{game(START, '*', "B[F5]W[D6]"), "set depth 2", "ping 2", "analyze"},
       {{{"pong 2"}},
        {{"analysis 2 " + EVAL}},
        {{"analysis 1 " + EVAL}},
        {{"analysis 0 " + EVAL}},
        {{"status"}}}}}},
    {"input no GUI sends: a line of a megabyte, binary bytes, numbers out of range",
     {},
     {{{std::string(1 << 20, 'x'), std::string("\x01\xff\x00 hint \x80", 9), "ping", "hint 0",
        "set depth 61", "set depth x", "ping 1"},
       {{{"status a line of 1048576 bytes was ignored.*"}},
        {{"status ping needs a number"}},
        {{"status hint needs .*"}},
        {{"status set depth needs a depth from 1 to 60"}},
        {{"status set depth needs a depth from 1 to 60"}},
        {{"pong 1"}}}}}},
};

// Reads the engine's lines until every expectation of the step is met.
void expectLines(EnginePipe& engine, const Step& step, const std::string& name) {
    // Each pattern uses up at least one line, and a line once read is not offered to a later
    // pattern. The order of the table is therefore the order the engine must print in.
    for (const Expect& expect : step.expect) {
        for (int round = 0; round < expect.times; ++round) {
            for (const std::string& pattern : expect.lines) {
                std::string line;
                for (;;) {
                    // The time limit is for each line, not for the whole step. When no line comes,
                    // `line` holds the reason, which ends the message.
                    ASSERT_TRUE(engine.next(line))
                        << name << ": waiting for " << pattern << ": " << line;
                    // The match is tried before the status test, since a pattern may itself ask
                    // for a status line. Waiting for "status" thus drops "status Kelvo is
                    // thinking" and stops at the empty one.
                    if (matchesWhole(line, pattern)) break;
                    // The GUI passes over status lines it does not wait for.
                    ASSERT_TRUE(line.rfind("status", 0) == 0)
                        << name << ": expected " << pattern << ", got \"" << line << "\"";
                }
            }
        }
    }
}

class Sessions : public ::testing::TestWithParam<SessionCase> {};

// Every case gets a fresh engine, so no game or option leaks from one row of the table into
// another.
TEST_P(Sessions, AnswerAsTheGuiExpects) {
    const SessionCase& session = GetParam();
    EnginePipe engine(session.options);
    for (const Step& step : session.steps) {
        for (const std::string& line : step.send) engine.send(line);
        expectLines(engine, step, session.name);
        // A failed ASSERT inside expectLines leaves only that function. Without this return the
        // next step would be sent to an engine whose answers are already out of step.
        if (HasFatalFailure()) return;
    }
    // Nothing more was printed about these requests than their answers:
    // the next pong comes at once.
    engine.send("ping 999");
    std::string line;
    // Closing status lines that the table did not list are skipped here. Any other leftover, such
    // as one more search line, ends the loop and fails the comparison with the pong below.
    while (engine.next(line) && line.rfind("status", 0) == 0) {
    }
    EXPECT_EQ(line, "pong 999") << session.name;
    engine.send("quit");
    // next() is false both at the end of the output and after ten silent seconds, so this alone
    // does not prove that the engine ended. waitForEnd settles that.
    EXPECT_FALSE(engine.next(line, 10000)) << "after quit: " << line;
    EXPECT_TRUE(engine.process().waitForEnd(10000));
    EXPECT_EQ(engine.process().endDescription(), "exit status 0");
    // The transcript also holds the status lines that were passed over, so their form is checked
    // too.
    for (const std::string& printed : engine.transcript())
        EXPECT_EQ(protocolLineProblem(printed), "") << session.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Sessions, ::testing::ValuesIn(SESSIONS),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which rules out the sentences in `name`. The index also
                             // keeps them unique, but a case inserted in the middle renumbers
                             // those after it.
                             return "session" + std::to_string(info.index);
                         });

} // namespace

} // namespace kelvo
