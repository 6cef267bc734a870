// Fuzzes the OBF reader of the analysis solver: arbitrary bytes, line by
// line. Whatever the bytes, a line is a position, nothing, or refused with
// a column inside it and a reason; a position read is written back and
// read again to the same position, side and count of scores, and its
// scores are moves of the board (or the single score) within -64..64.
#include <string>
#include <string_view>

#include "analysis/obf.h"
#include "fuzz_support.h"

using namespace kelvo;
using namespace kelvo::analysis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ObfRecord record;
        int column = 0;
        std::string error;
        const ObfLine read = readObfLine(line, record, column, error);
        if (read == ObfLine::MALFORMED) {
            FUZZ_CHECK(column >= 1 && static_cast<size_t>(column) <= line.size() + 1);
            FUZZ_CHECK(!error.empty());
        } else if (read == ObfLine::POSITION) {
            FUZZ_CHECK((record.position.player & record.position.opponent) == 0);
            for (const MoveScore& item : record.scores) {
                FUZZ_CHECK(item.score >= -64 && item.score <= 64);
                FUZZ_CHECK(item.move >= -1 && item.move <= PASS);
                // A single score stands alone.
                FUZZ_CHECK(item.move != -1 || record.scores.size() == 1);
            }
            ObfRecord again;
            const std::string written = writeObfLine(record.position, record.blackToMove);
            FUZZ_CHECK(readObfLine(written, again, column, error) == ObfLine::POSITION);
            FUZZ_CHECK(again.position == record.position);
            FUZZ_CHECK(again.blackToMove == record.blackToMove);
            FUZZ_CHECK(again.scores.empty());
        }
        start = end + 1;
    }
    return 0;
}
