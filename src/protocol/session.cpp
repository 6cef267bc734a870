// The session's commands other than the searches: the game and the
// settings, ping, learn and the lines that are no command.
#include "protocol/session.h"

#include <sstream>

#include "interchange/ggf.h"
#include "platform/monotonic_clock.h"
#include "protocol/book_move.h"
#include "protocol/protocol_lines.h"

namespace kelvo {

Session::Session(const SessionSettings& settings, ProtocolOutput& out, EndgameSolver& solver,
                 const std::atomic<bool>* stop)
    : out_(out), solver_(solver), rule_(settings.rule), stop_(stop), book_(settings.book),
      depth_(settings.depth), game_(newPortableGame()) {
    if (book_) loadShippedLibrary();
}

void Session::status(const std::string& text) {
    send(statusLine(text));
}

double Session::seconds() const {
    return static_cast<double>(monotonicMicroseconds() - searchStart_) / 1e6;
}

bool Session::handle(std::string_view line) {
    const Command command = parseCommand(line);
    if (!command.problem.empty()) {
        status(command.problem);
        return true;
    }
    switch (command.kind) {
    case CommandKind::EMPTY: break;
    case CommandKind::UNKNOWN:
        if (diagnostics) diagnostics("ignored: " + printableText(std::string(line.substr(0, 80))));
        break;
    case CommandKind::NBOARD: nboard(command); break;
    case CommandKind::SET_DEPTH: depth_ = static_cast<int>(command.number); break;
    case CommandKind::SET_CONTEMPT:
        // Accepted; the engine's draws stay draws.
        contempt_ = static_cast<int>(command.number);
        break;
    case CommandKind::SET_GAME: setGame(command); break;
    case CommandKind::MOVE: playMove(command); break;
    case CommandKind::HINT: hint(static_cast<int>(command.number)); break;
    case CommandKind::GO: go(); break;
    case CommandKind::PING: send(pongLine(command.number)); break;
    case CommandKind::LEARN:
        // Kelvo does not learn; the GUI waits for the word.
        send(learnedLine());
        break;
    case CommandKind::ANALYZE: analyze(); break;
    case CommandKind::QUIT: return false;
    }
    return true;
}

void Session::refuseLongLine(size_t length) {
    status("a line of " + std::to_string(length) + " bytes was ignored (at most " +
           std::to_string(LONGEST_COMMAND) + ")");
}

void Session::nboard(const Command& command) {
    send(nameLine());
    if (command.number != 1 && command.number != 2)
        status("protocol version " + std::to_string(command.number) +
               " is not known; Kelvo speaks versions 1 and 2");
}

void Session::setGame(const Command& command) {
    // The first game of the text; the game in memory stays until one is read.
    std::istringstream in(command.text);
    GgfReader reader(in);
    PortableGame game;
    if (!reader.next(game)) {
        if (reader.failed()) {
            const ReadError& error = reader.error();
            status("set game refused: column " + std::to_string(error.column) + ": " + error.what);
        } else {
            status("set game refused: no game in the line");
        }
        return;
    }
    game_ = game;
}

void Session::playMove(const Command& command) {
    const Position end = finalPosition(game_);
    const std::string refused = "move " + command.text + " refused: ";
    if (isOver(end)) {
        status(refused + "the game is over");
        return;
    }
    // The game replayed (its plies are legal) so that a refusal names the
    // ply; a pass where the side to move has none is supplied, as GGF
    // readers do.
    Replay replay(game_.start, game_.startSide);
    for (const uint8_t ply : game_.plies) ply == 0 ? replay.pass() : replay.move(ply, false);
    const std::string problem =
        command.square == 0 ? replay.pass() : replay.move(command.square, true);
    if (!problem.empty()) {
        status(refused + problem);
        return;
    }
    game_.plies = replay.plies();
}

} // namespace kelvo
