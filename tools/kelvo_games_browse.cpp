// kelvo-games' browsing of games: any file of games listed (one table a
// file) and one of its games shown, as a slot of the games file is.
#include <algorithm>
#include <cstdio>

#include "interchange/games_file.h"
#include "interchange/slot_game.h"
#include "interchange/text_encoding.h"
#include "interchange/transcript_grid.h"
#include "kelvo_games.h"

namespace kelvo::games_tool {

namespace {

// "36-28" from Black's discs minus White's; a komi game's score as its
// server gave it ("+8.5") when its disc count is unknown; "?" for none.
std::string resultText(const PortableGame& game) {
    // The copy is local, so a result worked out from the board fills the listing without changing
    // the game. A result the game already carries is kept and not compared with the board.
    std::optional<int> result = game.result;
    if (!result) {
        const Position end = finalPosition(game);
        // An unfinished game stays without a disc result here and falls through to the server's
        // score or "?".
        if (isOver(end)) result = tournamentDifference(end.board);
    }
    char text[32];
    // A difference of 8 gives (64 + 8) / 2 = 36 and (64 - 8) / 2 = 28. An odd difference has no
    // whole split of 64 discs, and one beyond 64 would give a negative count, so both are printed
    // as signed numbers below, 7 as "+7".
    if (result && (64 + *result) % 2 == 0 && *result >= -64 && *result <= 64) {
        std::snprintf(text, sizeof text, "%d-%d", (64 + *result) / 2, (64 - *result) / 2);
    } else if (result) {
        std::snprintf(text, sizeof text, "%+d", *result);
    } else if (game.scoredResult) {
        std::snprintf(text, sizeof text, "%+g", *game.scoredResult);
    } else {
        return "?";
    }
    return text;
}

// The tournament a listing shows: the event and year, or for a slot what
// its title says besides the players (all of it when it names none).
std::string tournamentText(const PortableGame& game) {
    const std::string when = eventAndYear(game);
    if (!when.empty() || game.title.empty()) return when;
    std::string black, white;
    if (!playersOfTitle(game.title, black, white)) return game.title;
    // The search for the comma starts at the " - " between the players, so a comma inside Black's
    // name does not cut the title: "A, B - C, Final" leaves "Final".
    const size_t comma = game.title.find(", ", game.title.find(" - "));
    return comma == std::string::npos ? "" : game.title.substr(comma + 2);
}

// The width of UTF-8 text in characters.
size_t widthOf(const std::string& text) {
    size_t width = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter such as
    // "é" counts once and the columns line up.
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// The text padded with blanks to `width` characters.
std::string padded(const std::string& text, size_t width) {
    const size_t have = widthOf(text);
    // Text that is too wide is returned whole, never cut. The test also keeps the unsigned width -
    // have from wrapping round to a huge count of blanks.
    return have >= width ? text : text + std::string(width - have, ' ');
}

// The games of any file, read whole; WTHOR games with the names beside.
GamesOfFile gamesOfPath(const std::string& path) {
    const std::string bytes = readWholeFile(path);
    WthorNames names;
    const bool wthor =
        !isGamesFileBytes(bytes) &&
        detectFormat(std::string_view(bytes).substr(0, DETECTION_BYTES)) == GameFormat::WTHOR;
    // Names are looked for only beside WTHOR data. When either list fails, a null pointer goes on
    // instead of names, which may then be half filled.
    const bool named = wthor && readNamesBeside(path, names);
    return gamesInFile(bytes, named ? &names : nullptr);
}

// Since fail throws, control does not come back to the caller. The place follows a text file's
// path after a bare colon, and a binary file's after a colon and a blank.
[[noreturn]] void failAtError(const std::string& path, const GamesOfFile& file) {
    fail(EXIT_BAD_INPUT,
         path + (file.error.binary() ? ": " : ":") + file.error.where() + ": " + file.error.what);
}

} // namespace

const char* sideText(const Position& position) {
    // This test comes first because a finished position still has a side set, which would
    // otherwise be shown as about to move.
    if (isOver(position)) return "game over";
    return position.side == BLACK ? "Black to move" : "White to move";
}

// Works in two passes, since a column's width is known only when all rows are collected: the first
// measures, the second prints.
void listFile(const std::string& path, bool first) {
    const GamesOfFile file = gamesOfPath(path);
    std::vector<std::array<std::string, 6>> rows;
    rows.push_back({"#", "Black", "White", "Tournament", "Result", "Plies"});
    // The one empty entry stands for the heading row, so damaged[i] always speaks of rows[i]. Both
    // lists must grow together.
    std::vector<std::string> damaged(1);
    for (const FileGame& entry : file.games) {
        const PortableGame& game = entry.game;
        damaged.push_back(entry.damaged);
        rows.push_back({entry.place, game.black, game.white, tournamentText(game), resultText(game),
                        std::to_string(game.plies.size())});
    }
    std::array<size_t, 6> widths{};
    for (size_t row = 0; row < rows.size(); ++row) {
        // A damaged row prints only its place and the reason, so its other cells must not widen
        // the columns.
        if (!damaged[row].empty()) continue;
        for (size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], widthOf(rows[row][column]));
    }
    // Damaged rows were not measured, so this floor keeps room for a three-character slot name
    // such as A00 even when every game is damaged.
    widths[0] = std::max(widths[0], size_t{3});
    const size_t count = file.games.size();
    std::printf("%s%s: %zu %s (%s)\n", first ? "" : "\n", path.c_str(), count,
                count == 1 ? "game" : "games", file.kind.c_str());
    for (size_t row = 0; row < rows.size(); ++row) {
        std::string line = padded(rows[row][0], widths[0]);
        if (!damaged[row].empty()) {
            line += "  (damaged: " + damaged[row] + ")";
        } else {
            // The last column is left unpadded, so lines do not end in blanks.
            for (size_t column = 1; column < widths.size(); ++column)
                line += "  " + (column + 1 == widths.size()
                                    ? rows[row][column]
                                    : padded(rows[row][column], widths[column]));
        }
        std::puts(line.c_str());
    }
    // Reported only after the table, so the games read before the error are still listed.
    if (file.failed) failAtError(path, file);
}

// Replays the game to its last position for the board and the score, then lets writeTranscriptGrid
// add the grid from the game itself.
void printGame(const std::string& heading, const PortableGame& game) {
    const Position end = finalPosition(game);
    std::string text = heading + "\n\n    a b c d e f g h\n";
    for (int row = 1; row <= 8; ++row) {
        text += "  " + std::to_string(row);
        for (int column = 1; column <= 8; ++column) {
            const int8_t cell = end.board[squareAt(column, row)];
            text += cell == BLACK ? " X" : cell == WHITE ? " O" : " .";
        }
        text += "\n";
    }
    const int black = countDiscs(end.board, BLACK), white = countDiscs(end.board, WHITE);
    text += "\nBlack " + std::to_string(black) + ", White " + std::to_string(white) + ": ";
    if (isOver(end)) {
        const int difference = tournamentDifference(end.board);
        // The difference already gives empty squares to the winner, so the score can exceed the
        // discs counted above. With Black 40, White 20 and 4 empty it is 24, and (64 + 24) / 2 =
        // 44 prints "Black wins 44-20".
        const int blackFinal = (64 + difference) / 2;
        text +=
            difference > 0
                ? "Black wins " + std::to_string(blackFinal) + "-" + std::to_string(64 - blackFinal)
            : difference < 0
                ? "White wins " + std::to_string(64 - blackFinal) + "-" + std::to_string(blackFinal)
                : std::string("a draw");
        if (black + white < 64) text += " (empty squares to the winner)";
    } else {
        text += sideText(end);
    }
    if (game.result || game.scoredResult) {
        text += "\nRecorded result: " + resultText(game);
        if (game.komi) {
            char komi[32];
            std::snprintf(komi, sizeof komi, "%g", *game.komi);
            text += std::string(" (komi ") + komi + ")";
        }
    }
    // Passes are stored as plies of 0 and counted here, so 58 moves and 2 passes print as 60
    // plies.
    text += "\n\n" + std::to_string(game.plies.size()) + " plies";
    if (!isInitialPosition(game.start, game.startSide)) text += " from a set-up position";
    text += ": ";
    for (const uint8_t ply : game.plies) text += squareText(ply);
    text += "\n\n";
    std::fputs(text.c_str(), stdout);
    std::ostringstream grid;
    writeTranscriptGrid(grid, game);
    std::fputs(grid.str().c_str(), stdout);
}

int showFileGame(const std::string& path, const std::string& which) {
    const GamesOfFile file = gamesOfPath(path);
    const bool slots = file.kind == "games file";
    // A valid slot name is turned into the spelling slotName gives, because the loop compares
    // places as text. Anything else is kept as typed, as are all names for other kinds of file.
    const std::string place = slots && slotOfName(which) >= 0 ? slotName(slotOfName(which)) : which;
    for (const FileGame& entry : file.games) {
        if (entry.place != place) continue;
        // A damaged entry keeps its place in the list, so asking for it gives the reason rather
        // than "no game".
        if (!entry.damaged.empty())
            fail(EXIT_BAD_INPUT, path + ": slot " + place + ": " + entry.damaged);
        const std::string title = gameTitle(entry.game);
        printGame(path + (slots ? " " : " #") + place + (title.empty() ? "" : "  " + title),
                  entry.game);
        return 0;
    }
    // Not there: an empty slot, a game after an unsound part, or none.
    if (slots && slotOfName(which) >= 0)
        fail(EXIT_BAD_INPUT, path + ": slot " + place + ": the slot is empty");
    // The game may lie beyond the point where reading stopped, so the read error is reported
    // before any claim that the file has no such game.
    if (file.failed) failAtError(path, file);
    const size_t count = file.games.size();
    fail(EXIT_USAGE_OR_IO, (slots ? "no slot " + which + ": slots are A00 .. Y19"
                                  : "no game " + which + " in " + path + ", which holds " +
                                        std::to_string(count) + (count == 1 ? " game" : " games")) +
                               " (kelvo-games --help)");
}

} // namespace kelvo::games_tool
