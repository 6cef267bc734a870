// kelvo-games' files: the inputs with their formats, outputs replaced
// whole, the games file read through the files API, and today's date.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kelvo_games.h"
#include "platform/user_folder.h"

namespace kelvo::games_tool {

namespace fs = std::filesystem;

// Only throws: the message is not printed here, and destructors run on the way out, closing open
// streams.
void fail(int status, const std::string& message) {
    throw Failure{status, message};
}

void warn(const std::string& message) {
    // Goes to stderr, so a warning cannot mix with games written to stdout.
    std::fprintf(stderr, "kelvo-games: %s\n", message.c_str());
}

bool fileExists(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow a link, so a link whose target is gone still counts as
    // existing. With the error code, a missing folder gives false instead of an exception.
    return fs::exists(fs::symlink_status(path, error));
}

// --- inputs --------------------------------------------------------------------

namespace {

// WTHOR.JOU and WTHOR.TRN in the folder of `path`, in either case.
bool readNamesBeside(const std::string& path, WthorNames& names) {
    // For a bare file name the parent is empty, and the candidates below are then looked for in
    // the current folder.
    const fs::path folder = fs::path(path).parent_path();
    // Each file is searched for on its own, the upper-case name first, so the two may differ in
    // case. An empty string means neither was found.
    const auto find = [&](const char* upper, const char* lower) {
        std::error_code error;
        for (const char* name : {upper, lower}) {
            const fs::path candidate = folder / name;
            if (fs::is_regular_file(candidate, error)) return candidate.string();
        }
        return std::string();
    };
    const std::string players = find("WTHOR.JOU", "wthor.jou");
    const std::string tournaments = find("WTHOR.TRN", "wthor.trn");
    // Both lists are needed. A missing one is no error and gives no warning; only a file that is
    // there but fails to read does.
    if (players.empty() || tournaments.empty()) return false;
    const auto read = [](const std::string& file, size_t size, std::vector<std::string>& out) {
        std::ifstream in(file, std::ios::binary);
        ReadError error;
        if (in && readWthorNames(in, size, out, error)) return true;
        warn(file + ": " +
             (in ? error.where() + ": " + error.what : std::string("cannot read it")) +
             "; the games are read without names");
        return false;
    };
    // A failed players file leaves the tournaments file unread, so there is one warning at most.
    // On false, names may hold the players alone and the caller must not use them.
    return read(players, WTHOR_PLAYER_RECORD, names.players) &&
           read(tournaments, WTHOR_TOURNAMENT_RECORD, names.tournaments);
}

} // namespace

InputFile::InputFile(const std::string& path, std::optional<GameFormat> format) : path_(path) {
    std::error_code error;
    // Checked before opening, because some platforms open a folder like a file and fail only at
    // the first read.
    if (fs::is_directory(path, error))
        fail(EXIT_USAGE_OR_IO, path + ": a folder, not a file of games");
    stream_.open(path, std::ios::binary);
    if (!stream_) fail(EXIT_USAGE_OR_IO, "cannot read " + path + ": " + std::strerror(errno));
    if (format) {
        format_ = *format;
    } else {
        std::string beginning(DETECTION_BYTES, '\0');
        // Reading through the buffer returns the number of bytes without marking the stream failed
        // on a short file. The string is then cut to that number, so detection does not see the
        // padding zeros.
        const auto got = stream_.rdbuf()->sgetn(beginning.data(), DETECTION_BYTES);
        beginning.resize(static_cast<size_t>(got < 0 ? 0 : got));
        format_ = detectFormat(beginning);
        stream_.clear();
        // The reader must start at the first byte again. A pipe cannot go back, which is why it
        // needs --format: with a given format nothing is read ahead.
        if (!stream_.seekg(0))
            fail(EXIT_USAGE_OR_IO,
                 path + ": cannot read it twice to tell its format; give --format");
    }
    // names_ is a member so that it outlives this constructor, as the stream does, for the
    // reader's later calls.
    const bool named = format_ == GameFormat::WTHOR && readNamesBeside(path, names_);
    reader_ = makeReader(format_, stream_, named ? &names_ : nullptr);
}

// False means a sound end of input only; a format error or a failed read throws instead, so a
// caller's loop cannot take a broken file for a complete one.
bool InputFile::next(PortableGame& game) {
    if (reader_->next(game)) {
        ++count_;
        return true;
    }
    if (reader_->failed()) {
        const ReadError& error = reader_->error();
        fail(EXIT_BAD_INPUT,
             path_ + (error.binary() ? ": " : ":") + error.where() + ": " + error.what);
    }
    // Asked after the reader's own error, which knows the place. A disk error could otherwise look
    // like the end of the file.
    if (stream_.bad()) fail(EXIT_USAGE_OR_IO, "cannot read " + path_ + ": a read error");
    return false;
}

// --- outputs -------------------------------------------------------------------

OutputFile::OutputFile(const std::string& path) : path_(path) {
    std::error_code error;
    if (fs::is_directory(path_, error)) fail(EXIT_USAGE_OR_IO, path + ": a folder");
    // Refused before any work when it may not be written (outputs' rule).
    const std::string problem = checkOutputPath(path_);
    if (!problem.empty()) fail(EXIT_USAGE_OR_IO, "cannot write " + path_ + ": " + problem);
}

// The output gathers in stream_ until this call, so a command that fails earlier never hands a
// partial file to replaceFileWhole. The size is passed along because binary formats may contain
// zero bytes.
void OutputFile::commit() {
    const std::string bytes = stream_.str();
    const std::string problem = replaceFileWhole(path_, bytes.data(), bytes.size());
    if (!problem.empty()) fail(EXIT_USAGE_OR_IO, "cannot write " + path_ + ": " + problem);
}

// --- the games file ------------------------------------------------------------

std::vector<SlotBytes> readGamesFile(const std::string& path) {
    FILE* file = openGameFileAt(path.c_str());
    if (file == nullptr) {
        // A null file alone does not tell a missing file from an unreadable one, so existence is
        // asked afterwards to choose the message.
        if (!fileExists(path))
            fail(EXIT_USAGE_OR_IO, path + ": no such games file (import --create makes one)");
        fail(EXIT_USAGE_OR_IO, "cannot read the games file " + path);
    }
    std::vector<SlotBytes> slots(GAME_SLOT_COUNT);
    // The index in the vector is the slot number, so the result has GAME_SLOT_COUNT entries
    // whatever the slots hold.
    for (int slot = 0; slot < GAME_SLOT_COUNT; ++slot) readGameSlot(file, slot, slots[slot].data());
    std::fclose(file);
    return slots;
}

// --- the clock -------------------------------------------------------------------

namespace {

// SOURCE_DATE_EPOCH, when valid, replaces the clock, so repeated runs can write identical dates.
std::chrono::sys_seconds now() {
    using namespace std::chrono;
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        // The value must be digits to its end and not negative. An empty value, "12x" or "-5"
        // falls back to the system clock without a warning.
        if (end != epoch && *end == 0 && seconds >= 0)
            return sys_seconds(std::chrono::seconds(seconds));
    }
    return floor<std::chrono::seconds>(system_clock::now());
}

} // namespace

CalendarDate today() {
    using namespace std::chrono;
    // Rounds down to the day in UTC, so the date can differ from the local one.
    const year_month_day date(floor<days>(now()));
    return CalendarDate{static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                        static_cast<int>(unsigned(date.day()))};
}

std::string nowText() {
    using namespace std::chrono;
    const sys_seconds instant = now();
    const CalendarDate date = today();
    // The seconds since midnight UTC, 0 to 86399. For instant 90061 the remainder is 3661, printed
    // below as 01:01:01.
    const long seconds = static_cast<long>((instant - floor<days>(instant)).count());
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld:%02ld GMT", date.year, date.month,
                  date.day, seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

} // namespace kelvo::games_tool
