// The user's data folder: choosing where kelvo plays, and the first start
// that makes the folder and supplies its files. The program itself then
// works on the SOLK.* files of its current directory as it always did.
#include "shell/data_home.h"

#include <vector>

#include "files/game_file.h"
#include "files/settings.h"
#include "platform/user_folder.h"
#include "screen/screen.h"

namespace kelvo {

namespace {

constexpr const char* DATA_FILES[] = {"SOLK.CFG", "SOLK.BIB", "SOLK.PAR", "SOLK.OVR"};
// The files the package ships, refreshed from it; the others are the user's.
constexpr const char* SHIPPED_FILES[] = {"SOLK.BIB", "SOLK.OVR"};

std::string problem(const std::string& folder, const std::string& what, const std::string& why) {
    return "kelvo: " + folder + ": " + what + ": " + why;
}

// The settings file of a first start: the defaults, graphics on (so that
// the window opens wherever a display is reachable) and the language.
std::vector<uint8_t> firstSettingsRecord(bool french) {
    const Settings kept = settings;
    settings = Settings{};
    settings.language = french ? 0 : 1;
    std::vector<uint8_t> record(SETTINGS_RECORD_SIZE);
    encodeSettingsRecord(record.data(), SCREEN_640x350);
    settings = kept;
    return record;
}

} // namespace

std::string dataHomeFolder(const std::string& xdgDataHome, const std::string& home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (!xdgDataHome.empty() && xdgDataHome[0] == '/') return xdgDataHome + "/kelvo";
    if (home.empty()) return "";
    return home + "/.local/share/kelvo";
}

bool frenchLocale(const std::string& lcAll, const std::string& lcMessages,
                  const std::string& lang) {
    const std::string& locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // The language is what comes before the territory, codeset or modifier
    // ("fr_CA.UTF-8", "fr@euro", "fr"); "french" is the C library's alias.
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "fr" || language == "french";
}

bool currentFolderHoldsDataFiles() {
    for (const char* name : DATA_FILES) {
        if (pathExists(name)) return true;
    }
    return false;
}

std::string prepareDataFolder(const std::string& folder, const std::string& shippedFolder,
                              bool french) {
    // Step 1. The folder, private to the user when it is new.
    if (!isFolder(folder)) {
        const std::string why = makeFolders(folder, 0700);
        if (!why.empty()) return problem(folder, "cannot make the data folder", why);
    }
    // Only the user's own: nothing made in another user's folder.
    std::string why = checkOwnFolder(folder);
    if (!why.empty()) return problem(folder, "not the user's own data folder", why);
    why = checkFolderWritable(folder);
    if (!why.empty()) return problem(folder, "cannot write in the data folder", why);

    // Step 2. The shipped files, where the user's copy is missing or older
    // than the installed one (an upgrade brings newer data).
    if (!shippedFolder.empty()) {
        for (const char* name : SHIPPED_FILES) {
            const std::string from = shippedFolder + "/" + name;
            const std::string to = folder + "/" + name;
            const int64_t shipped = modificationTime(from);
            if (shipped < 0) continue;
            if (pathExists(to) && modificationTime(to) < 0) continue; // not a file: the user's
            if (modificationTime(to) >= shipped) continue;
            const std::string copied = copyFileWhole(from, to);
            if (!copied.empty())
                return problem(folder, std::string("cannot copy ") + name + " there", copied);
        }
    }

    // Step 3. The user's own files, made only when missing: the games file
    // with 500 never-written slots, and the settings of a first start.
    const std::vector<uint8_t> emptyGames(GAME_SLOT_COUNT * GAME_RECORD_SIZE, 0);
    std::string made = createFileOnce(folder + "/SOLK.PAR", emptyGames.data(), emptyGames.size());
    if (!made.empty()) return problem(folder, "cannot make SOLK.PAR there", made);
    const std::vector<uint8_t> record = firstSettingsRecord(french);
    made = createFileOnce(folder + "/SOLK.CFG", record.data(), record.size());
    if (!made.empty()) return problem(folder, "cannot make SOLK.CFG there", made);
    return "";
}

std::string shippedDataFolder() {
    const std::string program = programFolder();
    if (program.empty()) return "";
    // KELVO_SHIPPED_FROM_PROGRAM is the installed data folder relative to
    // the installed programs' folder ("../share/kelvo"), so that a tree
    // installed anywhere (a prefix, DESTDIR) finds its own files.
    const std::string shipped = program + "/" + KELVO_SHIPPED_FROM_PROGRAM;
    return isFolder(shipped) ? shipped : "";
}

std::string enterDataFolder(const std::string& dataFolderOption) {
    std::string folder = dataFolderOption;
    if (folder.empty()) {
        // The current directory with the program's files, or a program not
        // installed: the current directory, as the program always did.
        if (currentFolderHoldsDataFiles() || shippedDataFolder().empty()) return "";
        folder = dataHomeFolder(environmentValue("XDG_DATA_HOME"), homeFolder());
        if (folder.empty())
            return "kelvo: no home folder to keep the games in (HOME is not set); "
                   "name one with --data-dir DIR";
    }
    const bool french = frenchLocale(environmentValue("LC_ALL"), environmentValue("LC_MESSAGES"),
                                     environmentValue("LANG"));
    std::string why = prepareDataFolder(folder, shippedDataFolder(), french);
    if (!why.empty()) return why;
    why = enterFolder(folder);
    if (!why.empty()) return problem(folder, "cannot enter the data folder", why);
    return "";
}

} // namespace kelvo
