// The commands a GUI sends an engine over the NBoard protocol, one a line,
// read into plain values. Reading never fails: a line that is no command
// is UNKNOWN (the protocol asks engines to ignore those), a known command
// with a bad argument carries what is wrong for a status line.
//
//   nboard N           set depth N        set game GGF      set contempt C
//   move M[/EVAL[/TIME]]   (M a square, PA for a pass)
//   hint N   go   ping N   learn   analyze   quit
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

enum class CommandKind {
    EMPTY,   // nothing but blanks
    UNKNOWN, // not a command of the protocol
    NBOARD,
    SET_DEPTH,
    SET_GAME,
    SET_CONTEMPT,
    MOVE,
    HINT,
    GO,
    PING,
    LEARN,
    ANALYZE,
    QUIT,
};

struct Command {
    CommandKind kind = CommandKind::EMPTY;
    // What is wrong with the argument of a known command ("" when sound);
    // the command is then not carried out.
    std::string problem;
    // nboard's version, set depth's depth, set contempt's value, hint's
    // number of moves, ping's number.
    int64_t number = 0;
    // set game: the GGF text; move: the move as written (without /EVAL/TIME).
    std::string text;
    // move: the square 11..88, 0 for a pass.
    int square = 0;
};

// The deepest depth `set depth` takes.
constexpr int DEEPEST_DEPTH = 60;
// The most moves a hint reports (NBoard asks for 64 to see them all).
constexpr int MOST_HINTED_MOVES = 64;

Command parseCommand(std::string_view line);

// Whether a line must stop a search at once: ping (whose pong the GUI
// waits for) and quit. Cheap and safe on any thread.
bool interruptsSearch(std::string_view line);
// Whether the line is a quit.
bool isQuitLine(std::string_view line);

} // namespace kelvo
