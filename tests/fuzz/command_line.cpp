// Fuzzes what kelvo reads before it starts: its arguments (the input split
// at zero bytes into words), and the environment that names the data
// folder and the first start's language. Whatever the words, the reading
// ends with one answer: playing with what was given, help, version, or a
// usage error that says what is wrong; the folder and the language follow
// their rules.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/command_line.h"
#include "shell/data_home.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Step 1. The words.
    std::vector<std::string> words{"kelvo"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    // Step 2. The options.
    const KelvoOptions options = parseKelvoOptions(static_cast<int>(argv.size()), argv.data());
    FUZZ_CHECK(options.action == KelvoOptions::USAGE_ERROR || options.error.empty());
    if (options.action == KelvoOptions::USAGE_ERROR) FUZZ_CHECK(!options.error.empty());
    if (options.action == KelvoOptions::PLAY) {
        bool named = options.dataFolder.empty();
        for (size_t i = 1; i < words.size() && !named; ++i)
            named =
                words[i] == options.dataFolder || words[i] == "--data-dir=" + options.dataFolder;
        FUZZ_CHECK(named);
        FUZZ_CHECK(options.screen == ScreenChoice::EITHER ||
                   options.screen == ScreenChoice::TERMINAL ||
                   options.screen == ScreenChoice::WINDOW);
    }

    // Step 3. The first three words as XDG_DATA_HOME and HOME, and as the
    // locale variables.
    words.resize(4);
    const std::string folder = dataHomeFolder(words[1], words[2]);
    if (!folder.empty()) {
        FUZZ_CHECK(folder.size() > 6 && folder.compare(folder.size() - 6, 6, "/kelvo") == 0);
        FUZZ_CHECK(folder[0] == '/' || folder.rfind(words[2], 0) == 0);
    }
    const bool french = frenchLocale(words[1], words[2], words[3]);
    const std::string& chosen = !words[1].empty()   ? words[1]
                                : !words[2].empty() ? words[2]
                                                    : words[3];
    if (french) FUZZ_CHECK(chosen.rfind("fr", 0) == 0);
    return 0;
}
