// The store of the games database: SOLK.OVR read once, whole, into the
// tournament names and the records, and the sound readers of a record's
// fields. The file is only ever read, so a read-only installed copy works.
//
// SOLK.OVR (little-endian):
//   offset  size   content
//        0  2560   80 tournament names of 32 bytes, zero-ended
//     2560 62492   919 records of 68 bytes
// A record:
//        0     2   tournament index 0..79
//        2     1   Black's final disc count 0..64 (White has 64 minus it)
//        3     1   unused
//        4     2   Black's player index 0..19 into playerNames
//        6     2   White's player index 0..19
//        8    60   moves in canonical form, passes left out, 0 after the last
//
// A shorter file holds only the whole records it contains; its missing
// names read as empty. A damaged index shows as "???" rather than reading
// beyond a table.
#include "database/database.h"

#include <cstdio>
#include <cstring>

#include "files/data_file.h"
#include "platform/cp437.h"

namespace kelvo {

char tournamentNames[TOURNAMENT_COUNT][TOURNAMENT_NAME_SIZE];
uint8_t databaseRecords[DATABASE_CAPACITY][DATABASE_RECORD_SIZE];
int16_t databaseCount = 0;
uint8_t searchPrefix[60];
int16_t searchPrefixLength = 0;

namespace {

constexpr size_t NAME_BYTES = sizeof tournamentNames;
constexpr size_t RECORD_BYTES = static_cast<size_t>(DATABASE_GAMES) * DATABASE_RECORD_SIZE;
constexpr const char* UNKNOWN_NAME = "???";

// Keeps what was read sound: names beyond the bytes read are empty, every
// name ends within its 32 bytes, and only whole records count.
void settleStore(size_t nameBytesRead, size_t recordBytesRead) {
    auto* names = reinterpret_cast<char*>(tournamentNames);
    std::memset(names + nameBytesRead, 0, NAME_BYTES - nameBytesRead);
    for (auto& name : tournamentNames) name[TOURNAMENT_NAME_SIZE - 1] = 0;
    databaseCount = static_cast<int16_t>(recordBytesRead / DATABASE_RECORD_SIZE);
    auto* records = reinterpret_cast<uint8_t*>(databaseRecords);
    const size_t whole = static_cast<size_t>(databaseCount) * DATABASE_RECORD_SIZE;
    std::memset(records + whole, 0, sizeof databaseRecords - whole);
}

int field16(int index, int offset) {
    const uint8_t* record = databaseRecords[index];
    return record[offset] | (record[offset + 1] << 8);
}

bool isStoredRecord(int index) {
    return index >= 0 && index < databaseCount;
}

const char* playerAt(int index, int offset) {
    if (!isStoredRecord(index)) return UNKNOWN_NAME;
    const int player = field16(index, offset);
    return player < PLAYER_COUNT ? playerNames[player] : UNKNOWN_NAME;
}

} // namespace

void resetDatabase() {
    std::memset(tournamentNames, 0, sizeof tournamentNames);
    std::memset(databaseRecords, 0, sizeof databaseRecords);
    databaseCount = 0;
    std::memset(searchPrefix, 0, sizeof searchPrefix);
    searchPrefixLength = 0;
}

void loadDatabase() {
    resetDatabase();
    // Deliberate (docs/behaviour.md): read only, so an installed copy works.
    FILE* file = openDataFile("OVR", FileAccess::READ_BYTES);
    if (file == nullptr) return;
    const size_t nameBytes = std::fread(tournamentNames, 1, NAME_BYTES, file);
    const size_t recordBytes =
        nameBytes == NAME_BYTES ? std::fread(databaseRecords, 1, RECORD_BYTES, file) : 0;
    std::fclose(file);
    settleStore(nameBytes, recordBytes);
}

void loadDatabaseBytes(const uint8_t* bytes, size_t length) {
    resetDatabase();
    if (bytes == nullptr) length = 0;
    const size_t nameBytes = length < NAME_BYTES ? length : NAME_BYTES;
    if (nameBytes > 0) std::memcpy(tournamentNames, bytes, nameBytes);
    size_t recordBytes = length - nameBytes;
    if (recordBytes > RECORD_BYTES) recordBytes = RECORD_BYTES;
    if (recordBytes > 0) std::memcpy(databaseRecords, bytes + nameBytes, recordBytes);
    settleStore(nameBytes, recordBytes);
}

const char* tournamentNameOf(int index) {
    if (!isStoredRecord(index)) return UNKNOWN_NAME;
    const int tournament = field16(index, 0);
    return tournament < TOURNAMENT_COUNT ? tournamentNames[tournament] : UNKNOWN_NAME;
}

const char* blackPlayerOf(int index) {
    return playerAt(index, 4);
}
const char* whitePlayerOf(int index) {
    return playerAt(index, 6);
}

int blackCountOf(int index) {
    if (!isStoredRecord(index)) return 0;
    const int count = databaseRecords[index][2];
    // Deliberate (docs/behaviour.md): above 64 reads as 64, White's count never negative.
    return count > 64 ? 64 : count;
}

std::string cp437PlayerName(const char* utf8) {
    std::string name = utf8ToCp437(utf8);
    if (name.size() >= PLAYER_NAME_SIZE) name.resize(PLAYER_NAME_SIZE - 1);
    return name;
}

const char* playerNameCp437(int index, const char* utf8) {
    static char names[PLAYER_COUNT][PLAYER_NAME_SIZE];
    if (index < 0 || index >= PLAYER_COUNT) return UNKNOWN_NAME;
    const std::string name = cp437PlayerName(utf8);
    std::memcpy(names[index], name.c_str(), name.size() + 1);
    return names[index];
}

} // namespace kelvo
