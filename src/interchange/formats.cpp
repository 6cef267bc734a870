// The formats' names and the detection of a file's format by content.
#include "interchange/formats.h"

#include <vector>

#include "interchange/ggf.h"
#include "interchange/obf.h"
#include "interchange/transcript.h"
#include "interchange/transcript_grid.h"

namespace kelvo {

namespace {

// Only ASCII A to Z are shifted, by the 32 that separates the two cases; other bytes pass through
// unchanged, so the result does not depend on the locale.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return lower;
}

// The digit '0' is absent here although isGridCell takes it as a cell, so a run of zeros does not
// count as board squares in step 4 of detectFormat.
bool isBoardCharacter(char c) {
    return c == 'X' || c == 'x' || c == 'O' || c == 'o' || c == '-' || c == '.' || c == '*';
}

// A cell is one board character or a number of one or two digits, with no check of its range: "7"
// and "99" pass, "123" and "x1" do not.
bool isGridCell(std::string_view cell) {
    if (cell.size() == 1 && (isBoardCharacter(cell[0]) || cell[0] == '0')) return true;
    if (cell.empty() || cell.size() > 2) return false;
    for (const char c : cell) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Runs of separators give no empty words, so "| a | b |" yields "a" and "b". The words are views
// into the caller's text and must not outlive it.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '|') {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '|') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

const char* formatName(GameFormat format) {
    switch (format) {
    case GameFormat::TRANSCRIPT: return "transcript";
    case GameFormat::GGF: return "ggf";
    case GameFormat::WTHOR: return "wtb";
    case GameFormat::OBF: return "obf";
    case GameFormat::GRID: return "grid";
    }
    return "?";
}

std::optional<GameFormat> formatOfName(std::string_view name) {
    const std::string lower = lowerCase(name);
    if (lower == "transcript") return GameFormat::TRANSCRIPT;
    if (lower == "ggf") return GameFormat::GGF;
    if (lower == "wtb" || lower == "wthor") return GameFormat::WTHOR;
    if (lower == "obf") return GameFormat::OBF;
    if (lower == "grid") return GameFormat::GRID;
    return std::nullopt;
}

std::optional<GameFormat> formatOfPath(std::string_view path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: in "a.b/c" the dot is at 1 and the slash
    // at 3, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    const std::string extension = lowerCase(path.substr(dot + 1));
    if (extension == "txt") return GameFormat::TRANSCRIPT;
    // These extensions are also format names, so formatOfName can map them; "grid" or "transcript"
    // as an extension yields no format.
    if (extension == "ggf" || extension == "wtb" || extension == "obf")
        return formatOfName(extension);
    return std::nullopt;
}

// The tests run from the most distinctive mark to the weakest, and the first match wins; input
// that matches none, or is empty, falls through to TRANSCRIPT.
GameFormat detectFormat(std::string_view beginning) {
    // Step 1. Binary: a WTHOR header starts with the century (19, 20). A
    // text with a stray control byte further on stays a text, for its
    // reader to point at the byte.
    if (!beginning.empty()) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte;
        // the cast keeps a text that starts with such a byte a text.
        const auto byte = static_cast<unsigned char>(beginning[0]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return GameFormat::WTHOR;
    }
    // Step 2. The first line that holds something, OBF comments passed by.
    size_t at = 0;
    std::string_view line;
    while (at < beginning.size()) {
        size_t end = beginning.find('\n', at);
        if (end == std::string_view::npos) end = beginning.size();
        line = beginning.substr(at, end - at);
        at = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) continue;
        line = line.substr(first);
        // A leading '%' settles the format at once; the lines after it are not examined.
        if (line[0] == '%') return GameFormat::OBF;
        break;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) return GameFormat::TRANSCRIPT;
    // Step 3. GGF, with or without a match count.
    if (line.substr(0, 2) == "(;") return GameFormat::GGF;
    // "1 (;" and "2(;" both match, while "12 (;" does not, because the search from index 1 stops
    // at the second digit.
    if (line[0] == '1' || line[0] == '2') {
        const size_t game = line.find_first_not_of(" \t", 1);
        if (game != std::string_view::npos && line.substr(game, 2) == "(;") return GameFormat::GGF;
    }
    // Step 4. OBF: a long run of board squares.
    size_t run = 0;
    while (run < line.size() && isBoardCharacter(line[run])) ++run;
    // Blanks end the run, so a grid row such as "- - * O" has a run of 1 and goes on to step 5.
    if (run >= 32) return GameFormat::OBF;
    // Step 5. A grid: the column letters, or a row of eight cells.
    std::vector<std::string_view> words = wordsOf(line);
    if (words.size() == 8) {
        bool letters = true;
        // Setting bit 0x20 folds an ASCII capital to lower case, so A to H match as well as a to
        // h, but only in order.
        for (size_t i = 0; i < 8 && letters; ++i)
            letters = words[i].size() == 1 && (words[i][0] | 0x20) == static_cast<char>('a' + i);
        if (letters) return GameFormat::GRID;
    }
    // The first row may carry its number in front, behind or on both sides: ten words shrink to
    // nine here and to eight on the next line.
    if (words.size() >= 9 && words.front() == "1") words.erase(words.begin());
    if (words.size() == 9 && words.back() == "1") words.pop_back();
    if (words.size() == 8) {
        bool cells = true;
        for (const std::string_view word : words) cells = cells && isGridCell(word);
        if (cells) return GameFormat::GRID;
    }
    return GameFormat::TRANSCRIPT;
}

std::unique_ptr<GameReader> makeReader(GameFormat format, std::istream& in,
                                       const WthorNames* names) {
    switch (format) {
    case GameFormat::TRANSCRIPT: return std::make_unique<TranscriptReader>(in);
    case GameFormat::GGF: return std::make_unique<GgfReader>(in);
    case GameFormat::WTHOR: return std::make_unique<WthorReader>(in, names);
    case GameFormat::OBF: return std::make_unique<ObfReader>(in);
    case GameFormat::GRID: return std::make_unique<GridReader>(in);
    }
    // Reached only for a value outside the enumeration; gamesInFile calls the reader without a
    // null test, so a new format needs its case above.
    return nullptr;
}

} // namespace kelvo
