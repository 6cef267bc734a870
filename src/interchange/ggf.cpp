// Reading and writing GGF games. A game's tags are collected first and
// replayed at its ";)", since the readers of the format allow its tags in
// any order; errors name the line and column of the tag at fault.
#include "interchange/ggf.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "interchange/text_encoding.h"

namespace kelvo {

namespace {

// Letters allowed in a tag name: 16 are read, a 17th makes readTag fail, so a long run of letters
// in some other text is not collected without end.
constexpr size_t MAX_TAG_NAME = 16;

// These tests take an int so that the result of peek(), negative at the end of the input, can be
// passed directly; it matches none of them.
bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// Names a character for an error message. Any negative value means the end of the file, so a
// caller holding a plain char must cast it to unsigned char first, or a byte such as 0xE9 could be
// reported as the end.
std::string shown(int c) {
    if (c < 0) return "the end of the file";
    if (c == ' ') return "a blank";
    if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", c);
    return text;
}

// A text of blanks alone gives "", which the callers treat as no value.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return text;
}

// A player's name as read: "?" and blanks stand for no name.
std::string nameOf(const std::string& value) {
    // writeGgf does the reverse and writes "?" for an empty name, so a missing name survives
    // writing and reading.
    const std::string name = trimmed(cleanText(value));
    return name == "?" ? "" : name;
}

// What a game without a place of its own is written with.
constexpr const char* NO_PLACE = "Kelvo";

// The place or tournament of PC; the writer's own mark for a game of no
// known place is none.
std::string placeOf(const std::string& value) {
    const std::string place = nameOf(value);
    return place == NO_PLACE ? "" : place;
}

// A number as GGF writes results and komi ("+12", "-10.000", "8.5",
// "24:r"): a sign, up to three digits, a fraction of up to nine digits,
// then the end or a ':' and a reason. None for "?", words and anything
// else.
std::optional<double> numberOf(const std::string& value) {
    const std::string text = trimmed(value);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long whole = 0, fraction = 0, scale = 1;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i]) && digits < 3) {
        whole = whole * 10 + (text[i++] - '0');
        ++digits;
    }
    if (digits == 0 || (i < text.size() && isDigit(text[i]))) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (scale == 1000000000) return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
            scale *= 10;
        }
    }
    if (i < text.size() && text[i] != ':') return std::nullopt;
    // One division of two exact integers: the double nearest the decimal
    // text, as a C library would read it.
    const double number =
        static_cast<double>(whole * scale + fraction) / static_cast<double>(scale);
    return negative ? -number : number;
}

// A number written so that it reads back as the same double: three
// decimals as game servers write them, more only where the value needs
// them (up to the nine the reader takes); with `sign`, a '+' before a
// positive one.
std::string numberText(double value, bool sign) {
    char text[48];
    for (int decimals = 3; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
        if (numberOf(text) == value) return text;
    }
    return text;
}

// The board size that TY names ("8", "s8r20", "8k"), or 0 when none.
int sizeOfType(const std::string& value) {
    const std::string text = trimmed(value);
    size_t i = 0;
    while (i < text.size() && isLetter(text[i])) ++i;
    // Counting starts after the leading letters and stops at the next non-digit: in "s8r20" the
    // 's' is skipped, 8 is read and the 'r' ends it. The limit of four digits keeps the sum from
    // overflowing.
    int size = 0;
    for (size_t digits = 0; i < text.size() && isDigit(text[i]) && digits < 4; ++i, ++digits)
        size = size * 10 + (text[i] - '0');
    return size;
}

// BORDER serves as the answer for an unknown character, since no square written in a file can be a
// border cell. readGame tests for it before storing anything.
int cellOf(char c) {
    switch (c) {
    case '*':
    case 'x':
    case 'X':
    case 'b':
    case 'B': return BLACK;
    case 'O':
    case 'o':
    case '0':
    case 'w':
    case 'W': return WHITE;
    case '-':
    case '.':
    case '_': return EMPTY;
    default: return BORDER;
    }
}

// Any prefix of "pass" (NBoard's reading), "ps" and "--".
bool isPassText(const std::string& text) {
    // Lower case makes "PA" and "Pass" match too. An empty text is not a pass, so "B[]" ends as an
    // error in readGame.
    const std::string lower = lowerCase(text);
    return lower == "p" || lower == "pa" || lower == "pas" || lower == "pass" || lower == "ps" ||
           lower == "--";
}

} // namespace

// One tag as read, with the place where its value starts, so that later checks can report errors
// after the reader has moved on.
struct GgfReader::Tag {
    std::string name;
    std::string value;
    long line = 0; // of the value's first character
    long column = 0;

    // Line and column of the value's character at `offset`.
    void at(size_t offset, long& l, long& c) const {
        // Walks over the value from its start, as it may span lines. With a value starting at 3:4
        // and a newline at offset 2, offset 5 is at 4:3.
        l = line;
        c = column;
        for (size_t i = 0; i < offset && i < value.size(); ++i) {
            if (value[i] == '\n') {
                ++l;
                c = 1;
            } else {
                ++c;
            }
        }
    }
};

// Looks only at the first run of digits and decides by its length. "2003.12.15" has a run of four
// and gives 2003; "1000000000" has ten and is taken as seconds, giving 2001. Other lengths, such
// as the eight of "20031215", give 0.
int yearOfDate(const std::string& date) {
    size_t i = 0;
    while (i < date.size() && !isDigit(date[i])) ++i;
    long long number = 0;
    size_t digits = 0;
    // Counting on to twelve digits lets a number too long for seconds be told apart from one of
    // eleven, and still fits a long long.
    for (; i < date.size() && isDigit(date[i]) && digits < 12; ++i, ++digits)
        number = number * 10 + (date[i] - '0');
    if (digits == 4 && number >= 1900 && number <= 2999) return static_cast<int>(number);
    if (digits >= 9 && digits <= 11) {
        // Unix seconds, as early game servers wrote the date.
        using namespace std::chrono;
        // Rounds down to a whole day, as year_month_day is made from days; the year is therefore
        // that of the date in UTC.
        const sys_days day = floor<days>(sys_seconds(seconds(number)));
        return static_cast<int>(year_month_day(day).year());
    }
    return 0;
}

// Reads NAME[value] into `tag`, replacing what it held. The caller has already seen a letter, so
// the name is not empty. The game's position is passed in just for the message when the file ends
// inside the value.
bool GgfReader::readTag(Tag& tag, long gameLine, long gameColumn) {
    tag.name.clear();
    tag.value.clear();
    const long nameLine = in_.line(), nameColumn = in_.column();
    while (isLetter(in_.peek())) {
        if (tag.name.size() == MAX_TAG_NAME)
            return fail(nameLine, nameColumn, "a tag name longer than 16 letters");
        tag.name.push_back(static_cast<char>(in_.get()));
    }
    if (in_.peek() != '[')
        return fail(in_.line(), in_.column(),
                    "expected '[' after the tag " + tag.name + ", found " + shown(in_.peek()));
    in_.get();
    // Taken after the '[' is consumed, so it is the place of the value's first character, which
    // Tag::at counts from.
    tag.line = in_.line();
    tag.column = in_.column();
    for (;;) {
        const int c = in_.get();
        // The first ']' ends the value; there is no escape for it. Newlines, ';' and '(' inside a
        // value are plain characters.
        if (c == ']') return true;
        if (c < 0)
            return fail(in_.line(), in_.column(),
                        "the file ends inside " + tag.name + "[...] of the game begun at " +
                            std::to_string(gameLine) + ":" + std::to_string(gameColumn));
        // Tested before the character is added, so a value of exactly MAX_GGF_VALUE characters is
        // still accepted.
        if (tag.value.size() == MAX_GGF_VALUE)
            return fail(tag.line, tag.column,
                        "the value of " + tag.name + " is longer than " +
                            std::to_string(MAX_GGF_VALUE) + " characters");
        tag.value.push_back(static_cast<char>(c));
    }
}

bool GgfReader::next(PortableGame& game) {
    // After a failure the stream stands somewhere inside a broken game, so reading does not resume
    // there.
    if (failed()) return false;
    while (isSpace(in_.peek())) in_.get();
    // The input ended between games: false without fail(), which is how the caller tells a normal
    // end from an error.
    if (in_.peek() < 0) return false;
    // The match count of server files: "1 (;...;)" or "2 (;...;)(;...;)".
    if (in_.peek() == '1' || in_.peek() == '2') {
        // The count is passed over and not compared with the games that follow. The second game of
        // "2 (;...;)(;...;)" is read by the next call, which finds its "(;" directly.
        in_.get();
        while (isSpace(in_.peek())) in_.get();
    }
    // Taken after the count, so messages about the game point at its '('.
    const long line = in_.line(), column = in_.column();
    if (in_.peek() != '(')
        return fail(line, column, "expected '(;' to begin a game, found " + shown(in_.peek()));
    in_.get();
    if (in_.peek() != ';')
        return fail(in_.line(), in_.column(),
                    "expected '(;' to begin a game, found '(' and " + shown(in_.peek()));
    in_.get();
    return readGame(game, line, column);
}

bool GgfReader::readGame(PortableGame& game, long gameLine, long gameColumn) {
    struct Move {
        Colour colour;
        int square; // 0 a pass
        long line, column;
    };
    std::vector<Move> moves;
    Position start = initialPosition();
    bool haveBoard = false;
    game = newPortableGame();

    // Step 1. The tags up to ";)".
    Tag tag;
    for (;;) {
        while (isSpace(in_.peek())) in_.get();
        const int c = in_.peek();
        if (c < 0)
            return fail(in_.line(), in_.column(),
                        "the file ends inside the game begun at " + std::to_string(gameLine) + ":" +
                            std::to_string(gameColumn) + " (no ';)')");
        if (c == ';') {
            in_.get();
            if (in_.peek() == ')') {
                in_.get();
                break;
            }
            return fail(in_.line(), in_.column(),
                        "expected ')' after ';' to end the game, found " + shown(in_.peek()));
        }
        if (!isLetter(c))
            return fail(in_.line(), in_.column(),
                        "expected a tag or ';)' to end the game, found " + shown(c));
        if (!readTag(tag, gameLine, gameColumn)) return false;

        const std::string& name = tag.name;
        if (name == "GM") {
            if (lowerCase(trimmed(tag.value)) != "othello")
                return fail(tag.line, tag.column, "not an Othello game: GM[" + tag.value + "]");
        } else if (name == "DT") {
            game.date = trimmed(cleanText(tag.value));
            game.year = yearOfDate(game.date);
        } else if (name == "PB") {
            game.black = nameOf(tag.value);
        } else if (name == "PW") {
            game.white = nameOf(tag.value);
        } else if (name == "PC") {
            game.event = placeOf(tag.value);
        } else if (name == "RE") {
            // A whole disc count, or the fraction a komi game is scored with.
            const std::optional<double> number = numberOf(tag.value);
            game.result.reset();
            game.scoredResult.reset();
            if (number && *number == std::floor(*number)) {
                if (std::fabs(*number) <= 64) game.result = static_cast<int>(*number);
            } else if (number && std::fabs(*number) <= 2 * 64) {
                game.scoredResult = number;
            }
        } else if (name == "KM") {
            const std::optional<double> number = numberOf(tag.value);
            game.komi.reset();
            if (number && std::fabs(*number) <= 64) game.komi = number;
        } else if (name == "TY") {
            // Kept as it will be written: blanks for control characters.
            game.type = trimmed(cleanText(tag.value));
            const int size = sizeOfType(game.type);
            if (size != 0 && size != 8)
                return fail(tag.line, tag.column,
                            "TY[" + tag.value + "]: only 8 x 8 games can be read");
        } else if (name == "BO") {
            // "8 <64 squares> <side>", any blanks between the squares.
            if (haveBoard) return fail(tag.line, tag.column, "a second BO in one game");
            haveBoard = true;
            size_t i = 0;
            const std::string& v = tag.value;
            while (i < v.size() && isSpace(v[i])) ++i;
            int size = 0;
            size_t digits = 0;
            for (; i < v.size() && isDigit(v[i]) && digits < 4; ++i, ++digits)
                size = size * 10 + (v[i] - '0');
            if (size != 8) return fail(tag.line, tag.column, "BO must begin with the board size 8");
            std::vector<size_t> cells;
            for (; i < v.size(); ++i) {
                if (!isSpace(v[i])) cells.push_back(i);
            }
            if (cells.size() != 65)
                return fail(tag.line, tag.column,
                            "BO holds " + std::to_string(cells.empty() ? 0 : cells.size() - 1) +
                                " squares and a side to move; a board has 64 squares");
            long l = 0, col = 0;
            for (int s = 0; s < 64; ++s) {
                const int cell = cellOf(v[cells[s]]);
                if (cell == BORDER) {
                    tag.at(cells[s], l, col);
                    return fail(l, col,
                                "unknown square " + shown(static_cast<unsigned char>(v[cells[s]])) +
                                    " in BO (*, O or -)");
                }
                start.board[squareAt(s % 8 + 1, s / 8 + 1)] = static_cast<int8_t>(cell);
            }
            const char side = v[cells[64]];
            const int sideCell = cellOf(side);
            if (sideCell != BLACK && sideCell != WHITE) {
                tag.at(cells[64], l, col);
                return fail(l, col,
                            "unknown side " + shown(static_cast<unsigned char>(side)) +
                                " to move in BO (* or O)");
            }
            start.side = static_cast<Colour>(sideCell);
        } else if (name == "B" || name == "W") {
            if (moves.size() == MAX_GGF_MOVES)
                return fail(tag.line, tag.column,
                            "more than " + std::to_string(MAX_GGF_MOVES) + " moves in one game");
            const std::string text = trimmed(tag.value.substr(0, tag.value.find('/')));
            Move move{name == "B" ? BLACK : WHITE, 0, tag.line, tag.column};
            if (!isPassText(text)) {
                move.square = text.size() == 2 ? squareOf(text[0], text[1]) : 0;
                if (move.square == 0)
                    return fail(tag.line, tag.column,
                                "not a move: " + name + "[" + text + "] (a1..h8 or PA)");
            }
            moves.push_back(move);
        }
        // RB, RW, TI, TB, TW, KB, KW, CO and unknown tags: nothing to keep.
    }
    // A komi game's disc count is its score plus the komi (the server
    // rounds the score, so nearly whole is whole).
    if (!game.result && game.scoredResult && game.komi) {
        const double discs = *game.scoredResult + *game.komi;
        const double whole = std::round(discs);
        if (std::fabs(discs - whole) < 0.05 && std::fabs(whole) <= 64)
            game.result = static_cast<int>(whole);
    }

    // Step 2. The moves replayed from the start position.
    Replay replay(start);
    for (const Move& move : moves) {
        std::string problem;
        if (move.square != 0) {
            problem = replay.moveBy(move.colour, move.square);
        } else if (move.colour != replay.position().side && !replay.over()) {
            problem = std::string(colourName(move.colour)) + "'s pass at ply " +
                      std::to_string(replay.plies().size() + 1) + " while " +
                      colourName(replay.position().side) + " is to move";
        } else {
            problem = replay.pass();
        }
        if (!problem.empty()) return fail(move.line, move.column, problem);
    }
    game.start = start.board;
    game.startSide = start.side;
    game.plies = replay.plies();
    game.setUp = !isInitialPosition(start.board, start.side);
    return true;
}

// Rows outside, columns inside: a1, b1 .. h1, a2, the same order in which readGame fills the
// board.
std::string ggfBoardTag(const Board& start, Colour side) {
    std::string tag = "BO[8 ";
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const int8_t cell = start[squareAt(column, row)];
            tag.push_back(cell == BLACK ? '*' : cell == WHITE ? 'O' : '-');
        }
    }
    tag += side == BLACK ? " *]" : " O]";
    return tag;
}

void writeGgf(std::ostream& out, const PortableGame& game, const std::string& date) {
    // A value cannot hold ']' and a game keeps to one line.
    const auto value = [](const std::string& text) {
        std::string clean = cleanText(text);
        for (char& c : clean) {
            if (c == ']') c = ')';
        }
        return clean;
    };
    std::string black = game.black, white = game.white;
    if (black.empty() && white.empty()) playersOfTitle(game.title, black, white);
    const Position end = finalPosition(game);

    std::string text = "(;GM[Othello]PC[";
    text += game.event.empty() ? NO_PLACE : value(game.event);
    text += "]";
    const std::string when = game.date.empty() ? date : game.date;
    if (!when.empty()) text += "DT[" + value(when) + "]";
    text += "PB[" + (black.empty() ? std::string("?") : value(black)) + "]";
    text += "PW[" + (white.empty() ? std::string("?") : value(white)) + "]";
    // The result as the source scored it (a komi game's fraction), else
    // the disc count it recorded or the board's at the end.
    if (game.scoredResult) {
        text += "RE[" + numberText(*game.scoredResult, true) + "]";
    } else if (game.result || isOver(end)) {
        const int result = game.result ? *game.result : tournamentDifference(end.board);
        text += "RE[" + std::to_string(result) + "]";
    }
    text += "TY[" + (game.type.empty() ? std::string("8") : value(game.type)) + "]";
    text += ggfBoardTag(game.start, game.startSide);
    if (game.komi) text += "KM[" + numberText(*game.komi, false) + "]";
    Colour side = game.startSide;
    for (const uint8_t ply : game.plies) {
        text += side == BLACK ? "B[" : "W[";
        if (ply == 0) {
            text += "PA";
        } else {
            text.push_back(static_cast<char>('A' + ply % 10 - 1));
            text.push_back(static_cast<char>('0' + ply / 10));
        }
        text += "]";
        side = opponentOf(side);
    }
    text += ";)\n";
    out << text;
}

} // namespace kelvo
