// A match's engine process and the GUI's side of the protocol.
#include "protocol/match_engine.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "interchange/ggf.h"
#include "platform/monotonic_clock.h"
#include "protocol/protocol_lines.h"

namespace kelvo {

namespace {

// The longest engine line read (NTest prints long diagnostics).
constexpr size_t LONGEST_ENGINE_LINE = 1 << 20;
// Bounds each single write in send(), so an engine that has stopped reading its input cannot hold
// up the match; requestMove turns the failed write into a CRASHED answer.
constexpr int WRITE_MILLISECONDS = 5000;
constexpr int QUIT_MILLISECONDS = 2000;

// Covers only the starting position and the side to move there; callers compare the plies
// themselves.
bool sameStart(const PortableGame& a, const PortableGame& b) {
    return a.start == b.start && a.startSide == b.startSide;
}

// The text goes out behind "set game " as one protocol line, so a newline at the end has to go.
std::string gameText(const PortableGame& game) {
    std::ostringstream out;
    writeGgf(out, game, "");
    std::string text = out.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

double secondsSince(int64_t start) {
    return static_cast<double>(monotonicMicroseconds() - start) / 1e6;
}

} // namespace

// On false, square and eval are left untouched. "=== e7 0.00 0.0" becomes "e7/0.00/0.0", giving
// square 75 (row 7 times 10, plus column 5) and eval 0.
bool readAnswerLine(const std::string& line, int& square, std::optional<double>& eval) {
    if (line.rfind("=== ", 0) != 0) return false;
    // The GUI turns runs of blanks into slashes (Edax writes "=== e7 0.00 0.0").
    std::string rest = line.substr(4);
    for (char& c : rest) {
        if (c == ' ' || c == '\t') c = '/';
    }
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    const std::string move = rest.substr(0, rest.find('/'));
    if (move.size() != 2) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "E7" and "e7", or "PA" and
    // "pa", read the same.
    const char column = static_cast<char>(move[0] | 0x20), row = move[1];
    if (column == 'p' && (row | 0x20) == 'a') {
        square = 0;
    } else if (column >= 'a' && column <= 'h' && row >= '1' && row <= '8') {
        square = (row - '0') * 10 + (column - 'a' + 1);
    } else {
        return false;
    }
    eval.reset();
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        // Without a second slash, find returns npos and the count stays huge, so substr simply
        // runs to the end of the text.
        const std::string text = rest.substr(slash + 1, rest.find('/', slash + 1) - slash - 1);
        if (!text.empty()) {
            // A number of discs: no infinities, nothing an Othello game
            // cannot hold.
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // The number must fill the whole field: "1.5x" or "70" leaves eval empty, yet the move
            // still counts.
            if (*end == 0 && std::isfinite(value) && std::fabs(value) <= 64) eval = value;
        }
    }
    return true;
}

MatchEngine::MatchEngine(std::vector<std::string> command, std::optional<int> depth)
    : command_(std::move(command)), depth_(depth) {
    // The program without its folder, and its arguments.
    for (const std::string& word : command_) {
        if (name_.empty())
            name_ = word.substr(
                word.find_last_of('/') == std::string::npos ? 0 : word.find_last_of('/') + 1);
        else
            name_ += " " + word;
    }
}

MatchEngine::~MatchEngine() {
    stop();
}

// Runs at the head of every requestMove too, so it must cost nothing while the engine is up. After
// failure() it launches a new process.
std::string MatchEngine::start() {
    if (running_) return "";
    output_.reset();
    process_ = std::make_unique<ChildProcess>();
    // A group of its own, ended with it: nothing it starts outlives the match.
    const std::string problem = process_->start(command_, true);
    if (!problem.empty()) return problem;
    output_ =
        std::make_unique<LineInput>(process_->outputDescriptor(), LONGEST_ENGINE_LINE, nullptr);
    running_ = true;
    // A new process knows neither depth nor game, so both are forgotten here and the next request
    // sends them again.
    depthSent_ = false;
    known_.reset();
    send("nboard 2");
    return "";
}

void MatchEngine::stop() {
    if (!running_) return;
    running_ = false;
    process_->finish("quit", QUIT_MILLISECONDS);
    // The reader works on the process's descriptor, so it goes before the process object does.
    output_.reset();
    process_.reset();
}

bool MatchEngine::send(const std::string& line) {
    return process_ != nullptr && process_->writeLine(line, WRITE_MILLISECONDS);
}

// Needs a live process_, which requestMove has ensured through start(). A crashed engine gets time
// to end first, so that its end can be described; the other kinds are killed straight away.
EngineAnswer MatchEngine::failure(EngineAnswer::Kind kind, const std::string& problem,
                                  double seconds) {
    EngineAnswer answer;
    answer.kind = kind;
    answer.problem = problem;
    answer.seconds = seconds;
    // Whatever state it is in, the engine starts afresh for the next game.
    if (kind == EngineAnswer::CRASHED) {
        process_->waitForEnd(QUIT_MILLISECONDS);
        answer.problem += " (" + process_->endDescription() + ")";
    }
    running_ = false;
    output_.reset();
    process_->kill();
    process_.reset();
    return answer;
}

EngineAnswer MatchEngine::requestMove(const PortableGame& game, int milliseconds) {
    // Step 1. A running engine.
    const std::string problem = start();
    if (!problem.empty()) {
        EngineAnswer answer;
        answer.kind = EngineAnswer::CRASHED;
        answer.problem = "could not be started: " + problem;
        return answer;
    }
    // Step 2. The game, the depth, the ping and the request.
    const bool oneMore = known_ && sameStart(*known_, game) &&
                         known_->plies.size() + 1 == game.plies.size() &&
                         std::equal(known_->plies.begin(), known_->plies.end(), game.plies.begin());
    // Three cases: after 10 known plies, a game of 11 with the same first 10 sends only the last
    // move; an identical game sends nothing; anything else sends the whole game. The size test
    // comes before std::equal, which would otherwise read past a shorter game's plies.
    bool sent = true;
    if (oneMore)
        sent = send("move " + moveText(game.plies.back()));
    else if (!known_ || !sameStart(*known_, game) || known_->plies != game.plies)
        sent = send("set game " + gameText(game));
    // Set even if the write failed, because failure() then drops the process and the next start()
    // clears it.
    known_ = game;
    if (sent && depth_ && !depthSent_) {
        sent = send("set depth " + std::to_string(*depth_));
        depthSent_ = true;
    }
    // The count carries on across restarts, so no two requests of this engine share a ping number.
    const int64_t ping = ++ping_;
    sent = sent && send("ping " + std::to_string(ping)) && send("go");
    const int64_t start = monotonicMicroseconds();
    const Deadline deadline(milliseconds);
    if (!sent) return failure(EngineAnswer::CRASHED, "stopped reading its input", 0);
    // Step 3. The pong, then the answer that follows it.
    bool ready = false;
    const std::string pong = "pong " + std::to_string(ping);
    // One deadline covers the whole wait, so an engine that keeps printing status lines gains no
    // extra time.
    for (;;) {
        const int left = deadline.millisecondsLeft();
        InputLine line;
        const LineInput::Wait wait =
            left > 0 ? output_->next(line, left) : LineInput::Wait::TIMEOUT;
        if (wait == LineInput::Wait::TIMEOUT)
            return failure(EngineAnswer::TIMEOUT,
                           "no move within " + std::to_string(milliseconds / 1000) + " s",
                           secondsSince(start));
        if (wait == LineInput::Wait::END)
            return failure(EngineAnswer::CRASHED, "ended during the game", secondsSince(start));
        if (line.tooLong) continue;
        // Everything before the matching pong is dropped, including a late "===" answer to an
        // earlier request.
        if (!ready) {
            ready = line.text == pong;
            continue;
        }
        // This test is looser than readAnswerLine's, which wants a blank after the signs: "===e7"
        // therefore ends as UNREADABLE at once instead of running into the timeout.
        if (line.text.rfind("===", 0) != 0) continue; // status, search lines, anything else
        EngineAnswer answer;
        answer.seconds = secondsSince(start);
        if (!readAnswerLine(line.text, answer.square, answer.eval))
            return failure(EngineAnswer::UNREADABLE,
                           "answered \"" + printableText(line.text) + "\", which is no move",
                           answer.seconds);
        return answer;
    }
}

} // namespace kelvo
