// Fuzzes the protocol's command parser and the session's commands: the
// bytes as lines a GUI might send. Every line is read without a crash,
// a known command with a bad argument says why, the numbers the session
// takes stay in their ranges, and everything sent back is a sound line.
#include "protocol/command.h"
#include "protocol_checks.h"

using namespace kelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietSession* quiet = new QuietSession;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const Command command = parseCommand(line);
        interruptsSearch(line);
        if (command.problem.empty()) {
            switch (command.kind) {
            case CommandKind::SET_DEPTH:
                FUZZ_CHECK(command.number >= 1 && command.number <= 60);
                break;
            case CommandKind::HINT: FUZZ_CHECK(command.number >= 1 && command.number <= 64); break;
            case CommandKind::MOVE:
                FUZZ_CHECK(command.square == 0 || isPlayingSquare(command.square));
                break;
            case CommandKind::SET_GAME: FUZZ_CHECK(!command.text.empty()); break;
            default: break;
            }
        } else {
            FUZZ_CHECK(command.kind != CommandKind::EMPTY && command.kind != CommandKind::UNKNOWN);
        }
        if (command.kind == CommandKind::HINT || command.kind == CommandKind::GO ||
            command.kind == CommandKind::ANALYZE || command.kind == CommandKind::QUIT)
            continue;
        quiet->out.lines.clear();
        quiet->session.handle(line);
        checkSessionGame(quiet->session.game());
        FUZZ_CHECK(quiet->session.depth() >= 1 && quiet->session.depth() <= 60);
        FUZZ_CHECK(quiet->session.contempt() >= -100000 && quiet->session.contempt() <= 100000);
    }
    return 0;
}
