// The lines an engine sends a GUI, made here and nowhere else so that
// every one of them reads as the GUI's parser expects: moves as two
// upper-case characters (PA for a pass), numbers in plain decimals (the
// GUI's number reader knows no exponents), one token per field, and free
// text (status lines) in printable ASCII only.
//
//   set myname Kelvo
//   pong N
//   status TEXT
//   nodestats NODES SECONDS
//   search PV EVAL 0 DEPTH        book PV EVAL GAMES DEPTH
//   === MOVE[/EVAL/TIME]
//   analysis K EVAL
//   learned
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// The depth field of a search line: a midgame depth, a proven win, draw
// or loss (100%W) or a proven exact score (100%).
struct DepthToken {
    enum Kind { MIDGAME, WIN_LOSS_DRAW, EXACT };
    Kind kind = MIDGAME;
    int plies = 0; // for MIDGAME
};

// "F5" for square 56, "PA" for a pass (0).
std::string moveText(int square);
// The moves of a line of play run together: "F5D6C3".
std::string lineText(const std::vector<int>& moves);
// An evaluation in discs with two decimals, "-0.00" written "0.00".
std::string evalText(double discs);
std::string depthText(const DepthToken& depth);
// Printable ASCII only: other bytes become '?', and the text is cut to a
// length that any status bar can show.
std::string printableText(const std::string& text);

std::string nameLine();
std::string pongLine(int64_t number);
std::string statusLine(const std::string& text);
std::string nodestatsLine(uint64_t nodes, double seconds);
std::string searchLine(const std::vector<int>& line, double discs, const DepthToken& depth);
std::string bookLine(const std::vector<int>& line, double discs, const DepthToken& depth);
// === MOVE/EVAL/TIME; without an evaluation, === MOVE//TIME.
std::string chosenMoveLine(int square, std::optional<double> discs, double seconds);
std::string analysisLine(int moveNumber, double discs);
std::string learnedLine();

} // namespace kelvo
