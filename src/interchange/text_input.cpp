// Bounded reading of text: lines up to a limit, characters with their
// place. Both read through the stream buffer one character at a time.
#include "interchange/text_input.h"

namespace kelvo {

bool LineReader::next(std::string& line) {
    line.clear();
    if (tooLong_) return false;
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr) return false;
    using Traits = std::char_traits<char>;
    int c = buffer->sbumpc();
    if (c == Traits::eof()) return false;
    ++lineNumber_;
    while (c != Traits::eof() && c != '\n') {
        if (line.size() == limit_) {
            tooLong_ = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
        c = buffer->sbumpc();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

int CharReader::peek() {
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr) return -1;
    const int c = buffer->sgetc();
    return c == std::char_traits<char>::eof() ? -1 : static_cast<unsigned char>(c);
}

int CharReader::get() {
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr) return -1;
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return -1;
    if (c == '\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    return static_cast<unsigned char>(c);
}

} // namespace kelvo
