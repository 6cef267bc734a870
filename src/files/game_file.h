// SOLK.PAR, the games file: 500 slots of 112 bytes; the program never
// creates it. This file knows the bytes; turning a
// record into the game and back is the games browser's work.
//
// Record layout (little-endian):
//   0  36  title, up to 35 characters, zero-padded; byte 35 always 0
//  36  64  grid A1..H8: ply number 1..99 where a disc was played, else the
//          start cell (0 empty, 253 black, 252 white)
// 100   2  level-9 clock in seconds (signed)
// 102   1  play mode      103  1  set-up flag     104  1  level
// 105   1  move count     106  1  black discs     107  1  white discs
// 108   1  start side     109  1  side to move    110  1  expected reply
// 111   1  unused, 0
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "files/in_place_save.h"

namespace kelvo {

constexpr int GAME_SLOT_COUNT = 500;
constexpr int GAME_RECORD_SIZE = 112;
constexpr int GAME_TITLE_LENGTH = 35;

extern uint8_t gameRecordBuffer[GAME_RECORD_SIZE];

struct SlotWrite {
    int slot; // 0..499
    uint8_t record[GAME_RECORD_SIZE];
};

// SOLK.PAR opened for reading, or nullptr.
FILE* openGameFile();
// Reads slot `slot` of an open file into record, waiting for a save of
// another process to finish. Returns false, with the record all zero, when
// the file does not hold the whole slot.
bool readGameSlot(FILE* file, int slot, uint8_t record[GAME_RECORD_SIZE]);
// Writes one slot of SOLK.PAR and flushes it to disk: writeGameSlotsAt
// with that one slot. The file must exist and be writable.
// False when it could not be written; the other slots are never touched.
bool writeGameSlot(int slot, const uint8_t record[GAME_RECORD_SIZE]);
// Writes every slot of `writes` into the games file at `path` (an existing
// file; never created), all or nothing: after a crash at any instant every
// slot is old or new, and on failure (false) the file is as it was.
// Serialised with the game's own saves by the same lock. The slots are
// written in place (in_place_save.h); a slot named twice gets its last
// record.
bool writeGameSlotsAt(const char* path, const SlotWrite* writes, int count);
// The slots of a games file as a save's lock finds them (all 500; zero
// where a short file does not reach).
using GameSlots = std::vector<std::array<uint8_t, GAME_RECORD_SIZE>>;
// Chooses what to write from the slots as they are: fills `writes`, or
// returns false to write nothing.
using SlotPlan = std::function<bool(const GameSlots& slots, std::vector<SlotWrite>& writes)>;
// One read-modify-write of the games file at `path` (an existing file):
// the slots are read under the save's lock, `plan` chooses, and its slots
// are written as writeGameSlotsAt writes them, before any other save can
// come between. DECLINED when the plan wrote nothing.
PlannedSave updateGameSlotsAt(const char* path, const SlotPlan& plan);
// The games file at `path` opened for reading (regular files only), as
// the next save would leave it, or nullptr.
FILE* openGameFileAt(const char* path);
// Whether a record can be loaded: grid bytes empty, black, white or a ply
// number used once and at most the move count; colours, level, mode, flag
// and expected reply within their ranges. An all-zero slot is not sound.
bool isSoundGameRecord(const uint8_t record[GAME_RECORD_SIZE]);

// Makes a new games file at `path`: 500 never-written slots, flushed to
// the disk. Never an existing name, never through a link; a file that could
// not be written whole is removed again. 0 when made, else the errno of
// what failed (EEXIST: the name is taken).
int makeEmptyGamesFile(const char* path);

} // namespace kelvo
