// Squares written as the user reads them: "F5 D6 -- C5", "--" a pass.
#include <sstream>

#include "support/test_support.h"

namespace kelvo {

std::vector<int> parseMoves(const std::string& text) {
    std::vector<int> squares;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "--") {
            squares.push_back(0);
        } else {
            squares.push_back((word[1] - '0') * 10 + (word[0] - 'A' + 1));
        }
    }
    return squares;
}

} // namespace kelvo
