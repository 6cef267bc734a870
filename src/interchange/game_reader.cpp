// The failure record that every reader shares.
#include "interchange/game_reader.h"

namespace kelvo {

std::string ReadError::where() const {
    if (binary()) return "byte " + std::to_string(column);
    return std::to_string(line) + ":" + std::to_string(column);
}

bool GameReader::fail(long line, long column, std::string what) {
    if (!failed_) {
        failed_ = true;
        error_ = ReadError{line, column, std::move(what)};
    }
    return false;
}

} // namespace kelvo
