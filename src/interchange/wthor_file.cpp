// Reading and writing WTHOR files. The layout is in wthor_file.h; the
// offsets used here:
//   header   4..7 games   8..9 names   10..11 year   12 size   13 solitaire
//            14 depth
//   game     0..1 tournament   2..3 Black   4..5 White   6 Black's count
//            7 perfect-play count   8..67 moves
#include "interchange/wthor_file.h"

#include <algorithm>
#include <cstdint>

#include "interchange/text_encoding.h"

namespace kelvo {

namespace {

// Put together byte by byte, so the result does not depend on the machine's byte order: D2 07
// gives 0x07D2, which is 2002.
int read16(const uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8;
}

// Each byte is widened to unsigned before the shift, because a top byte of 0x80 or more would not
// fit a signed int.
long read32(const uint8_t* bytes) {
    return static_cast<long>(
        static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
        static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// Up to `size` bytes; the number read.
size_t readBytes(std::istream& in, uint8_t* bytes, size_t size) {
    // Reads go straight to the buffer and leave the stream's state flags alone, so callers must
    // compare the returned count with the size they asked for.
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return 0;
    return static_cast<size_t>(
        buffer->sgetn(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size)));
}

// Looks at the next byte without taking it.
bool atEnd(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    return buffer == nullptr || buffer->sgetc() == std::char_traits<char>::eof();
}

// "1 game", "2 games".
std::string counted(long count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string nameAt(const std::vector<std::string>& names, int index) {
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return "";
    return names[index] == "???" ? "" : names[index];
}

} // namespace

// Serves both kinds of name file, which differ only in `recordSize`. The list is all or nothing:
// it is emptied at the start and again when the file breaks off inside a name.
bool readWthorNames(std::istream& in, size_t recordSize, std::vector<std::string>& names,
                    ReadError& error) {
    names.clear();
    uint8_t header[WTHOR_HEADER_SIZE];
    if (readBytes(in, header, sizeof header) != sizeof header) {
        error = ReadError{0, 0, "shorter than the 16-byte WTHOR header"};
        return false;
    }
    const int count = read16(header + 8);
    std::vector<uint8_t> record(recordSize);
    for (int i = 0; i < count; ++i) {
        const size_t got = readBytes(in, record.data(), recordSize);
        if (got != recordSize) {
            // The offset is where the file ends. With 20-byte records and 5 bytes of the third
            // name, i is 2 and the offset 16 + 40 + 5 = 61.
            error = ReadError{0, static_cast<long>(WTHOR_HEADER_SIZE + i * recordSize + got),
                              "the header counts " + counted(count, "name") +
                                  ", the file ends inside name " + std::to_string(i + 1)};
            names.clear();
            return false;
        }
        // The name stops at the first zero byte; without one, the search ends at the end of the
        // record and all its bytes are used.
        const auto end = std::find(record.begin(), record.end(), 0);
        names.push_back(cleanText(windows1252ToUtf8(
            std::string_view(reinterpret_cast<const char*>(record.data()), end - record.begin()))));
    }
    return true;
}

// Runs once, before the first game. The flag is set only after every check has passed, and a
// failure is remembered by the reader, so next() does not try the header again in the middle of
// the stream.
bool WthorReader::readHeader() {
    uint8_t header[WTHOR_HEADER_SIZE];
    const size_t got = readBytes(in_, header, sizeof header);
    if (got != sizeof header)
        return fail(0, static_cast<long>(got), "shorter than the 16-byte WTHOR header");
    count_ = read32(header + 4);
    year_ = read16(header + 10);
    depth_ = header[14];
    if (read16(header + 8) != 0)
        return fail(0, 8,
                    "the header counts " + counted(read16(header + 8), "name") +
                        ": a WTHOR.JOU or WTHOR.TRN file, not games");
    // A size of 0 is accepted and read as 8 x 8.
    if (header[12] != 0 && header[12] != 8)
        return fail(0, 12,
                    "board size " + std::to_string(header[12]) + ": only 8 x 8 games can be read");
    if (header[13] != 0) return fail(0, 13, "a solitaire file: it holds positions, not games");
    haveHeader_ = true;
    return true;
}

bool WthorReader::next(PortableGame& game) {
    if (failed()) return false;
    if (!haveHeader_ && !readHeader()) return false;
    // The start of the record about to be read, so it must be worked out before `read_` is raised.
    // After two games it is 16 + 2 x 68 = 152, and the messages below add the byte within the
    // record.
    const long offset = static_cast<long>(WTHOR_HEADER_SIZE) + read_ * 68;
    uint8_t record[WTHOR_GAME_RECORD];
    // The header's count decides where the games end, and the file must end there too. Leftover
    // bytes are reported only at this point, after all the counted games have been handed out.
    if (read_ == count_) {
        if (!atEnd(in_))
            return fail(0, offset,
                        "the header counts " + counted(count_, "game") +
                            ", but the file goes on after them");
        return false;
    }
    const size_t got = readBytes(in_, record, sizeof record);
    if (got != sizeof record) {
        return fail(0, offset + static_cast<long>(got),
                    "the header counts " + counted(count_, "game") + ", the file holds " +
                        std::to_string(read_) + (got > 0 ? " and part of another" : ""));
    }
    const long number = ++read_;
    const std::string gameName = "game " + std::to_string(number) + ": ";

    // The moves, passes supplied where the side to move has none.
    Replay replay(initialPosition());
    int k = 0;
    for (; k < 60 && record[8 + k] != 0; ++k) {
        const int square = record[8 + k];
        if (!isPlayingSquare(square))
            return fail(0, offset + 8 + k,
                        gameName + "byte " + std::to_string(square) + " is not a square");
        // The record stores no passes, so the replay may insert one where the side to move has no
        // move.
        const std::string problem = replay.move(square, true);
        if (!problem.empty()) return fail(0, offset + 8 + k, gameName + problem);
    }
    // The moves stop at the first zero, and everything after it must be zero as well. With 60
    // moves there is no zero and this loop does not run.
    for (; k < 60; ++k) {
        if (record[8 + k] != 0)
            return fail(0, offset + 8 + k, gameName + "a move after the zero that ends the moves");
    }
    if (record[6] > 64)
        return fail(0, offset + 6,
                    gameName + "Black's disc count " + std::to_string(record[6]) +
                        " is more than 64");

    game = newPortableGame();
    game.plies = replay.plies();
    game.year = year_;
    if (year_ != 0) game.date = std::to_string(year_);
    // With the empty squares given to the winner the two counts add up to 64, so Black's lead is 2
    // x count - 64: 40 gives +16, 32 a draw and 20 gives -24.
    game.result = 2 * record[6] - 64;
    // Byte 7 is used only when the header states a depth of 24. A value above 64 is passed over
    // here, whereas in byte 6 it fails the game.
    if (depth_ == WTHOR_PERFECT_DEPTH && record[7] <= 64) game.perfectBlack = record[7];
    // The names are borrowed through a pointer and looked up for each game, so they must outlive
    // the reader.
    if (names_ != nullptr) {
        game.event = nameAt(names_->tournaments, read16(record));
        game.black = nameAt(names_->players, read16(record + 2));
        game.white = nameAt(names_->players, read16(record + 4));
    }
    return true;
}

// `count` has to equal the number of records written after it, since WthorReader refuses a file
// with fewer or more. Bytes left at zero include the name count and the solitaire flag, both of
// which must be 0 in a file of games.
void writeWthorHeader(std::ostream& out, long count, int year, const CalendarDate& made) {
    uint8_t header[WTHOR_HEADER_SIZE] = {};
    // The year is split into two bytes: 2002 becomes 20 and 2.
    header[0] = static_cast<uint8_t>(made.year / 100);
    header[1] = static_cast<uint8_t>(made.year % 100);
    header[2] = static_cast<uint8_t>(made.month);
    header[3] = static_cast<uint8_t>(made.day);
    const auto games = static_cast<uint32_t>(count);
    // Lowest byte first, the order in which read32() puts them together.
    for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>(games >> (8 * i));
    header[10] = static_cast<uint8_t>(year & 0xFF);
    header[11] = static_cast<uint8_t>((year >> 8) & 0xFF);
    header[12] = 8;
    header[14] = WTHOR_PERFECT_DEPTH;
    out.write(reinterpret_cast<const char*>(header), sizeof header);
}

int wthorBlackCount(const PortableGame& game) {
    // Undoes the reader's formula: a result of +16 gives (64 + 16) / 2 = 40. The clamp keeps the
    // count within 0 to 64, which the reader insists on.
    if (game.result) return std::clamp((64 + *game.result) / 2, 0, 64);
    const Position end = finalPosition(game);
    // A finished game with 40 black discs, 20 white and 4 empty squares has a difference of 24 and
    // is stored as 44, not 40.
    if (isOver(end)) return (64 + tournamentDifference(end.board)) / 2;
    return countDiscs(end.board, BLACK);
}

std::string writeWthorGame(std::ostream& out, const PortableGame& game) {
    if (!isInitialPosition(game.start, game.startSide))
        return "it starts from a set-up position, which a WTHOR file cannot hold";
    // Starting from zeros sets the player and tournament indexes to 0 and supplies the zeros that
    // follow the last move.
    uint8_t record[WTHOR_GAME_RECORD] = {};
    record[6] = static_cast<uint8_t>(wthorBlackCount(game));
    record[7] = static_cast<uint8_t>(game.perfectBlack ? std::clamp(*game.perfectBlack, 0, 64) : 0);
    int k = 0;
    for (const uint8_t ply : game.plies) {
        // Passes are dropped, as the reader works them out again. The limit on `k` keeps the last
        // move at byte 67, the end of the record.
        if (ply != 0 && k < 60) record[8 + k++] = ply;
    }
    out.write(reinterpret_cast<const char*>(record), sizeof record);
    return "";
}

} // namespace kelvo
