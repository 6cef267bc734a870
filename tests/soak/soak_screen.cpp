// Reading the screen of the program under soak: its rows as CP437 text,
// and whether they show a message or a yes/no question, in either
// language.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "screen/messages.h"
#include "soak.h"

namespace kelvo {

namespace soak {

std::vector<std::string> screenRows() {
    std::vector<std::string> rows;
    for (int row = 1; row <= CellGrid::ROWS; ++row) {
        std::string text;
        for (int column = 1; column <= CellGrid::COLUMNS; ++column)
            text.push_back(static_cast<char>(consoleGrid().at(column, row).character));
        rows.push_back(text);
    }
    return rows;
}

// The text of a message up to its first format directive, at most 24
// characters of it (a long text is wrapped on the screen), trailing blanks
// removed, in the language given.
std::string landmarkText(int language, int message) {
    std::string text = messageText(language, message);
    text = text.substr(0, std::min(text.find('%'), size_t{24}));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool screenShows(const std::vector<std::string>& rows, const std::string& text) {
    if (text.size() < 4) return false;
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

bool screenShowsMessage(const std::vector<std::string>& rows, int message) {
    return screenShows(rows, landmarkText(LANGUAGE_FRENCH, message)) ||
           screenShows(rows, landmarkText(LANGUAGE_ENGLISH, message));
}

// A yes/no question is its text followed by " ?".
bool screenShowsQuestion(const std::vector<std::string>& rows, int message) {
    return screenShows(rows, landmarkText(LANGUAGE_FRENCH, message) + " ?") ||
           screenShows(rows, landmarkText(LANGUAGE_ENGLISH, message) + " ?");
}

} // namespace soak

} // namespace kelvo
