// Move-list transcripts: "f5d6c3d3c4...", in any case, with or without
// blanks and move numbers ("1. f5 d6 2. c3"), passes written "pass", "pa",
// "ps" or "--", or left out where the side to move has no move. Games
// start from the initial position, Black to move.
//
// A file holds one game a line. A line that begins with a move number
// above 1 goes on with the game of the line before, so a numbered list
// may be wrapped.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "interchange/game_reader.h"
#include "interchange/text_input.h"

namespace kelvo {

class TranscriptReader : public GameReader {
  public:
    explicit TranscriptReader(std::istream& in) : lines_(in) {}
    bool next(PortableGame& game) override;

  private:
    bool nextLine();
    bool readMoves(Replay& replay);

    LineReader lines_;
    std::string line_;
    long lineNumber_ = 0;
    bool havePending_ = false;
};

// One line: the moves as lower-case pairs, passes left out unless
// `explicitPasses` ("pa") or the game ends with one. "" when written, else
// why the game cannot be (it does not start from the initial position).
std::string writeTranscript(std::ostream& out, const PortableGame& game, bool explicitPasses);

} // namespace kelvo
