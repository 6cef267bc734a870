// Reading and writing the transcript grid. A grid says where each move
// was played, not in which order the sides played: the replay finds move
// 1, 2, 3 ... in turn and supplies a pass wherever the side to move has no
// move.
#include "interchange/transcript_grid.h"

#include <array>
#include <cstdio>
#include <vector>

namespace kelvo {

namespace {

// A run of characters between separators; `column` counts from 1 and serves the error messages.
struct Token {
    std::string text;
    long column;
};

// Separators in a row count as one, so no token is ever empty: "1 | - | 3" gives "1", "-" and "3"
// at columns 1, 5 and 9. A cell left empty between two bars therefore yields nothing, and its row
// comes out short.
std::vector<Token> tokensOf(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '|') {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '|') ++i;
        tokens.push_back({line.substr(start, i - start), static_cast<long>(start) + 1});
    }
    return tokens;
}

bool isColumnLetters(const std::vector<Token>& tokens) {
    if (tokens.size() != 8) return false;
    for (size_t i = 0; i < 8; ++i) {
        const std::string& t = tokens[i].text;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "A" and "a" both
        // match. No valid cell is a letter from a to h, so a proper first row cannot pass for the
        // heading.
        if (t.size() != 1 || (t[0] | 0x20) != static_cast<char>('a' + i)) return false;
    }
    return true;
}

// The same separators as in tokensOf(), so a line that is not blank has at least one token.
bool isBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t|") == std::string::npos;
}

// 1..99 for a move number, 0 for none.
int numberOf(const std::string& text) {
    // Three or more digits count as no number, so "007" ends up reported as an unknown cell.
    if (text.empty() || text.size() > 2) return 0;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "the grid ends after 1 row; it has 8"
std::string endsAfter(int rows) {
    return "the grid ends after " + std::to_string(rows) + (rows == 1 ? " row" : " rows") +
           "; it has 8";
}

// Quotes at most eight bytes of the cell and puts '?' for blanks, control bytes and bytes outside
// ASCII, which keeps the message short and printable whatever was pasted.
std::string shown(const std::string& text) {
    std::string out = "'";
    for (const char c : text.substr(0, 8)) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(byte > 0x20 && byte < 0x7F ? c : '?');
    }
    return out + "'";
}

} // namespace

bool GridReader::nextLine() {
    if (lines_.next(line_)) return true;
    if (lines_.tooLong())
        return fail(lines_.lineNumber(), static_cast<long>(lines_.limit()) + 1,
                    "line longer than " + std::to_string(lines_.limit()) + " characters");
    return false;
}

// Collects the whole diagram first, because the moves stand in board order and can be replayed
// only once each number's square is known. `game` is assigned after the last check, so a refused
// grid leaves it untouched. Each call reads eight rows and stops there, so a text may hold several
// grids.
bool GridReader::next(PortableGame& game) {
    if (failed()) return false;
    // Step 1. The first row: blank lines and the column letters go by.
    std::vector<Token> tokens;
    for (;;) {
        if (!nextLine()) return false;
        if (isBlankLine(line_)) continue;
        tokens = tokensOf(line_);
        if (!isColumnLetters(tokens)) break;
    }

    // Step 2. Eight rows of eight cells.
    struct Cell {
        // The position in the text is kept with the number because steps 3 and 4 report errors
        // long after the line itself is gone.
        int number = 0; // the move played there, 0 none
        long line = 0, column = 0;
    };
    std::array<Cell, 100> cells{};
    Board start{};
    // The board is indexed by 10 x row + column, so a1 is 11 and h8 is 88. Everything starts as
    // border, and the row loop then opens the 64 playing squares.
    start.fill(BORDER);
    bool anyDisc = false;
    const long firstLine = lines_.lineNumber();
    for (int row = 1; row <= 8; ++row) {
        if (row > 1) {
            if (!nextLine()) {
                if (failed()) return false;
                return fail(lines_.lineNumber() + 1, 1, endsAfter(row - 1));
            }
            tokens = tokensOf(line_);
        }
        const long number = lines_.lineNumber();
        // A blank line inside the grid ends it. The check also guarantees the first token that the
        // cell count message below refers to.
        if (tokens.empty()) return fail(number, 1, endsAfter(row - 1));
        // The row's number in front (and perhaps behind too).
        const std::string label(1, static_cast<char>('0' + row));
        // A label is dropped only when there are more than eight tokens. In row 5, eight tokens
        // starting with "5" mean move 5 on a5, while nine mean a label and eight cells. With
        // labels on both sides, ten tokens become nine here and eight on the next line.
        if (tokens.size() >= 9 && tokens.front().text == label) tokens.erase(tokens.begin());
        if (tokens.size() == 9 && tokens.back().text == label) tokens.pop_back();
        if (tokens.size() != 8)
            return fail(number, tokens.front().column,
                        "row " + std::to_string(row) + " has " + std::to_string(tokens.size()) +
                            " cells; a row has 8");
        for (int column = 1; column <= 8; ++column) {
            const Token& token = tokens[column - 1];
            const int square = squareAt(column, row);
            const std::string& t = token.text;
            start[square] = EMPTY;
            cells[square].line = number;
            cells[square].column = token.column;
            if (t == "X" || t == "x" || t == "*") {
                start[square] = BLACK;
                anyDisc = true;
            } else if (t == "O" || t == "o") {
                start[square] = WHITE;
                anyDisc = true;
            } else if (t == "-" || t == "." || t == "0") {
            } else if (const int move = numberOf(t); move > 0) {
                // This limit also keeps the number inside `squareOfMove`, whose last index is 60.
                // The square itself stays empty in `start`, since its disc arrives only with the
                // move.
                if (move > 60)
                    return fail(number, token.column,
                                "move number " + std::to_string(move) +
                                    ": a game has at most 60 moves");
                cells[square].number = move;
            } else {
                return fail(number, token.column,
                            "unknown cell " + shown(t) + " (a move number, X, O or -)");
            }
        }
    }
    // The initial discs are filled in only when the grid shows none; a single disc is enough for
    // the diagram to be taken as it stands.
    if (!anyDisc) start = initialPosition().board;

    // Step 3. Where each move number stands; every number up to the
    // highest must be there once.
    std::array<int, 61> squareOfMove{};
    int highest = 0;
    // The range also crosses border cells such as 19 and 20, whose number is still 0. In
    // `squareOfMove`, 0 means not seen yet, which no playing square can be mistaken for.
    for (int square = 11; square <= 88; ++square) {
        const int move = cells[square].number;
        if (move == 0) continue;
        if (squareOfMove[move] != 0)
            return fail(cells[square].line, cells[square].column,
                        "move number " + std::to_string(move) + " appears twice (" +
                            squareText(squareOfMove[move]) + " and " + squareText(square) + ")");
        squareOfMove[move] = square;
        if (move > highest) highest = move;
    }
    // The highest number is known to be present, so the loop stops before it. Moves 1, 2 and 4
    // give a highest of 4 and report 3 as missing. A grid without any moves passes and gives a
    // game with no plies.
    for (int move = 1; move < highest; ++move) {
        if (squareOfMove[move] == 0)
            return fail(firstLine, 1,
                        "move number " + std::to_string(move) + " is missing (the highest is " +
                            std::to_string(highest) + ")");
    }

    // Step 4. Black moves first unless move 1 can only be White's.
    Colour side = BLACK;
    // Move 1 is tried for both sides on replays of their own, without supplied passes; otherwise a
    // pass by Black could hide that the move is White's. On the initial board f5 keeps Black,
    // while f4 is legal only for White. When neither side can play it, Black stays and step 4's
    // replay reports the problem.
    if (highest > 0) {
        Replay black(start, BLACK), white(start, WHITE);
        if (!black.move(squareOfMove[1], false).empty() &&
            white.move(squareOfMove[1], false).empty())
            side = WHITE;
    }
    Replay replay(start, side);
    for (int move = 1; move <= highest; ++move) {
        const Cell& cell = cells[squareOfMove[move]];
        // The grid has no sign for a pass, so the replay is allowed to insert one before the move
        // where the side to move is stuck.
        const std::string problem = replay.move(squareOfMove[move], true);
        if (!problem.empty())
            return fail(cell.line, cell.column,
                        "move number " + std::to_string(move) + ": " + problem);
    }
    game = newPortableGame();
    game.start = start;
    game.startSide = side;
    game.plies = replay.plies();
    // Typing out the usual four discs with Black to move thus gives the same game as leaving them
    // out.
    game.setUp = !isInitialPosition(start, side);
    return true;
}

void writeTranscriptGrid(std::ostream& out, const PortableGame& game) {
    std::array<int, 100> number{};
    int moves = 0;
    for (const uint8_t ply : game.plies) {
        // Passes take no number: the plies f5, d6, pass, c3 are numbered 1, 2, none, 3.
        if (ply != 0) number[ply] = ++moves;
    }
    // Two blanks stand above the row numbers, and every column is three characters wide, so each
    // letter sits over the last digit of its cells.
    std::string text = "  ";
    for (char column = 'a'; column <= 'h'; ++column) text += std::string("  ") + column;
    text.push_back('\n');
    for (int row = 1; row <= 8; ++row) {
        char cell[8];
        std::snprintf(cell, sizeof cell, "%2d", row);
        text += cell;
        for (int column = 1; column <= 8; ++column) {
            const int square = squareAt(column, row);
            const int8_t disc = game.start[square];
            // Discs come from the start position, not the final one. The row number in front is
            // the label that GridReader drops again.
            if (number[square] != 0)
                std::snprintf(cell, sizeof cell, " %2d", number[square]);
            else
                std::snprintf(cell, sizeof cell, " %2s",
                              disc == BLACK   ? "X"
                              : disc == WHITE ? "O"
                                              : "-");
            text += cell;
        }
        text.push_back('\n');
    }
    out << text;
}

} // namespace kelvo
