// Making the protocol's lines.
#include "protocol/protocol_lines.h"

#include <cmath>
#include <cstdio>

namespace kelvo {

namespace {

// Formats each protocol line as one string without a line end. The line functions put a keyword in
// front of fields made by the small formatters: moves go through moveText, evaluations and times
// through decimal, and free status text through printableText, which cuts it at this many
// characters.
constexpr size_t LONGEST_STATUS = 200;

// A plain decimal with `decimals` places; never an exponent, never "-0".
std::string decimal(double value, int decimals) {
    // NaN and both infinities become 0 here, before the limits below could turn an infinity into
    // 1e12.
    if (!std::isfinite(value)) value = 0;
    // Beyond any eval, time or count the protocol carries.
    if (value > 1e12) value = 1e12;
    if (value < -1e12) value = -1e12;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // A value such as -0.004 rounds to "-0.00"; with no digit but zeros left, the sign is dropped.
    // "-0.01" keeps it.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

} // namespace

std::string moveText(int square) {
    if (square == 0) return "PA";
    // Numbers outside the 8 by 8 field, such as 19 or 20, also give PA, so the arithmetic below
    // yields only A to H and 1 to 8.
    if (square < 11 || square > 88 || square % 10 == 0 || square % 10 == 9) return "PA";
    // The units digit is the column and the tens digit the row: 56 gives 6, 'F', and 5, '5'.
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

std::string lineText(const std::vector<int>& moves) {
    std::string text;
    for (const int move : moves) text += moveText(move);
    // An empty line of play still fills its field, so the fields after it keep their places.
    return text.empty() ? "PA" : text;
}

std::string evalText(double discs) {
    return decimal(discs, 2);
}

std::string depthText(const DepthToken& depth) {
    switch (depth.kind) {
    case DepthToken::WIN_LOSS_DRAW: return "100%W";
    case DepthToken::EXACT: return "100%";
    case DepthToken::MIDGAME: break;
    }
    return std::to_string(depth.plies);
}

std::string printableText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (out.size() == LONGEST_STATUS) break;
        // Bytes from 0x80 up fail one of the two tests whether char is signed or not. A line feed
        // becomes '?' too, so the text cannot break into two lines.
        out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    }
    return out;
}

std::string nameLine() {
    return "set myname Kelvo";
}

std::string pongLine(int64_t number) {
    return "pong " + std::to_string(number);
}

std::string statusLine(const std::string& text) {
    const std::string shown = printableText(text);
    // Empty text gives the bare word, with no trailing space.
    return shown.empty() ? "status" : "status " + shown;
}

std::string nodestatsLine(uint64_t nodes, double seconds) {
    return "nodestats " + std::to_string(nodes) + " " + decimal(seconds, 3);
}

std::string searchLine(const std::vector<int>& line, double discs, const DepthToken& depth) {
    return "search " + lineText(line) + " " + evalText(discs) + " 0 " + depthText(depth);
}

std::string bookLine(const std::vector<int>& line, double discs, const DepthToken& depth) {
    return "book " + lineText(line) + " " + evalText(discs) + " 0 " + depthText(depth);
}

std::string chosenMoveLine(int square, std::optional<double> discs, double seconds) {
    // Without an evaluation both slashes remain, as in "=== F5//0.120", so the time stays in the
    // third field.
    return "=== " + moveText(square) + "/" + (discs ? evalText(*discs) : std::string()) + "/" +
           decimal(seconds, 3);
}

std::string analysisLine(int moveNumber, double discs) {
    return "analysis " + std::to_string(moveNumber) + " " + evalText(discs);
}

std::string learnedLine() {
    return "learned";
}

} // namespace kelvo
