// Reading and writing move-list transcripts.
#include "interchange/transcript.h"

#include <cctype>

namespace kelvo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

// Only the text is lowered, so `word` must be given in lower case. A text that ends before the
// word does is no match, which also keeps the index inside the string.
bool startsWithNoCase(const std::string& text, size_t at, const char* word) {
    for (size_t k = 0; word[k] != 0; ++k) {
        if (at + k >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + k])) != word[k])
            return false;
    }
    return true;
}

// The value of a move number at the line's first word ("3." or "3..."),
// or 0 when the line does not begin with one.
long leadingNumber(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    long number = 0;
    size_t digits = 0;
    // At most six digits are taken, so the value stays at 999999 or below and cannot overflow a
    // long.
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && digits < 6) {
        number = number * 10 + (line[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0 ? number : 0;
}

std::string shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F) return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

} // namespace

// Hands out `line_` a second time when next() has put it back; `lineNumber_` still belongs to it
// then. False means either the end of the text or a failure, and the caller tells them apart with
// failed().
bool TranscriptReader::nextLine() {
    if (havePending_) {
        havePending_ = false;
        return true;
    }
    if (!lines_.next(line_)) {
        if (lines_.tooLong())
            return fail(lines_.lineNumber(), static_cast<long>(lines_.limit()) + 1,
                        "line longer than " + std::to_string(lines_.limit()) + " characters");
        return false;
    }
    lineNumber_ = lines_.lineNumber();
    return true;
}

// Plays one line's moves onto a replay that the caller keeps across lines, so a wrapped game
// carries on where the line before stopped.
bool TranscriptReader::readMoves(Replay& replay) {
    const std::string& line = line_;
    size_t i = 0;
    while (i < line.size()) {
        // Kept before `i` moves on, so that a message points at the first character of the move,
        // counted from 1.
        const long column = static_cast<long>(i) + 1;
        const char c = line[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        std::string problem;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // A move number, "12." or "12...": it only helps the reader.
            while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
            while (i < line.size() && line[i] == '.') ++i;
            continue;
        }
        // The longest spelling has to be tried first: with "pa" ahead of it, "pass" would leave
        // "ss" behind, which is refused as not a move.
        if (startsWithNoCase(line, i, "pass")) {
            problem = replay.pass();
            i += 4;
        } else if (startsWithNoCase(line, i, "pa") || startsWithNoCase(line, i, "ps") ||
                   line.compare(i, 2, "--") == 0) {
            problem = replay.pass();
            i += 2;
        } else if (i + 1 < line.size() && squareOf(c, line[i + 1]) != 0) {
            problem = replay.move(squareOf(c, line[i + 1]), true);
            i += 2;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            return fail(lineNumber_, column,
                        "not a move: '" + line.substr(i, 2) + "' (a1..h8 or a pass)");
        } else {
            return fail(lineNumber_, column, "unexpected " + shown(c));
        }
        if (!problem.empty()) return fail(lineNumber_, column, problem);
    }
    return true;
}

// Finding the end of a game takes one line of look-ahead: lines are played until one does not
// continue the game, and that line waits for the next call. `game` is assigned only after the
// whole game has been read.
bool TranscriptReader::next(PortableGame& game) {
    if (failed()) return false;
    // Step 1. The first line that holds something.
    for (;;) {
        if (!nextLine()) return false;
        if (line_.find_first_not_of(" \t,;") != std::string::npos) break;
    }
    // Step 2. Its moves, and those of the lines that go on with it.
    const long firstLine = lineNumber_;
    Replay replay(initialPosition());
    for (;;) {
        if (!readMoves(replay)) return false;
        if (!nextLine()) {
            if (failed()) return false;
            break;
        }
        // "2. c3" gives 2 and goes on with the game; "1. f5" gives 1, while "f5d6" and a blank
        // line give 0, and these end it. A blank line put back here is skipped by step 1 of the
        // next call.
        if (leadingNumber(line_) <= 1) {
            havePending_ = true;
            break;
        }
    }
    // Reached by a line such as "1.", which is not blank but holds only a move number.
    if (replay.plies().empty()) return fail(firstLine, 1, "no move in the line");
    game = newPortableGame();
    game.plies = replay.plies();
    return true;
}

std::string writeTranscript(std::ostream& out, const PortableGame& game, bool explicitPasses) {
    if (!isInitialPosition(game.start, game.startSide))
        return "it starts from a set-up position, which a transcript cannot hold";
    std::string line;
    line.reserve(game.plies.size() * 2 + 1);
    // A pass is left out where the move after it shows it; a last one
    // has no move after it and is written.
    for (size_t i = 0; i < game.plies.size(); ++i) {
        const uint8_t ply = game.plies[i];
        // Ply 0 is a pass. One left out in mid-game is supplied again by the replay when the line
        // is read back.
        if (ply != 0 || explicitPasses || i + 1 == game.plies.size()) line += squareText(ply);
    }
    line.push_back('\n');
    out << line;
    return "";
}

} // namespace kelvo
