// One thread per worker process: it takes the next position not yet taken,
// sends it and reads the answer, polling every tenth of a second whether
// the work was stopped. The main thread only polls and waits.
#include "review/worker_pool.h"

#include <algorithm>
#include <mutex>
#include <sstream>
#include <thread>

#include "interchange/ggf.h"
#include "platform/child_process.h"
#include "platform/line_input.h"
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

// The mutex guards next, done, problem and the results. `stop` is atomic because workers also read
// it without the lock while they wait. The positions are only read.
struct SharedWork {
    SharedWork(const std::vector<PositionJob>& p, std::vector<std::optional<PositionValues>>& r)
        : positions(p), results(r) {}
    const std::vector<PositionJob>& positions;
    std::vector<std::optional<PositionValues>>& results;
    std::mutex mutex;
    size_t next = 0;
    size_t done = 0;
    std::string problem;
    std::atomic<bool> stop{false};

    void fail(const std::string& what) {
        const std::lock_guard<std::mutex> lock(mutex);
        // The first problem is kept. Those that follow, as the other workers stop, would hide the
        // cause.
        if (problem.empty()) problem = what;
        stop = true;
    }
};

// One engine process and the thread that talks to it. Only SharedWork is touched by more than one
// thread while the work runs.
class Worker {
  public:
    Worker(const std::vector<std::string>& command, SharedWork& work)
        : command_(command), work_(work) {}
    // Catches the early returns of run() that do not reach its own end().
    ~Worker() { end(); }

    void run() {
        const std::string problem = process_.start(command_, true);
        if (!problem.empty()) {
            work_.fail("cannot start the engine: " + problem);
            return;
        }
        output_ =
            std::make_unique<LineInput>(process_.outputDescriptor(), LONGEST_ENGINE_LINE, nullptr);
        if (!send("nboard 2")) return;
        for (;;) {
            size_t index;
            {
                const std::lock_guard<std::mutex> lock(work_.mutex);
                if (work_.stop || work_.next == work_.positions.size()) break;
                // Taken under the lock, so no position goes to two workers.
                index = work_.next++;
            }
            PositionValues values;
            // False means stopped or already reported through fail(). The result for this index
            // stays empty.
            if (!value(work_.positions[index], values)) break;
            // The lock is held only to store. The search ran without it, so the workers do not
            // wait for each other.
            const std::lock_guard<std::mutex> lock(work_.mutex);
            work_.results[index] = std::move(values);
            ++work_.done;
        }
        end();
    }

  private:
    // On false the problem is already reported, so callers just return.
    bool send(const std::string& line) {
        if (process_.writeLine(line, WRITE_MILLISECONDS)) return true;
        work_.fail("the engine stopped reading its input (" + lastWords() + ")");
        return false;
    }

    // The wait gives a dying process time to end, so that its description can tell how.
    std::string lastWords() {
        process_.waitForEnd(QUIT_MILLISECONDS);
        return process_.endDescription();
    }

    // Step 1. A ping, so that whatever came before is behind us; step 2.
    // the position and the request for every move's value; step 3. the
    // answer up to its end.
    bool value(const PositionJob& job, PositionValues& values) {
        // The number grows with each position, so a pong to an earlier ping can never match.
        const std::string pong = "pong " + std::to_string(++ping_);
        if (!send("ping " + std::to_string(ping_))) return false;
        bool ready = false;
        HintReader reader;
        for (;;) {
            if (work_.stop) return false;
            InputLine line;
            const LineInput::Wait wait = output_->next(line, POLL_MILLISECONDS);
            if (wait == LineInput::Wait::TIMEOUT) continue;
            if (wait == LineInput::Wait::END) {
                work_.fail("the engine ended (" + lastWords() + ")");
                return false;
            }
            if (line.tooLong) continue;
            if (!ready) {
                // Lines before the pong are dropped. The position is sent only after it, so the
                // reader sees nothing left over from the position before.
                ready = line.text == pong;
                if (ready && !(send("set game " + gameText(job.game)) &&
                               send("hint " + std::to_string(job.moves))))
                    return false;
                continue;
            }
            if (reader.take(line.text)) break;
        }
        // Checked before the values are used: a bad answer ends the whole work, not just this
        // position.
        if (!reader.problem().empty()) {
            work_.fail(reader.problem());
            return false;
        }
        values = reader.values();
        return true;
    }

    // Runs at most once for a started process, though both run() and the destructor call it.
    void end() {
        if (!process_.started() || ended_) return;
        ended_ = true;
        // With work left undone the engine may be deep in a search and not read "quit", so it is
        // killed at once. Otherwise it gets a second to leave by itself.
        if (!work_.stop) {
            process_.writeLine("quit", WRITE_MILLISECONDS);
            process_.closeInput();
            if (process_.waitForEnd(QUIT_MILLISECONDS)) {
                output_.reset();
                return;
            }
        }
        process_.kill();
        output_.reset();
    }

    const std::vector<std::string>& command_;
    SharedWork& work_;
    ChildProcess process_;
    std::unique_ptr<LineInput> output_;
    int64_t ping_ = 0;
    bool ended_ = false;
};

} // namespace

std::string WorkerPool::run(const std::vector<PositionJob>& positions,
                            std::vector<std::optional<PositionValues>>& results,
                            const std::function<bool(size_t done)>& poll) {
    // Sized before any thread starts. Workers assign to their own element and never resize.
    results.assign(positions.size(), std::nullopt);
    if (positions.empty()) return "";
    // Declared before the workers, so it is destroyed after them: their destructors still read
    // `stop`.
    SharedWork work(positions, results);
    // No more engines than positions: 8 workers for 3 positions start 3. Zero or a negative
    // setting gives 1, and max() keeps a negative number from becoming a huge size_t.
    const size_t count = std::clamp<size_t>(static_cast<size_t>(std::max(1, settings_.workers)), 1,
                                            positions.size());
    std::vector<std::unique_ptr<Worker>> workers;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        // Held by pointer, so a worker stays where it is when the vector grows and its thread's
        // pointer remains valid.
        workers.push_back(std::make_unique<Worker>(settings_.command, work));
        threads.emplace_back([worker = workers.back().get()] { worker->run(); });
    }
    for (;;) {
        size_t done;
        {
            const std::lock_guard<std::mutex> lock(work.mutex);
            done = work.done;
            if (done == positions.size() || work.stop) break;
        }
        // Called without the lock, so a slow poll does not hold up the workers.
        if (!poll(done)) {
            work.stop = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
    }
    // Each thread ends its engine before it returns, except after a failed start or greeting,
    // where the destructor does it.
    for (std::thread& thread : threads) thread.join();
    const std::lock_guard<std::mutex> lock(work.mutex);
    // A last call, so the caller sees the final count. Its answer no longer matters.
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
