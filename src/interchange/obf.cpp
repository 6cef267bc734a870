// Reading and writing OBF position lines.
#include "interchange/obf.h"

#include <cstdio>

#include "interchange/text_encoding.h"

namespace kelvo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// BORDER doubles as the answer for a character that is no square: no board character maps to it,
// so next() can test for it alone.
int cellOf(char c) {
    switch (c) {
    case 'X':
    case 'x':
    case '*': return BLACK;
    case 'O':
    case 'o': return WHITE;
    case '-':
    case '.': return EMPTY;
    default: return BORDER;
    }
}

// The cast to unsigned keeps bytes from 0x80 up from turning negative. A blank or a tab is given
// in hex too, since it could not be seen between quotes.
std::string shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

} // namespace

// The game is reset only once a line with content is found, so the end of the input leaves it as
// it was, while a refused line can leave it partly filled. Use it only after true.
bool ObfReader::next(PortableGame& game) {
    if (failed()) return false;
    // Step 1. The next line that is neither blank nor a comment.
    size_t i = 0;
    for (;;) {
        // False from the line reader means two things: a line over the limit is reported as an
        // error, at the first column past the limit, while the end of the input just ends the
        // reading.
        if (!lines_.next(line_)) {
            if (lines_.tooLong())
                return fail(lines_.lineNumber(), static_cast<long>(lines_.limit()) + 1,
                            "line longer than " + std::to_string(lines_.limit()) + " characters");
            return false;
        }
        i = line_.find_first_not_of(" \t");
        if (i != std::string::npos && line_[i] != '%') break;
    }
    const long number = lines_.lineNumber();
    const auto column = [](size_t at) { return static_cast<long>(at) + 1; };

    // Step 2. The board: one run of 64 squares.
    game = newPortableGame();
    const size_t boardStart = i;
    size_t squares = 0;
    // Counting goes on past 64 without storing, so that the message can give the real length of
    // the run.
    for (; i < line_.size() && !isBlank(line_[i]) && line_[i] != ';'; ++i, ++squares) {
        const int cell = cellOf(line_[i]);
        if (cell == BORDER)
            return fail(number, column(i), "unknown square " + shown(line_[i]) + " (X, O or -)");
        // The tenth character has squares = 9, which gives column 2 and row 2, the square b2.
        if (squares < 64)
            game.start[squareAt(static_cast<int>(squares % 8) + 1,
                                static_cast<int>(squares / 8) + 1)] = static_cast<int8_t>(cell);
    }
    if (squares != 64)
        return fail(number, column(boardStart),
                    "the board has " + std::to_string(squares) + " squares; a board has 64");

    // Step 3. The side to move, after blanks.
    while (i < line_.size() && isBlank(line_[i])) ++i;
    if (i == line_.size() || line_[i] == ';')
        return fail(number, column(i), "no side to move after the board");
    const char side = line_[i];
    if (side == 'X' || side == 'x' || side == '*' || side == 'B' || side == 'b') {
        game.startSide = BLACK;
    } else if (side == 'O' || side == 'o' || side == 'W' || side == 'w') {
        game.startSide = WHITE;
    } else {
        return fail(number, column(i), "unknown side " + shown(side) + " to move (X or O)");
    }
    ++i;
    // The side is a single character: "X;" and "X ;" pass, but "Black" is refused at its second
    // letter.
    if (i < line_.size() && !isBlank(line_[i]) && line_[i] != ';')
        return fail(number, column(i), "expected ';' after the side to move");

    // Step 4. The scores are the solver's business; a comment is the title.
    const size_t comment = line_.find('%', i);
    if (comment != std::string::npos) {
        const std::string title = cleanText(line_.substr(comment + 1));
        // cleanText has already turned tabs into blanks, so trimming blanks is enough. A comment
        // of blanks alone leaves the title empty.
        const size_t first = title.find_first_not_of(' ');
        if (first != std::string::npos)
            game.title = title.substr(first, title.find_last_not_of(' ') - first + 1);
    }
    game.setUp = true;
    return true;
}

void writeObf(std::ostream& out, const PortableGame& game, const std::vector<MoveScore>& scores) {
    const Position position = finalPosition(game);
    std::string line;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const int8_t cell = position.board[squareAt(column, row)];
            line.push_back(cell == BLACK ? 'X' : cell == WHITE ? 'O' : '-');
        }
    }
    line += position.side == BLACK ? " X;" : " O;";
    for (const MoveScore& item : scores) {
        // The units digit of a square is its column and the tens digit its row: square 35 with
        // score 4 is written " E3:+4;".
        const std::string move = item.square == 0
                                     ? "PA"
                                     : std::string{static_cast<char>('A' + item.square % 10 - 1),
                                                   static_cast<char>('0' + item.square / 10)};
        char score[16];
        // The sign is written even for zero, as "+0;".
        std::snprintf(score, sizeof score, "%+d;", item.score);
        line += " " + move + ":" + score;
    }
    // cleanText also blanks line ends; without it a title holding one would split the record into
    // two lines.
    const std::string title = cleanText(game.title);
    if (title.find_first_not_of(' ') != std::string::npos) line += " % " + title;
    line.push_back('\n');
    out << line;
}

} // namespace kelvo
