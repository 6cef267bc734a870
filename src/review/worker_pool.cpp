// One thread per worker process: it takes the next position not yet taken
// (or one to try again), sends it and reads the answer, polling every
// tenth of a second whether the work was stopped and whether the answer's
// time is up. The main thread only polls and waits.
#include "review/worker_pool.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>

#include "interchange/ggf.h"
#include "platform/child_process.h"
#include "platform/line_input.h"
#include "platform/monotonic_clock.h"
#include "platform/user_folder.h"

namespace kelvo {

namespace {

// 65536. value() passes over a line flagged as longer than this.
constexpr size_t LONGEST_ENGINE_LINE = 1 << 16;
constexpr int WRITE_MILLISECONDS = 5000;
// Used on both sides: how long a worker waits for a line before it looks at `stop` again, and how
// long the main thread sleeps between polls.
constexpr int POLL_MILLISECONDS = 100;
constexpr int QUIT_MILLISECONDS = 1000;

// The position alone, as one GGF line without its line feed: the start,
// the plies, nothing of the players.
std::string gameText(const PortableGame& game) {
    // A fresh game with only these three fields set, so names, result and other tags never reach
    // the engine.
    PortableGame bare;
    bare.start = game.start;
    bare.startSide = game.startSide;
    bare.plies = game.plies;
    std::ostringstream out;
    writeGgf(out, bare, "");
    std::string text = out.str();
    // The engine reads one command a line, and writeLine is given the text without its end.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// "the position after 3 plies (f5 d6 c3)": which position failed.
std::string positionName(const PositionJob& job) {
    std::string moves;
    for (const uint8_t ply : job.game.plies) moves += (moves.empty() ? "" : " ") + squareText(ply);
    return "the position after " + std::to_string(job.game.plies.size()) + " plies" +
           (moves.empty() ? "" : " (" + moves + ")");
}

struct SharedWork {
    SharedWork(const std::vector<PositionJob>& p, std::vector<std::optional<PositionValues>>& r)
        : positions(p), results(r), failures(p.size(), 0) {}
    const std::vector<PositionJob>& positions;
    std::vector<std::optional<PositionValues>>& results;
    std::mutex mutex;
    size_t next = 0;
    std::deque<size_t> again; // positions to try once more
    std::vector<int> failures;
    size_t done = 0;
    std::string problem;
    std::atomic<bool> stop{false};

    void fail(const std::string& what) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (problem.empty()) problem = what;
        stop = true;
    }
    // The next position to value, the ones to try again first; false when
    // there is none or the work stopped.
    bool take(size_t& index) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (stop) return false;
        if (!again.empty()) {
            index = again.front();
            again.pop_front();
            return true;
        }
        if (next == positions.size()) return false;
        index = next++;
        return true;
    }
    // A position that failed: tried again once, the second time the end.
    void failed(size_t index, const std::string& why) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (++failures[index] < 2) {
                again.push_back(index);
                return;
            }
        }
        fail(positionName(positions[index]) + " failed twice: " + why);
    }
};

class Worker {
  public:
    Worker(const WorkerSettings& settings, SharedWork& work) : settings_(settings), work_(work) {}
    ~Worker() { end(); }

    void run() {
        for (;;) {
            if (process_ == nullptr && !startEngine()) return;
            size_t index;
            if (!work_.take(index)) break;
            PositionValues values;
            std::string why;
            const Outcome outcome = value(work_.positions[index], values, why);
            if (outcome == Outcome::STOPPED) break;
            if (outcome == Outcome::FAILED) {
                // A fresh engine for whatever comes next.
                end(true);
                work_.failed(index, why);
                continue;
            }
            const std::lock_guard<std::mutex> lock(work_.mutex);
            work_.results[index] = std::move(values);
            ++work_.done;
        }
        end();
    }

  private:
    enum class Outcome { VALUED, STOPPED, FAILED };

    bool startEngine() {
        process_ = std::make_unique<ChildProcess>();
        const std::string problem = process_->start(settings_.command, true);
        if (!problem.empty()) {
            work_.fail("cannot start the engine: " + problem);
            process_.reset();
            return false;
        }
        output_ =
            std::make_unique<LineInput>(process_->outputDescriptor(), LONGEST_ENGINE_LINE, nullptr);
        ping_ = 0;
        // A dead engine shows at the first ping.
        send("nboard 2");
        return true;
    }

    bool send(const std::string& line) { return process_->writeLine(line, WRITE_MILLISECONDS); }

    std::string lastWords() {
        process_->waitForEnd(QUIT_MILLISECONDS);
        return process_->endDescription();
    }

    // Step 1. A ping, so that whatever came before is behind us; step 2.
    // the position and the request for every move's value; step 3. the
    // answer up to its end, within the time limit.
    Outcome value(const PositionJob& job, PositionValues& values, std::string& why) {
        const Deadline deadline(int64_t{settings_.answerSeconds} * 1000);
        const std::string pong = "pong " + std::to_string(++ping_);
        if (!send("ping " + std::to_string(ping_))) {
            why = "the engine stopped reading its input (" + lastWords() + ")";
            return Outcome::FAILED;
        }
        bool ready = false;
        HintReader reader;
        for (;;) {
            if (work_.stop) return Outcome::STOPPED;
            if (deadline.passed()) {
                why = "no answer within " + std::to_string(settings_.answerSeconds) + " s";
                return Outcome::FAILED;
            }
            InputLine line;
            const int wait = std::min(POLL_MILLISECONDS, deadline.millisecondsLeft());
            const LineInput::Wait got = output_->next(line, wait);
            if (got == LineInput::Wait::TIMEOUT) continue;
            if (got == LineInput::Wait::END) {
                why = "the engine ended (" + lastWords() + ")";
                return Outcome::FAILED;
            }
            if (line.tooLong) continue;
            if (!ready) {
                ready = line.text == pong;
                if (ready && !(send("set game " + gameText(job.game)) &&
                               send("hint " + std::to_string(job.moves)))) {
                    why = "the engine stopped reading its input (" + lastWords() + ")";
                    return Outcome::FAILED;
                }
                continue;
            }
            if (reader.take(line.text)) break;
        }
        if (!reader.problem().empty()) {
            why = reader.problem();
            return Outcome::FAILED;
        }
        values = reader.values();
        return Outcome::VALUED;
    }

    // The engine and its process group: quit when the work is done, killed
    // when it was stopped or failed.
    void end(bool failed = false) {
        if (process_ == nullptr) return;
        if (failed || work_.stop)
            process_->kill();
        else
            process_->finish("quit", QUIT_MILLISECONDS);
        output_.reset();
        process_.reset();
    }

    const WorkerSettings& settings_;
    SharedWork& work_;
    std::unique_ptr<ChildProcess> process_;
    std::unique_ptr<LineInput> output_;
    int64_t ping_ = 0;
};

} // namespace

std::string WorkerPool::run(const std::vector<PositionJob>& positions,
                            std::vector<std::optional<PositionValues>>& results,
                            const std::function<bool(size_t done)>& poll) {
    results.assign(positions.size(), std::nullopt);
    if (positions.empty()) return "";
    SharedWork work(positions, results);
    const size_t count = std::clamp<size_t>(static_cast<size_t>(std::max(1, settings_.workers)), 1,
                                            positions.size());
    std::vector<std::unique_ptr<Worker>> workers;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        workers.push_back(std::make_unique<Worker>(settings_, work));
        threads.emplace_back([worker = workers.back().get()] { worker->run(); });
    }
    for (;;) {
        size_t done;
        {
            const std::lock_guard<std::mutex> lock(work.mutex);
            done = work.done;
            if (done == positions.size() || work.stop) break;
        }
        if (!poll(done)) {
            work.stop = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
    }
    for (std::thread& thread : threads) thread.join();
    const std::lock_guard<std::mutex> lock(work.mutex);
    poll(work.done);
    return work.problem;
}

std::string enginePath() {
    const std::string folder = programFolder();
    // An empty folder is passed over, or the path would point to the root directory.
    if (!folder.empty()) {
        const std::string beside = folder + "/kelvo-engine";
        if (pathExists(beside)) return beside;
    }
    return "kelvo-engine";
}

} // namespace kelvo
