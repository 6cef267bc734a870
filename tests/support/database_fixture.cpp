// The in-memory games database of the tests, laid out as SOLK.OVR:
// 80 names of 32 bytes, then 919 records of 68 bytes (tournament 0..1,
// Black's count 2, players 4..5 and 6..7, moves from 8).
#include "support/database_fixture.h"

#include <algorithm>
#include <fstream>

#include "database/database.h"

namespace kelvo {

namespace {

// The names come first, so record 2 starts at 80 * 32 + 2 * 68 = 2696. The index is not checked
// against the 919 records.
size_t recordOffset(int index) {
    return static_cast<size_t>(TOURNAMENT_COUNT) * TOURNAMENT_NAME_SIZE +
           static_cast<size_t>(index) * DATABASE_RECORD_SIZE;
}

// Low byte first, whatever the byte order of the host: 300 (0x012C) is stored as 2C 01.
void put16(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

} // namespace

// The digit gives the tens and the letter the units, so F5 is 5 * 10 + 6 = 56. An odd last
// character is ignored, and only capital letters give the right column.
std::vector<uint8_t> squaresOf(const std::string& moves) {
    std::vector<uint8_t> squares;
    for (size_t i = 0; i + 1 < moves.size(); i += 2)
        squares.push_back(static_cast<uint8_t>((moves[i + 1] - '0') * 10 + (moves[i] - 'A' + 1)));
    return squares;
}

DatabaseFixture::DatabaseFixture() : bytes(DATABASE_FILE_SIZE, 0) {}

void DatabaseFixture::setTournament(int slot, const std::string& name) {
    const size_t at = static_cast<size_t>(slot) * TOURNAMENT_NAME_SIZE;
    // Clearing the whole slot first keeps the tail of a longer earlier name from showing behind a
    // shorter one.
    std::fill_n(bytes.begin() + static_cast<long>(at), TOURNAMENT_NAME_SIZE, 0);
    std::copy_n(name.begin(), std::min<size_t>(name.size(), TOURNAMENT_NAME_SIZE),
                bytes.begin() + static_cast<long>(at));
}

void DatabaseFixture::setGame(int index, const std::string& moves, int blackCount, int tournament,
                              int black, int white) {
    const size_t at = recordOffset(index);
    // Zeros everywhere first, so the moves of an earlier, longer game do not follow the new ones.
    std::fill_n(bytes.begin() + static_cast<long>(at), DATABASE_RECORD_SIZE, 0);
    put16(bytes, at, tournament);
    bytes[at + 2] = static_cast<uint8_t>(blackCount);
    put16(bytes, at + 4, black);
    put16(bytes, at + 6, white);
    const std::vector<uint8_t> squares = squaresOf(moves);
    // Moves start at byte 8 of 68, which leaves room for 60; a longer list is cut before it
    // reaches the next record.
    std::copy_n(squares.begin(), std::min<size_t>(squares.size(), 60),
                bytes.begin() + static_cast<long>(at) + 8);
}

// Changes one byte and keeps the rest, so it belongs after setGame, which clears the record. A ply
// above 59 would land in the next record.
void DatabaseFixture::setMoveByte(int index, int ply, uint8_t value) {
    bytes[recordOffset(index) + 8 + static_cast<size_t>(ply)] = value;
}

// The minimum turns the default SIZE_MAX into the whole image; a smaller length stands for a file
// cut short.
void DatabaseFixture::load(size_t length) const {
    loadDatabaseBytes(bytes.data(), std::min(length, bytes.size()));
}

void DatabaseFixture::writeFile(size_t length) const {
    std::ofstream out("SOLK.OVR", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(std::min(length, bytes.size())));
}

} // namespace kelvo
