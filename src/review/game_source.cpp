// Reading the games: whole files through the platform's files, the formats'
// readers on the bytes in memory.
#include "review/game_source.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "files/game_file.h"
#include "interchange/formats.h"
#include "interchange/slot_game.h"
#include "interchange/transcript.h"
#include "platform/disk_file.h"
#include "platform/user_folder.h"

namespace kelvo {

namespace {

// A file of games is a few megabytes at most (the largest WTHOR file
// holds some 10,000 games of 68 bytes).
constexpr int64_t LONGEST_FILE = 64 << 20;

// The arguments come in the reverse order of the fields. `problem` must not be empty, since ok()
// looks at it alone and ignores the status.
SourceResult failure(int status, const std::string& problem) {
    return {problem, status};
}

// Fills `bytes` with the file's content, which the format readers then take from memory. An empty
// file is read without a problem here and is left for the caller to judge.
SourceResult readWhole(const std::string& path, std::string& bytes) {
    if (isFolder(path)) return failure(SOURCE_IO, path + ": a folder, not a file of games");
    DiskFile file;
    if (!file.openForReading(path.c_str()))
        return failure(SOURCE_IO,
                       file.wasMissing() ? path + ": no such file" : "cannot read " + path);
    const int64_t size = file.size();
    if (size < 0) return failure(SOURCE_IO, "cannot read " + path);
    // Checked before the buffer is allocated, so an oversized file costs no memory; one of exactly
    // 64 MiB still passes.
    if (size > LONGEST_FILE) return failure(SOURCE_BAD, path + ": too large for a file of games");
    bytes.assign(static_cast<size_t>(size), '\0');
    int64_t done = 0;
    // A read may bring fewer bytes than asked for, so each one goes on from where the last ended.
    while (done < size) {
        const int64_t got =
            file.readAt(done, bytes.data() + done, static_cast<size_t>(size - done));
        if (got < 0) return failure(SOURCE_IO, "cannot read " + path + ": a read error");
        // The file ended before the size it reported. With a size of 100 and only 60 bytes read,
        // the resize below drops the 40 filler zeros.
        if (got == 0) break;
        done += got;
    }
    bytes.resize(static_cast<size_t>(done));
    return {};
}

// WTHOR.JOU and WTHOR.TRN beside a .wtb file, in either case; without
// both (or when either is unsound) the games have no names.
bool namesBeside(const std::string& path, WthorNames& names) {
    // Without a slash find_last_of gives npos, and adding 1 wraps it to 0: "a.wtb" gives an empty
    // folder, so the names are looked for in the current directory, while "games/a.wtb" gives
    // "games/".
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    // Each of the two files is looked up by itself, so one may be found in upper case and the
    // other in lower case.
    const auto find = [&](const char* upper, const char* lower) {
        for (const char* name : {upper, lower}) {
            if (pathExists(folder + name) && !isFolder(folder + name)) return folder + name;
        }
        return std::string();
    };
    const std::string players = find("WTHOR.JOU", "wthor.jou");
    const std::string tournaments = find("WTHOR.TRN", "wthor.trn");
    if (players.empty() || tournaments.empty()) return false;
    const auto read = [](const std::string& file, size_t size, std::vector<std::string>& out) {
        std::string bytes;
        // The message is dropped: missing names do not stop the games from being read.
        if (!readWhole(file, bytes).ok()) return false;
        std::istringstream in(bytes);
        ReadError error;
        return readWthorNames(in, size, out, error);
    };
    // The players may already be filled in when the tournaments fail, so `names` is to be used
    // only after true.
    return read(players, WTHOR_PLAYER_RECORD, names.players) &&
           read(tournaments, WTHOR_TOURNAMENT_RECORD, names.tournaments);
}

} // namespace

SourceResult readSlotGame(const std::string& path, int slot, PortableGame& game) {
    // Asked first so that a missing file gets a message different from that of a file that cannot
    // be opened.
    if (!pathExists(path)) return failure(SOURCE_IO, path + ": no such games file");
    FILE* file = openGameFileAt(path.c_str());
    if (file == nullptr) return failure(SOURCE_IO, "cannot read the games file " + path);
    uint8_t record[GAME_RECORD_SIZE];
    const bool read = readGameSlot(file, slot, record);
    // Closed before the result is looked at, so that the failing return below does not leave the
    // file open.
    std::fclose(file);
    if (!read) return failure(SOURCE_IO, "cannot read slot " + slotName(slot) + " of " + path);
    const std::string where = path + ": slot " + slotName(slot);
    switch (slotState(record)) {
    case SlotState::EMPTY: return failure(SOURCE_BAD, where + " is empty");
    case SlotState::DAMAGED: return failure(SOURCE_BAD, where + " is damaged: not a game");
    case SlotState::GAME: break;
    }
    const std::string problem = slotToGame(record, game);
    if (!problem.empty()) return failure(SOURCE_BAD, where + ": " + problem);
    return {};
}

// Both lists should come in empty: the size of `games` is taken as the file's own count, for the
// empty check and for the names. After a read error `games` may hold the games before the bad one,
// while `names` is untouched.
SourceResult readGamesOfFile(const std::string& path, std::vector<PortableGame>& games,
                             std::vector<std::string>& names) {
    std::string bytes;
    const SourceResult read = readWhole(path, bytes);
    if (!read.ok()) return read;
    // The format told by the path wins over the one detected from the first bytes.
    const GameFormat format = formatOfPath(path).value_or(
        detectFormat(std::string_view(bytes).substr(0, std::min(bytes.size(), DETECTION_BYTES))));
    if (format == GameFormat::OBF || format == GameFormat::GRID)
        return failure(SOURCE_BAD, path + ": a file of positions (" +
                                       std::string(formatName(format)) + "), not of games");
    WthorNames wthorNames;
    // The name files are looked for only when the format is WTHOR; in other cases the reader gets
    // a null pointer.
    const bool named = format == GameFormat::WTHOR && namesBeside(path, wthorNames);
    std::istringstream in(bytes);
    const auto reader = makeReader(format, in, named ? &wthorNames : nullptr);
    PortableGame game;
    while (reader->next(game)) games.push_back(game);
    // next() returns false both at the end and on an error; failed() tells the two apart.
    if (reader->failed()) {
        const ReadError& error = reader->error();
        return failure(SOURCE_BAD,
                       path + (error.binary() ? ": " : ":") + error.where() + ": " + error.what);
    }
    if (games.empty()) return failure(SOURCE_BAD, path + ": no game in the file");
    // Three games in a.ggf are named "a.ggf #1" to "a.ggf #3"; a single one is named "a.ggf".
    for (size_t i = 0; i < games.size(); ++i)
        names.push_back(games.size() == 1 ? path : path + " #" + std::to_string(i + 1));
    return {};
}

// Takes the first game of the text, as next() is called once. Text without moves is refused as
// well, with a message of its own.
SourceResult readMoveList(const std::string& text, const std::string& where, PortableGame& game) {
    std::istringstream in(text);
    TranscriptReader reader(in);
    if (!reader.next(game)) {
        if (reader.failed()) {
            const ReadError& error = reader.error();
            return failure(SOURCE_BAD,
                           where + ": column " + std::to_string(error.column) + ": " + error.what);
        }
        return failure(SOURCE_BAD, where + ": no moves");
    }
    return {};
}

} // namespace kelvo
