// The games database SOLK.OVR: 80 tournament names and 919 tournament games
// in canonical form, loaded once and only read, and the queries of the
// statistics screen.
//
// File layout (little-endian, 65052 bytes):
//      0  2560  80 tournament names of 32 bytes, zero-ended
//   2560 62492  919 records of 68 bytes:
//                 0 2 tournament index   2 1 Black's final disc count
//                 3 1 unused             4 2 Black's player  6 2 White's player
//                 8 60 moves in canonical form, passes left out, 0 after the last
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvo {

constexpr int DATABASE_GAMES = 919;
constexpr int DATABASE_CAPACITY = 920;
constexpr int TOURNAMENT_COUNT = 80;
constexpr int TOURNAMENT_NAME_SIZE = 32;
constexpr int DATABASE_RECORD_SIZE = 68;
constexpr int DATABASE_FILE_SIZE =
    TOURNAMENT_COUNT * TOURNAMENT_NAME_SIZE + DATABASE_GAMES * DATABASE_RECORD_SIZE;
constexpr int PLAYER_COUNT = 20;
constexpr int PLAYER_NAME_SIZE = 20; // at most 19 characters and the zero

extern char tournamentNames[TOURNAMENT_COUNT][TOURNAMENT_NAME_SIZE];
extern uint8_t databaseRecords[DATABASE_CAPACITY][DATABASE_RECORD_SIZE];
extern int16_t databaseCount;
extern const char* const playerNames[PLAYER_COUNT];
extern uint8_t searchPrefix[60];
extern int16_t searchPrefixLength;

void loadDatabase();
// The same from bytes in memory (tests and fuzzing).
void loadDatabaseBytes(const uint8_t* bytes, size_t length);
void buildSearchPrefix();
bool recordMatches(int index);
int nextDatabaseMove(int index);
// Up to 20 matching record indices after (before) start in circular order;
// returns how many were stored in out.
int findNextMatches(int start, int out[20]);
int findPreviousMatches(int start, int out[20]);
// The fields of record `index`, read soundly: a record that is not stored,
// or a tournament or player index beyond its table, gives "???"; Black's
// count is at most 64.
const char* tournamentNameOf(int index);
const char* blackPlayerOf(int index);
const char* whitePlayerOf(int index);
int blackCountOf(int index);

// Entry `index` of playerNames: the UTF-8 name converted to CP437 (at most
// 19 characters) into storage that lasts for the run. The table itself
// (player_names.cpp) is written by kelvo-build-database with SOLK.OVR.
const char* playerNameCp437(int index, const char* utf8);
// The CP437 form of a UTF-8 player name, cut to 19 characters.
std::string cp437PlayerName(const char* utf8);

void resetDatabase();

} // namespace kelvo
