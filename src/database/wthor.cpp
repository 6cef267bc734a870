// Reading the WTHOR files and replaying their games into canonical form,
// for the builders of SOLK.OVR and SOLK.BIB and for the tests that check
// what they shipped.
//
// Every WTHOR file (little-endian) starts with a 16-byte header:
//   0  1  century of creation      4  4  number of game records
//   1  1  year in the century      8  2  number of name records
//   2  1  month, 3 1 day          10  2  year of the games
//  12  1  board size (8)          13  3  solitaire flag, depth, reserved
// then fixed-size records:
//   WTHOR.JOU  20 bytes: a player's name, zero-ended (record 0 is "???")
//   WTHOR.TRN  26 bytes: a tournament's name, zero-ended
//   WTH_YYYY.wtb  68 bytes:
//     0 2 tournament index   2 2 Black's player   4 2 White's player
//     6 1 Black's final count (empty squares to the winner)
//     7 1 Black's count with perfect play from 24 empties
//     8 60 moves, 10 x row + column, passes not stored, 0 after the last
#include "database/wthor.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/board.h"
#include "game/game_record.h"
#include "library/normalise.h"

namespace kelvo {

namespace {

constexpr size_t HEADER_SIZE = 16;
constexpr size_t PLAYER_RECORD = 20;
constexpr size_t TOURNAMENT_RECORD = 26;
constexpr size_t GAME_RECORD = 68;

bool readFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes.size() >= HEADER_SIZE;
}

int read16(const uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8);
}
long read32(const uint8_t* bytes) {
    return static_cast<long>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)) |
           (static_cast<long>(bytes[3]) << 24);
}

// The zero-ended names of a JOU or TRN file, as UTF-8.
bool readNames(const std::filesystem::path& path, size_t recordSize,
               std::vector<std::string>& names) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return false;
    const size_t count = static_cast<size_t>(read16(&bytes[8]));
    if (bytes.size() < HEADER_SIZE + count * recordSize) return false;
    names.clear();
    for (size_t i = 0; i < count; ++i) {
        const char* record = reinterpret_cast<const char*>(&bytes[HEADER_SIZE + i * recordSize]);
        names.push_back(latin1ToUtf8(std::string(record, strnlen(record, recordSize))));
    }
    return true;
}

bool readGames(const std::filesystem::path& path, std::vector<WthorGame>& games) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return false;
    const long count = read32(&bytes[4]);
    const int year = read16(&bytes[10]);
    if (count < 0 || bytes.size() < HEADER_SIZE + static_cast<size_t>(count) * GAME_RECORD)
        return false;
    for (long i = 0; i < count; ++i) {
        const uint8_t* record = &bytes[HEADER_SIZE + static_cast<size_t>(i) * GAME_RECORD];
        WthorGame game;
        game.year = year;
        game.number = static_cast<int>(i);
        game.tournament = read16(record);
        game.black = read16(record + 2);
        game.white = read16(record + 4);
        game.blackCount = record[6];
        std::copy(record + 8, record + 8 + WTHOR_MOVES, game.moves);
        games.push_back(game);
    }
    return true;
}

} // namespace

std::string latin1ToUtf8(const std::string& latin1) {
    std::string out;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

bool readWthorBase(const std::string& folder, WthorBase& base) {
    namespace fs = std::filesystem;
    base = WthorBase{};
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    if (!readNames(fs::path(folder) / "WTHOR.JOU", PLAYER_RECORD, base.players)) return false;
    if (!readNames(fs::path(folder) / "WTHOR.TRN", TOURNAMENT_RECORD, base.tournaments))
        return false;

    // WTH_YYYY.wtb: the names sort as the years do.
    std::vector<fs::path> yearFiles;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 12 && name.rfind("WTH_", 0) == 0 && name.substr(8) == ".wtb")
            yearFiles.push_back(entry.path());
    }
    std::sort(yearFiles.begin(), yearFiles.end());
    for (const auto& path : yearFiles) {
        if (!readGames(path, base.games)) return false;
    }
    return !yearFiles.empty();
}

int canonicalGame(const uint8_t moves[WTHOR_MOVES], uint8_t out[WTHOR_MOVES]) {
    newGame();
    for (int i = 0; i < WTHOR_MOVES && moves[i] != 0; ++i) {
        const int square = moves[i];
        if (!isPlayingSquare(square)) return -1;
        // Passes are not stored: a move the side to move cannot make is the
        // other side's, after a pass that the rules must allow.
        if (!isLegalMove(square, sideToMove)) {
            if (humanPass() != 0) return -1;
            sideToMove = opponentOf(sideToMove);
        }
        if (humanMove(square) != 0) return -1;
        sideToMove = opponentOf(sideToMove);
    }
    normaliseGame(gameRecord.moveCount);
    int count = 0;
    std::fill(out, out + WTHOR_MOVES, 0);
    for (int i = 0; i < gameRecord.moveCount && count < WTHOR_MOVES; ++i) {
        if (normalisedMoves[i] != 0) out[count++] = normalisedMoves[i];
    }
    return count;
}

} // namespace kelvo
