// Fuzzes the page's keys: arbitrary key and code strings (as a browser or
// a script may hand in) with arbitrary modifiers. The input is the
// modifier byte, then the key and the code separated by a zero byte. A key
// taken is a real PC key; Ctrl and Meta combinations (without AltGr) and
// empty keys are always left to the browser; Alt gives no character; a
// key taken without a modifier is taken the same with Shift (the shifted
// character is in the key itself).
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/web_keys.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int modifiers = data[0] & 31;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\0');
    const std::string key = rest.substr(0, split);
    const std::string code = split == std::string::npos ? std::string() : rest.substr(split + 1);

    uint8_t ascii = 0, scan = 0;
    const bool taken = pcKeyOfBrowserKey(key, code, modifiers, ascii, scan);
    if (!taken) return 0;
    FUZZ_CHECK(ascii != 0 || scan != 0);
    FUZZ_CHECK(!key.empty());
    FUZZ_CHECK((modifiers & (BROWSER_CTRL | BROWSER_META)) == 0 ||
               (modifiers & BROWSER_ALT_GRAPH) != 0);
    const bool alt = (modifiers & BROWSER_ALT) != 0 && (modifiers & BROWSER_ALT_GRAPH) == 0;
    if (alt) FUZZ_CHECK(ascii == 0);
    if (modifiers == 0) {
        uint8_t shiftedAscii = 0, shiftedScan = 0;
        FUZZ_CHECK(pcKeyOfBrowserKey(key, code, BROWSER_SHIFT, shiftedAscii, shiftedScan));
        FUZZ_CHECK(shiftedAscii == ascii && shiftedScan == scan);
    }
    return 0;
}
