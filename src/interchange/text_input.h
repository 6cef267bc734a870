// Reading text bounded in size: lines of at most a given length, or single
// characters with their line and column. A line longer than the limit is
// refused where it passes the limit, so a file of garbage without line
// ends is never taken into memory whole.
#pragma once

#include <istream>
#include <string>

namespace kelvo {

// The longest line the line-based formats accept (a move list with move
// numbers and evaluations is a few hundred characters).
constexpr size_t MAX_LINE_LENGTH = 65536;

class LineReader {
  public:
    explicit LineReader(std::istream& in, size_t limit = MAX_LINE_LENGTH)
        : in_(in), limit_(limit) {}
    // The next line without its end (LF, or CR LF) into `line`: false at
    // the end of the input or when the line is too long (then tooLong()).
    bool next(std::string& line);
    bool tooLong() const { return tooLong_; }
    long lineNumber() const { return lineNumber_; }
    size_t limit() const { return limit_; }

  private:
    std::istream& in_;
    size_t limit_;
    long lineNumber_ = 0;
    bool tooLong_ = false;
};

// Characters one at a time, counting lines and columns.
class CharReader {
  public:
    explicit CharReader(std::istream& in) : in_(in) {}
    // The next character, or -1 at the end.
    int peek();
    int get();
    // Line and column of the character peek() would return.
    long line() const { return line_; }
    long column() const { return column_; }

  private:
    std::istream& in_;
    long line_ = 1;
    long column_ = 1;
};

} // namespace kelvo
