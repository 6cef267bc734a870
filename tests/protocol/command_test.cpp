// The command parser, on the lines GUIs send and on the ones they should
// not: each line read as its command, its number or move, or the problem
// a status line will name.
#include <gtest/gtest.h>

#include <string>

#include "protocol/command.h"

namespace kelvo {

namespace {

// Cases are filled by position, and trailing fields left out keep the defaults below.
struct CommandCase {
    std::string line;
    CommandKind kind;
    // Compared only when no problem is expected, so the 61 beside "set depth 61" is not checked.
    int64_t number = 0;
    int square = 0;
    bool problem = false;
    // An empty text means that the command's text is not compared.
    std::string text = "";
};

// A square is ten times the row plus the column, so F5 is 56 and D3 is 34; a pass is 0. Depth 60
// is accepted and 61 is a problem, whereas a hint count of 1000 is lowered to 64 without one. The
// last line is given its length, 4, because a plain literal would end at the zero byte and read as
// "go".
const CommandCase CASES[] = {
    {"nboard 2", CommandKind::NBOARD, 2},
    {"nboard 1\r", CommandKind::NBOARD, 1},
    {"nboard", CommandKind::NBOARD, 0, 0, true},
    {"set depth 8", CommandKind::SET_DEPTH, 8},
    {"set  depth\t60", CommandKind::SET_DEPTH, 60},
    {"set depth 61", CommandKind::SET_DEPTH, 61, 0, true},
    {"set depth 0", CommandKind::SET_DEPTH, 0, 0, true},
    {"set depth 1e3", CommandKind::SET_DEPTH, 0, 0, true},
    {"set contempt -100", CommandKind::SET_CONTEMPT, -100},
    {"set game  (;GM[Othello];) ", CommandKind::SET_GAME, 0, 0, false, "(;GM[Othello];)"},
    {"set game", CommandKind::SET_GAME, 0, 0, true},
    {"set myname Ntest", CommandKind::UNKNOWN},
    {"move F5", CommandKind::MOVE, 0, 56, false, "F5"},
    {"move d3//0.01", CommandKind::MOVE, 0, 34, false, "d3"},
    {"move h8/-1.50/2.5", CommandKind::MOVE, 0, 88, false, "h8"},
    {"move PA", CommandKind::MOVE, 0, 0, false, "PA"},
    {"move pass", CommandKind::MOVE, 0, 0, false, "pass"},
    {"move I9", CommandKind::MOVE, 0, 0, true, "I9"},
    {"move", CommandKind::MOVE, 0, 0, true},
    {"hint 4", CommandKind::HINT, 4},
    {"hint 1000", CommandKind::HINT, 64},
    {"hint 0", CommandKind::HINT, 0, 0, true},
    {"hint", CommandKind::HINT, 0, 0, true},
    {"ping 12", CommandKind::PING, 12},
    {"ping 99999999999999999999", CommandKind::PING, 0, 0, true},
    {"go", CommandKind::GO},
    {"learn", CommandKind::LEARN},
    {"analyze", CommandKind::ANALYZE},
    {"quit", CommandKind::QUIT},
    {"", CommandKind::EMPTY},
    {" \t\r", CommandKind::EMPTY},
    {"GO", CommandKind::UNKNOWN},
    {"frobnicate 1 2", CommandKind::UNKNOWN},
    {std::string("go\0x", 4), CommandKind::UNKNOWN},
};

TEST(CommandParser, ReadsEachLineAsItsCommand) {
    for (const CommandCase& c : CASES) {
        const Command command = parseCommand(c.line);
        EXPECT_EQ(command.kind, c.kind) << "\"" << c.line << "\"";
        // A bad argument still leaves the kind known: the line is that command with a problem, not
        // UNKNOWN.
        EXPECT_EQ(!command.problem.empty(), c.problem)
            << "\"" << c.line << "\": " << command.problem;
        if (!c.problem) {
            EXPECT_EQ(command.number, c.number) << "\"" << c.line << "\"";
        }
        // A refused move is not compared by square, as 0 already stands for a pass.
        if (c.kind == CommandKind::MOVE && !c.problem) {
            EXPECT_EQ(command.square, c.square) << c.line;
        }
        if (!c.text.empty()) {
            EXPECT_EQ(command.text, c.text) << c.line;
        }
    }
}

TEST(CommandParser, OnlyPingAndQuitStopASearch) {
    // The first word decides: blanks before it and words after it change nothing.
    for (const char* line : {"ping 3", " ping 3", "quit", "quit now"})
        EXPECT_TRUE(interruptsSearch(line)) << line;
    // The word must match whole and in lower case, so "pingx" and "Quit" let the search go on.
    for (const char* line : {"pingx", "set depth 3", "hint 1", "", "Quit"})
        EXPECT_FALSE(interruptsSearch(line)) << line;
}

} // namespace

} // namespace kelvo
