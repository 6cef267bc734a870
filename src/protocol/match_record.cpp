// Writing a match game in GGF.
#include "protocol/match_record.h"

#include <cstdio>

#include "interchange/ggf.h"

#include "protocol/protocol_lines.h"

namespace kelvo {

namespace {

// A value holds no ']' (GGF has no escapes) and no line end.
std::string value(const std::string& text) {
    std::string clean = printableText(text);
    for (char& c : clean) {
        if (c == ']') c = ')';
    }
    return clean;
}

// Fixed-point text, never an exponent: 1.5 with 2 decimals gives "1.50".
std::string number(double x, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

} // namespace

std::string matchGameText(const MatchGame& match, const std::string& black,
                          const std::string& white, const std::string& date) {
    const PortableGame& game = match.game;
    std::string text = "(;GM[Othello]PC[kelvo-match]";
    if (!date.empty()) text += "DT[" + value(date) + "]";
    text += "PB[" + value(black) + "]PW[" + value(white) + "]";
    // std::to_string writes the minus sign itself, so just a positive result needs a "+" and a
    // draw reads "0". Black winning on time gives "RE[+64:t]".
    text += "RE[" + std::string(match.result > 0 ? "+" : "") + std::to_string(match.result);
    if (match.forfeited != EMPTY) text += match.timeLoss ? ":t" : ":r";
    text += "]TY[8]" + ggfBoardTag(game.start, game.startSide);
    // The colour flips after every ply, passes included, so a pass left out of the plies would
    // give each later move to the wrong side.
    Colour side = game.startSide;
    for (size_t i = 0; i < game.plies.size(); ++i) {
        text += side == BLACK ? "B[" : "W[";
        text += moveText(game.plies[i]);
        // Notes shorter than the plies are accepted: the remaining moves are written bare.
        const PlyNote& note = i < match.notes.size() ? match.notes[i] : PlyNote{};
        // The slashes keep the fields in place: evaluation 1.5 and 0.25 seconds give
        // "/1.50/0.250", the time alone "//0.250", the evaluation alone "/1.50".
        if (note.eval || note.seconds) {
            text += '/';
            if (note.eval) text += number(*note.eval, 2);
            if (note.seconds) (text += '/') += number(*note.seconds, 3);
        }
        text += "]";
        side = opponentOf(side);
    }
    if (!match.reason.empty()) text += "CO[" + value(match.reason) + "]";
    text += ";)\n";
    return text;
}

} // namespace kelvo
