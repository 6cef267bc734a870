// Any file of games, whatever it is: the games file SOLK.PAR (told by its
// size of whole slots, which no WTHOR file has) or a file of one of the
// formats (told by its content), read whole into its games, each with
// where it lies in the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/formats.h"

namespace kelvo {

// Whether the bytes are a games file: at most 500 whole slots, and not a
// WTHOR file (whose header counts the records that follow it).
bool isGamesFileBytes(std::string_view bytes);

struct FileGame {
    std::string place;   // the game's number in the file from 1, or a slot's name "A05"
    PortableGame game;   // when `damaged` is empty
    std::string damaged; // a slot that holds no game the program reads: why
};

struct GamesOfFile {
    std::string kind; // "games file", or the format's name ("wtb", "ggf", ...)
    std::vector<FileGame> games;
    bool failed = false;
    ReadError error; // where the file stops being sound
};

// Every game of a file's bytes: the slots that hold a game (empty ones are
// left out), or the games the format's reader gives up to the first error.
// WTHOR games get their players and tournaments from `names` when given.
GamesOfFile gamesInFile(std::string_view bytes, const WthorNames* names = nullptr);

} // namespace kelvo
