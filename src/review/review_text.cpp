// The texts of a review.
#include "review/review_text.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "interchange/ggf.h"

namespace kelvo {

namespace {

// Terminal escape sequences: bold red, bold, dim, and the reset that clears them all. Each painted
// stretch has to end in PLAIN, or its look runs on into the text after it.
const char* const RED = "\x1b[1;31m";
const char* const BOLD = "\x1b[1m";
const char* const DIM = "\x1b[2m";
const char* const PLAIN = "\x1b[0m";

// `pattern` must hold exactly one conversion, and that for a double. Text beyond 63 characters is
// cut off, not written past the buffer.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    std::string out = text;
    // No "-0" and no "+0": an even position is 0.
    if (out.find_first_not_of("+-0.") == std::string::npos) {
        // A zero loses its sign but keeps its decimals: -0.004 under "%+.2f" prints as "-0.00" and
        // becomes "0.00", while "-0" has no point and becomes "0".
        const size_t dot = out.find('.');
        out = dot == std::string::npos ? "0" : std::string("0").append(out, dot);
    }
    return out;
}

std::string lossText(double loss, bool exact) {
    return exact ? format("%.0f", loss) : format("%.2f", loss);
}

// No plus sign here, unlike valueText: JSON does not allow one before a number.
std::string jsonNumber(double value, bool exact) {
    return exact ? format("%.0f", value) : format("%.2f", value);
}

// "Black" or "Black (Chen Xun)".
std::string sideName(Colour side, const PortableGame& game) {
    // With neither name known the colour stands alone; with just one known, the other side shows
    // "?".
    std::string name = side == BLACK ? game.black : game.white;
    if (name.empty() && game.black.empty() && game.white.empty()) return colourName(side);
    if (name.empty()) name = "?";
    return std::string(colourName(side)) + " (" + name + ")";
}

std::string howText(const PlyReview& row) {
    return row.exact ? "exact" : "depth " + std::to_string(row.depth);
}

// Longer text is returned whole, so an oversized entry pushes its row to the right and loses
// nothing. The width counts bytes.
std::string padded(const std::string& text, size_t width, bool right = false) {
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string valueText(double discs, bool exact) {
    return exact ? format("%+.0f", discs) : format("%+.2f", discs);
}

// `threshold` is only printed in the legend. The marks come from row.mistake, already decided, so
// the caller has to pass the threshold the review was made with.
std::string reviewTable(const GameReview& review, double threshold, bool colour) {
    std::ostringstream out;
    const auto paint = [&](const char* code) { return colour ? code : ""; };
    // The headings line up with the widths used below: value ends at column 27, best value at 45
    // and loss at 53. Change both together.
    out << paint(BOLD) << " ply  side   played   value  best  best value    loss  how"
        << paint(PLAIN) << "\n";
    // Used only by the "interrupted" line; passes are left out of `moves`, since there is nothing
    // to value in them.
    int analysed = 0, moves = 0;
    for (const PlyReview& row : review.plies) {
        std::string line = padded(std::to_string(row.ply), 4, true) + "  " +
                           padded(colourName(row.side), 5) + "  " + padded(plyText(row.played), 6);
        if (row.played != 0) ++moves;
        if (row.analysed) {
            ++analysed;
            // The last field is 8 wide because "depth 11" is, which keeps the mistake marks in one
            // column after "exact" too.
            line += padded(valueText(row.value, row.exact), 8, true) + "  " +
                    padded(plyText(row.best), 4) +
                    padded(valueText(row.bestValue, row.exact), 12, true) +
                    padded(lossText(row.loss, row.exact), 8, true) + "  " + padded(howText(row), 8);
            if (row.mistake) line += "  mistake";
        } else if (row.played != 0) {
            line += "       (not analysed)";
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Colour goes on after padding and trimming: escape bytes inside the line would count
        // towards the widths and hide the trailing blanks.
        if (row.mistake)
            out << paint(RED) << line << paint(PLAIN) << "\n";
        else if (row.played == 0 || !row.analysed)
            out << paint(DIM) << line << paint(PLAIN) << "\n";
        else
            out << line << "\n";
    }
    out << "\n";
    for (const Colour side : {BLACK, WHITE}) {
        const SideTotals& totals = side == BLACK ? review.black : review.white;
        out << sideName(side, review.game) << ": loss " << format("%.2f", totals.loss)
            << " discs in " << plural(totals.analysed, "move", "moves") << ", "
            << plural(totals.mistakes, "mistake", "mistakes") << "\n";
    }
    // "%g" drops needless decimals: 2.0 prints as "2", 2.5 as "2.5".
    out << "mistakes: a loss of " << format("%g", threshold)
        << " discs or more; values in discs for the side to move, exact from the solver, "
           "estimated from the midgame search at depth N\n";
    if (!review.complete)
        out << "interrupted: " << analysed << " of " << moves << " moves analysed\n";
    return out.str();
}

// Every object has the same keys, with nulls and an empty `moves` where nothing was valued. The
// strings are only colours and plyText results, so none is escaped; free text such as a player's
// name would need it.
std::string reviewJson(const GameReview& review) {
    std::ostringstream out;
    out << "[";
    bool first = true;
    for (const PlyReview& row : review.plies) {
        out << (first ? "\n" : ",\n");
        first = false;
        out << "  {\"ply\": " << row.ply << ", \"side\": \""
            << (row.side == BLACK ? "black" : "white") << "\", \"played\": \""
            << plyText(row.played) << "\", ";
        if (row.analysed) {
            out << "\"value\": " << jsonNumber(row.value, row.exact) << ", \"best\": \""
                << plyText(row.best)
                << "\", \"best_value\": " << jsonNumber(row.bestValue, row.exact)
                << ", \"loss\": " << jsonNumber(row.loss, row.exact) << ", \"moves\": {";
            for (size_t i = 0; i < row.moves.size(); ++i)
                out << (i == 0 ? "\"" : ", \"") << plyText(row.moves[i].square)
                    << "\": " << jsonNumber(row.moves[i].discs, row.exact);
            out << "}";
        } else {
            out << "\"value\": null, \"best\": null, \"best_value\": null, \"loss\": null, "
                   "\"moves\": {}";
        }
        out << ", \"exact\": " << (row.exact ? "true" : "false") << ", \"depth\": " << row.depth
            << ", \"mistake\": " << (row.mistake ? "true" : "false") << "}";
    }
    // `first` is still true when there were no plies, which gives "[]".
    out << (first ? "]\n" : "\n]\n");
    return out.str();
}

std::string annotatedGgf(const GameReview& review) {
    // The game's tags as the GGF writer makes them, then the moves.
    PortableGame head = review.game;
    // Without plies the writer produces only the tags and the closing, leaving room for the
    // annotated moves.
    head.plies.clear();
    // A recorded result is kept. Otherwise it is worked out from review.game, because `head` no
    // longer has the moves that lead to the final position.
    if (!head.result && isOver(finalPosition(review.game)))
        head.result = tournamentDifference(finalPosition(review.game).board);
    std::ostringstream out;
    writeGgf(out, head, "");
    std::string text = out.str();
    // Cuts the closing mark and whatever follows it; the return puts it back after the moves. The
    // last match is taken, as a tag's text might contain the same two characters.
    const size_t end = text.rfind(";)");
    text.erase(end == std::string::npos ? text.size() : end);
    for (const PlyReview& row : review.plies) {
        text += row.side == BLACK ? "B[" : "W[";
        if (row.played == 0) {
            text += "PA";
        } else {
            // A square is row * 10 + column, both from 1: 56 gives column 6, 'F', and row 5, '5',
            // so "F5".
            text.push_back(static_cast<char>('A' + row.played % 10 - 1));
            text.push_back(static_cast<char>('0' + row.played / 10));
            // Two decimals even for exact values: 4 is written "/+4.00", and an even position
            // "/0.00" without a sign.
            if (row.analysed) (text += '/') += format("%+.2f", row.value);
        }
        text += "]";
    }
    return text + ";)\n";
}

std::string summaryLine(const std::string& name, const GameReview& review) {
    const PortableGame& game = review.game;
    std::string line = name + "  " + (game.black.empty() ? "?" : game.black) + " - " +
                       (game.white.empty() ? "?" : game.white);
    const Position end = finalPosition(game);
    // The recorded result comes first, then the count of a finished board; a game with neither is
    // "unfinished".
    if (game.result)
        line += "  " + format("%+.0f", *game.result);
    else if (isOver(end))
        line += "  " + format("%+.0f", tournamentDifference(end.board));
    else
        line += "  unfinished";
    line += "  loss black " + format("%.2f", review.black.loss) + " (" +
            plural(review.black.mistakes, "mistake", "mistakes") + "), white " +
            format("%.2f", review.white.loss) + " (" +
            plural(review.white.mistakes, "mistake", "mistakes") + ")";
    if (review.firstMistake >= 0) {
        // firstMistake is an index into `plies`, negative for none; the number printed is the
        // row's own ply.
        const PlyReview& row = review.plies[static_cast<size_t>(review.firstMistake)];
        line += "  first mistake: ply " + std::to_string(row.ply) + " " + colourName(row.side) +
                " " + plyText(row.played) + " (" + lossText(row.loss, row.exact) + ", best " +
                plyText(row.best) + ")";
    } else {
        line += "  no mistake";
    }
    if (!review.complete) line += "  (not all analysed)";
    return line + "\n";
}

// Sums go by colour, not by player, and a review that was interrupted still counts as a game.
void SummaryTotals::add(const GameReview& review) {
    ++games;
    for (const Colour side : {BLACK, WHITE}) {
        const SideTotals& from = side == BLACK ? review.black : review.white;
        SideTotals& to = side == BLACK ? black : white;
        to.loss += from.loss;
        to.mistakes += from.mistakes;
        to.analysed += from.analysed;
    }
}

// With nothing added this reads "total: 0 games, loss black 0.00 (0 mistakes), white 0.00 (0
// mistakes)".
std::string summaryTotal(const SummaryTotals& totals) {
    return "total: " + plural(totals.games, "game", "games") + ", loss black " +
           format("%.2f", totals.black.loss) + " (" +
           plural(totals.black.mistakes, "mistake", "mistakes") + "), white " +
           format("%.2f", totals.white.loss) + " (" +
           plural(totals.white.mistakes, "mistake", "mistakes") + ")\n";
}

} // namespace kelvo
