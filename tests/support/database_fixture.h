// A games database built in memory by a test: tournament names and records
// written field by field into the bytes of a SOLK.OVR image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct DatabaseFixture {
    // A whole file of zeros: 919 records without moves.
    std::vector<uint8_t> bytes;
    DatabaseFixture();

    void setTournament(int slot, const std::string& name);
    // Record index: moves written as "F5D6C3" (canonical form, no passes),
    // Black's final count, tournament and player indices.
    void setGame(int index, const std::string& moves, int blackCount, int tournament = 0,
                 int black = 0, int white = 0);
    // Raw move byte at position `ply` (0-based) of a record.
    void setMoveByte(int index, int ply, uint8_t value);
    // loadDatabaseBytes on the first `length` bytes (all of them by default).
    void load(size_t length = SIZE_MAX) const;
    // Writes the first `length` bytes as SOLK.OVR in the current directory.
    void writeFile(size_t length = SIZE_MAX) const;
};

// "F5D6" -> {56, 64}.
std::vector<uint8_t> squaresOf(const std::string& moves);

} // namespace kelvo
