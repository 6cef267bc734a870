// The command parser: words split at blanks, the first one or two naming
// the command, numbers read as plain decimal integers.
#include "protocol/command.h"

#include <vector>

namespace kelvo {

namespace {

// A newline is not a blank here, so it would become part of a word; a carriage return left at the
// line's end is skipped like a space.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The line's words, and where each begins.
struct Words {
    // Views into the text given to split, so they hold only as long as that text does.
    std::vector<std::string_view> words;
    // Offsets into the same line, index for index with words; set game uses them to find where its
    // free text begins.
    std::vector<size_t> starts;
};

// At most `most` words; the last one runs on to the next blank.
Words split(std::string_view line, size_t most) {
    Words out;
    size_t i = 0;
    while (out.words.size() < most) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // Blanks at the end of the line, or an empty line, add no empty word.
        if (i == line.size()) break;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        out.words.push_back(line.substr(start, i - start));
        out.starts.push_back(start);
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal integer with an optional sign, at most 18 digits.
bool readInteger(std::string_view word, int64_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    // An empty word or a lone sign fails. Eighteen digits stay below 10^18, which int64_t holds,
    // so the loop needs no overflow check; leading zeros count towards the limit.
    if (i == word.size() || word.size() - i > 18) return false;
    int64_t v = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        v = v * 10 + (word[i] - '0');
    }
    // Written only on success: a word that fails leaves the caller's value as it was.
    value = negative ? -v : v;
    return true;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The move of a GGF move tag's inside: "F5", "f5/1.00/2.5", "PA", "pass".
bool readMove(std::string_view word, std::string& text, int& square) {
    // Without a slash, find gives npos and substr then takes the whole word.
    const size_t slash = word.find('/');
    const std::string_view move = word.substr(0, slash);
    // Set before the move is checked, in the user's own case and without what follows the slash,
    // so it is filled even when the result is false.
    text = std::string(move);
    std::string folded;
    for (const char c : move) folded.push_back(lower(c));
    if (folded == "pa" || folded == "pass" || folded == "ps" || folded == "--") {
        square = 0;
        return true;
    }
    if (folded.size() != 2 || folded[0] < 'a' || folded[0] > 'h' || folded[1] < '1' ||
        folded[1] > '8')
        return false;
    // Row in the tens, column in the units: "f5" gives 5 * 10 + 6 = 56.
    square = (folded[1] - '0') * 10 + (folded[0] - 'a' + 1);
    return true;
}

// A command whose one argument is a number within [low, high].
Command numbered(CommandKind kind, const Words& words, size_t index, int64_t low, int64_t high,
                 const char* what) {
    Command command;
    command.kind = kind;
    // The order of the tests matters: the word must exist before it is read, and be read before
    // its range is checked. A number out of range stays in the command, so problem has to be
    // looked at first.
    if (words.words.size() <= index || !readInteger(words.words[index], command.number) ||
        command.number < low || command.number > high) {
        command.problem = what;
    }
    return command;
}

} // namespace

bool interruptsSearch(std::string_view line) {
    // One word is enough, so a ping counts even when its number is missing or wrong.
    const Words words = split(line, 1);
    return !words.words.empty() && (words.words[0] == "ping" || words.words[0] == "quit");
}

bool isQuitLine(std::string_view line) {
    const Words words = split(line, 1);
    return !words.words.empty() && words.words[0] == "quit";
}

Command parseCommand(std::string_view line) {
    // No command needs more than three words, as in "set depth 20"; anything further is ignored,
    // except by set game, which goes back to the line itself.
    const Words words = split(line, 3);
    Command command;
    if (words.words.empty()) return command;
    const std::string_view name = words.words[0];
    // The match is exact, so "Go" is not "go"; only moves are read in either case.
    const auto is = [&](const char* word) { return name == word; };
    // Step 1. The commands of one word, and those with a number.
    if (is("go")) return {CommandKind::GO, "", 0, "", 0};
    if (is("learn")) return {CommandKind::LEARN, "", 0, "", 0};
    if (is("analyze")) return {CommandKind::ANALYZE, "", 0, "", 0};
    if (is("quit")) return {CommandKind::QUIT, "", 0, "", 0};
    if (is("nboard"))
        return numbered(CommandKind::NBOARD, words, 1, 0, 1000000,
                        "nboard needs the protocol's version (1 or 2)");
    if (is("ping"))
        return numbered(CommandKind::PING, words, 1, -999999999999999999, 999999999999999999,
                        "ping needs a number");
    if (is("hint")) {
        command = numbered(CommandKind::HINT, words, 1, 1, INT64_MAX,
                           "hint needs the number of moves to show (1 or more)");
        // A count that is too large is lowered rather than refused, which is why the range above
        // runs up to INT64_MAX.
        if (command.number > MOST_HINTED_MOVES) command.number = MOST_HINTED_MOVES;
        return command;
    }
    // Step 2. move M[/EVAL[/TIME]].
    if (is("move")) {
        command.kind = CommandKind::MOVE;
        if (words.words.size() < 2 || !readMove(words.words[1], command.text, command.square)) {
            command.problem = "move needs a square (a1 to h8) or PA";
            // Puts back the whole word, since readMove cut it at the slash: for "z9/1.0" the text
            // becomes "z9/1.0" again instead of "z9".
            if (words.words.size() >= 2) command.text = std::string(words.words[1]);
        }
        return command;
    }
    // Step 3. set depth, set game, set contempt; other settings are unknown.
    if (is("set") && words.words.size() >= 2) {
        const std::string_view what = words.words[1];
        if (what == "depth")
            return numbered(CommandKind::SET_DEPTH, words, 2, 1, DEEPEST_DEPTH,
                            "set depth needs a depth from 1 to 60");
        if (what == "contempt")
            return numbered(CommandKind::SET_CONTEMPT, words, 2, -100000, 100000,
                            "set contempt needs a whole number");
        if (what == "game") {
            command.kind = CommandKind::SET_GAME;
            // The game may hold blanks, so it is cut from the line, not taken from the words. In
            // "set game (;" the second word starts at 4 and has 4 characters, so the rest begins
            // at 8.
            const size_t after = words.starts[1] + what.size();
            command.text = std::string(trimmed(line.substr(after)));
            if (command.text.empty()) command.problem = "set game needs a game in GGF";
            return command;
        }
    }
    // A lone "set" and a set with another name end here too, with no problem text.
    command.kind = CommandKind::UNKNOWN;
    return command;
}

} // namespace kelvo
