// Fuzzes the import of a games file (the web page's "Import games"):
// arbitrary bytes handed in for SOLK.PAR. An input starting with 'W' is
// spread over a whole file (its other bytes repeated to 56,000), so that
// the slot checks are reached; any other input is taken as it is. A file
// that is imported is stored byte for byte and holds only never-written or
// sound slots; a file that is refused leaves the kept file as it was; no
// temporary file is ever left behind.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/game_file.h"
#include "fuzz_support.h"
#include "shell/games_import.h"

namespace kelvo {

namespace {

constexpr size_t FILE_SIZE = size_t{GAME_SLOT_COUNT} * GAME_RECORD_SIZE;

std::vector<uint8_t> keptFile() {
    std::ifstream in("SOLK.PAR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int filesInFolder() {
    int count = 0;
    if (DIR* folder = opendir(".")) {
        while (const dirent* entry = readdir(folder)) count += entry->d_name[0] != '.' ? 1 : 0;
        closedir(folder);
    }
    return count;
}

} // namespace

} // namespace kelvo

using namespace kelvo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Step 1. The bytes handed in.
    std::vector<uint8_t> bytes(data, data + size);
    if (size > 1 && data[0] == 'W') {
        bytes.resize(FILE_SIZE);
        for (size_t i = 0; i < FILE_SIZE; ++i) bytes[i] = data[1 + i % (size - 1)];
    }
    // Step 2. A kept file of a known pattern.
    std::vector<uint8_t> kept(FILE_SIZE, 0);
    for (size_t i = 0; i < 40; ++i) kept[i] = static_cast<uint8_t>('a' + i % 26);
    writeFuzzFile("SOLK.PAR", kept.data(), kept.size());

    const std::string answer = importGamesFile(bytes.data(), bytes.size());
    const std::vector<uint8_t> after = keptFile();
    if (answer.rfind("Imported: ", 0) == 0) {
        FUZZ_CHECK(after == bytes);
        for (size_t at = 0; at < FILE_SIZE; at += GAME_RECORD_SIZE) {
            const uint8_t* record = bytes.data() + at;
            const bool blank =
                std::all_of(record, record + GAME_RECORD_SIZE, [](uint8_t b) { return b == 0; });
            FUZZ_CHECK(blank || isSoundGameRecord(record));
        }
    } else {
        FUZZ_CHECK(answer.rfind("Not imported: ", 0) == 0);
        FUZZ_CHECK(after == kept);
    }
    FUZZ_CHECK(filesInFolder() == 1);
    return 0;
}
