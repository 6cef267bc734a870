// Fuzzes the reader of part files (kelvo-batch merge): any bytes are read
// without a crash; a file read without a problem, written again, reads
// back alike, and its merge as a run of one part either makes an output
// or says what is wrong.
#include <string>

#include "batch/merge.h"
#include "batch/part_kinds.h"
#include "fuzz_support.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PartFile part;
    if (!readPartFile(text, "fuzz", part).empty()) return 0;
    FUZZ_CHECK(part.shard.part >= 1 && part.shard.part <= part.shard.parts);
    for (const PartItem& item : part.entries) FUZZ_CHECK(item.index < part.items);
    PartFile back;
    FUZZ_CHECK(readPartFile(partFileText(part), "again", back).empty());
    FUZZ_CHECK(back.kind == part.kind && back.run == part.run && back.command == part.command);
    FUZZ_CHECK(back.items == part.items && back.entries.size() == part.entries.size());
    for (size_t i = 0; i < part.entries.size(); ++i)
        FUZZ_CHECK(back.entries[i].index == part.entries[i].index &&
                   back.entries[i].text == part.entries[i].text &&
                   back.entries[i].values == part.entries[i].values);
    part.shard = {1, 1};
    std::vector<PartItem> ordered;
    if (!mergeParts({{"fuzz", part}}, ordered).empty()) return 0;
    FUZZ_CHECK(ordered.size() == part.items);
    for (const char* kind : {REVIEW_SUMMARY_KIND, SOLVE_KIND, GAMES_OBF_KIND}) {
        MergedOutput out;
        mergedOutput(kind, ordered, out);
    }
    return 0;
}
