// Reading and writing OBF lines (see obf.h).
#include "analysis/obf.h"

#include <cctype>

namespace kelvo::analysis {

namespace {

// A cursor over one line, passed by reference so that each reading step starts where the last one
// stopped. It only views the text, which must outlive it.
struct Reader {
    std::string_view text;
    size_t at = 0;

    bool done() const { return at >= text.size(); }
    // The '\0' at the end matches none of the characters the callers look for, so they can test
    // peek() without asking done() first.
    char peek() const { return done() ? '\0' : text[at]; }
    void skipBlanks() {
        while (!done() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
};

// Reports the reader's present place as a column counted from 1, so a caller must move the reader
// to the spot to blame beforehand. The constant false lets callers return the result directly.
bool fail(const Reader& reader, int& column, std::string& error, const char* what) {
    column = static_cast<int>(reader.at) + 1;
    error = what;
    return false;
}

// "+18", "-4", "0": a score of -64..64.
bool readScore(Reader& reader, int& score) {
    const size_t start = reader.at;
    bool negative = false;
    if (reader.peek() == '+' || reader.peek() == '-') negative = reader.text[reader.at++] == '-';
    int value = 0;
    int digits = 0;
    // Stopping after three digits keeps value at 999 or less, so it cannot overflow; a fourth
    // digit is refused by the test below.
    while (std::isdigit(static_cast<unsigned char>(reader.peek())) && digits < 3) {
        value = value * 10 + (reader.text[reader.at++] - '0');
        ++digits;
    }
    if (digits == 0 || value > 64 || std::isdigit(static_cast<unsigned char>(reader.peek()))) {
        // Back to the sign or first digit, so that the error column points at the start of the
        // score.
        reader.at = start;
        return false;
    }
    score = negative ? -value : value;
    return true;
}

// Appends to record.scores as it goes: after a failure the items before the bad one remain in the
// record.
bool readItems(Reader& reader, ObfRecord& record, int& column, std::string& error) {
    // Step 1. After the side: nothing, a comment, or ';' and the items.
    reader.skipBlanks();
    if (reader.done() || reader.peek() == '%') return true;
    if (reader.peek() != ';') return fail(reader, column, error, "expected ';' after the side");
    ++reader.at;
    // Step 2. Items until the end or a comment.
    for (;;) {
        reader.skipBlanks();
        if (reader.done() || reader.peek() == '%') return true;
        MoveScore item;
        // -1 stands for a score given without a move.
        item.move = -1;
        const size_t start = reader.at;
        if (std::isalpha(static_cast<unsigned char>(reader.peek()))) {
            // substr shortens the name when the line ends after one letter.
            const std::string name(reader.text.substr(reader.at, 2));
            std::string upper = name;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            item.move = upper == "PA" ? PASS : moveFromName(upper);
            if (item.move < 0) return fail(reader, column, error, "not a move");
            reader.at += 2;
            if (reader.peek() != ':') return fail(reader, column, error, "expected ':'");
            ++reader.at;
        }
        if (!readScore(reader, item.score)) return fail(reader, column, error, "not a score");
        // The last item needs its ';' as well, and no blank may stand before it.
        if (reader.peek() != ';') return fail(reader, column, error, "expected ';'");
        ++reader.at;
        // A score without a move must be the only one, whichever comes first: "+4; A1:+2;" fails
        // at A1, and "A1:+2; +4;" at +4. Scores with moves only clash when the moves are equal.
        for (const MoveScore& seen : record.scores)
            if (item.move == -1 || seen.move == -1 || seen.move == item.move) {
                reader.at = start;
                return fail(reader, column, error, "a second score for the same move");
            }
        record.scores.push_back(item);
    }
}

} // namespace

ObfLine readObfLine(std::string_view line, ObfRecord& record, int& column, std::string& error) {
    // Lines split at '\n' from a text with CRLF endings still carry the '\r'.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Clears whatever an earlier line left in the record, its scores above all, since readItems()
    // only appends.
    record = ObfRecord{};
    Reader reader{line};
    reader.skipBlanks();
    if (reader.done() || reader.peek() == '%') return ObfLine::NOTHING;
    // Step 1. The board.
    uint64_t black = 0, white = 0;
    // The square and the reader advance together, so character n of the board is bit n. A line
    // that is too short yields '\0' and ends in the default case.
    for (int square = 0; square < 64; ++square, ++reader.at) {
        switch (reader.peek()) {
        case 'X':
        case 'x':
        case 'B':
        case 'b':
        case '*': black |= uint64_t{1} << square; break;
        case 'O':
        case 'o':
        case 'W':
        case 'w': white |= uint64_t{1} << square; break;
        case '-':
        case '.': break;
        default:
            fail(reader, column, error,
                 reader.done() ? "the board ends before its 64 squares"
                               : "not a square of a board");
            return ObfLine::MALFORMED;
        }
    }
    // Step 2. The side to move, after at least one blank.
    const size_t boardEnd = reader.at;
    reader.skipBlanks();
    const char side = static_cast<char>(std::toupper(static_cast<unsigned char>(reader.peek())));
    // An unmoved reader means no blank followed the board, which also catches a 65th square.
    if (reader.at == boardEnd || (side != 'X' && side != 'O' && side != 'B' && side != 'W')) {
        fail(reader, column, error, "expected the side to move (X or O) after the board");
        return ObfLine::MALFORMED;
    }
    ++reader.at;
    record.blackToMove = side == 'X' || side == 'B';
    // The position is kept from the mover's view: with O to move, white becomes the player and
    // black the opponent.
    record.position = record.blackToMove ? Position{black, white} : Position{white, black};
    // Step 3. The scores.
    if (!readItems(reader, record, column, error)) return ObfLine::MALFORMED;
    return ObfLine::POSITION;
}

// Undoes the mover's view to get the colours back, and writes only the board and the side, without
// scores. readObfLine() reads the result back to the same position, provided the two sets share no
// square.
std::string writeObfLine(const Position& position, bool blackToMove) {
    const uint64_t black = blackToMove ? position.player : position.opponent;
    const uint64_t white = blackToMove ? position.opponent : position.player;
    std::string line(64, '-');
    for (int square = 0; square < 64; ++square) {
        if (black >> square & 1) line[square] = 'X';
        if (white >> square & 1) line[square] = 'O';
    }
    line += blackToMove ? " X" : " O";
    return line;
}

} // namespace kelvo::analysis
