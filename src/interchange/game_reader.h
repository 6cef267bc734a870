// What every reader of a game format offers: the games of a stream one by
// one, and where and why reading stopped when the input is not sound.
#pragma once

#include <string>

#include "interchange/portable_game.h"

namespace kelvo {

// Where an input goes wrong: a line and a column (bytes, both from 1) in a
// text; in a binary file line 0 and the byte offset in `column`.
struct ReadError {
    long line = 0;
    long column = 0;
    std::string what;

    bool binary() const { return line == 0; }
    // "LINE:COLUMN" or "byte N".
    std::string where() const;
};

class GameReader {
  public:
    virtual ~GameReader() = default;
    // The next game into `game`: false at the end of the input, and false
    // with failed() set when the input is not sound. After a failure the
    // reader stays failed.
    virtual bool next(PortableGame& game) = 0;

    bool failed() const { return failed_; }
    const ReadError& error() const { return error_; }

  protected:
    bool fail(long line, long column, std::string what);

  private:
    bool failed_ = false;
    ReadError error_;
};

} // namespace kelvo
