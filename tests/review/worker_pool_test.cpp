// The workers on real processes: kelvo-engine of the build valuing the
// same positions alike whatever the number of workers, and engines that do
// not start, die, answer nonsense or never answer.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include "interchange/transcript.h"
#include "platform/monotonic_clock.h"
#include "review/review_run.h"
#include "review/worker_pool.h"
#include "support/test_support.h"

namespace kelvo {
namespace {

// Plays the moves through the transcript reader and makes one job for each position that
// positionsToValue picks, in its order. The results of a pool run can thus be matched to the jobs
// by index.
std::vector<PositionJob> openingPositions(const std::string& moves) {
    std::istringstream in(moves);
    TranscriptReader reader(in);
    PortableGame game;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
    // functions returning void.
    EXPECT_TRUE(reader.next(game));
    std::vector<size_t> plyOf;
    std::vector<PositionJob> jobs;
    for (PortableGame& position : positionsToValue(game, plyOf)) jobs.push_back({position});
    return jobs;
}

// Builds the command through engineCommand, so that the test starts the engine with the arguments
// the review settings lead to, from the directory of the build and not from the search path.
std::vector<std::string> engine(int depth) {
    ReviewSettings settings;
    settings.engine = std::string(KELVO_BIN_DIR) + "/kelvo-engine";
    settings.depth = depth;
    return engineCommand(settings);
}

// Gives back the pool's problem text, which is empty on success. The callback answers true at each
// call and so never asks for a stop; each call uses a pool of its own.
std::string run(const std::vector<std::string>& command, int workers,
                const std::vector<PositionJob>& positions,
                std::vector<std::optional<PositionValues>>& results) {
    WorkerPool pool({command, workers});
    return pool.run(positions, results, [](size_t) { return true; });
}

TEST(WorkerPool, TheValuesDoNotDependOnTheNumberOfWorkers) {
    const std::vector<PositionJob> positions = openingPositions("f5d6c3d3c4f4f6f3e6e7");
    std::vector<std::optional<PositionValues>> one, three;
    ASSERT_EQ(run(engine(4), 1, positions, one), "");
    ASSERT_EQ(run(engine(4), 3, positions, three), "");
    // One result for each job, in job order, whichever worker did it.
    ASSERT_EQ(one.size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Fatal, because the lines below dereference both optionals.
        ASSERT_TRUE(one[i] && three[i]) << "position " << i;
        EXPECT_EQ(one[i]->depth, 4);
        EXPECT_FALSE(one[i]->exact);
        ASSERT_EQ(one[i]->moves.size(), three[i]->moves.size());
        // The legal moves are counted from the rules, independently of the engine, so a move
        // missing from both runs would be noticed too.
        const Position position = finalPosition(positions[i].game);
        EXPECT_EQ(one[i]->moves.size(),
                  static_cast<size_t>(countMoves(position.board, position.side)))
            << "every legal move is valued";
        for (size_t m = 0; m < one[i]->moves.size(); ++m) {
            EXPECT_EQ(one[i]->moves[m].square, three[i]->moves[m].square);
            // Compared without a tolerance: the number of workers must not shift a value even in
            // its last digit.
            EXPECT_EQ(one[i]->moves[m].discs, three[i]->moves[m].discs);
        }
    }
}

// An engine command that must fail. The field problem is only a fragment to be found in the
// reported text, so the wording around it may change freely.
struct BadEngine {
    const char* name;
    std::vector<std::string> command;
    const char* problem;
};

void PrintTo(const BadEngine& engine, std::ostream* out) {
    *out << engine.name;
}

class BadEngineTest : public ::testing::TestWithParam<BadEngine> {};

TEST_P(BadEngineTest, EndsTheWorkWithWhatWentWrong) {
    const std::vector<PositionJob> positions = openingPositions("f5d6c3");
    std::vector<std::optional<PositionValues>> results;
    const std::string problem = run(GetParam().command, 2, positions, results);
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// A shell engine that answers pings and then does what `hint` says.
std::vector<std::string> shellEngine(const std::string& hint) {
    // A loop in the shell itself, not in a subshell, so "exit 3" in `hint` ends the whole engine
    // with status 3. `$rest` sends the ping's argument back; commands other than ping and hint are
    // swallowed without a reply. `hint` is pasted in front of ";;" and must be valid shell there,
    // without a semicolon at its end.
    return {"/bin/sh", "-c",
            "while read -r word rest; do case $word in ping) echo \"pong $rest\";; hint) " + hint +
                ";; esac; done"};
}

// The three ways to fail: the program cannot be started, it ends while it owes an answer, or it
// names a square off the board. The last case expects the offending line quoted word for word.
INSTANTIATE_TEST_SUITE_P(
    Engines, BadEngineTest,
    ::testing::Values(
        BadEngine{"missing", {"/nonexistent/kelvo-engine"}, "cannot start the engine"},
        BadEngine{"dies", shellEngine("exit 3"), "the engine ended (exit status 3)"},
        BadEngine{"nonsense", shellEngine("echo 'search Z9 1.00 0 4'; echo status"),
                  "unreadable search line \"search Z9 1.00 0 4\""}),
    [](const ::testing::TestParamInfo<BadEngine>& info) {
        // Same rule for test names as with the hint cases: anything but letters and digits becomes
        // an underscore.
        std::string name;
        for (const char c : std::string(info.param.name))
            name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
        return name;
    });

// A worker whose first engine fails at its first position in one way or
// another: the engine is ended with what it started, a new one takes
// over, the position is tried again and the work ends well. An engine that
// always fails fails the work, naming the position.
TEST(WorkerPool, AFailedAnswerIsTriedOnceMoreWithAFreshEngine) {
    enterScratchFolder();
    const std::vector<PositionJob> positions = openingPositions("f5");
    const std::string marker = "worker-" + std::to_string(getpid()) + ".tried";
    const std::string pids = "worker-" + std::to_string(getpid()) + ".pids";
    struct Case {
        const char* what;
        std::string hint; // what the first engine does when asked
        const char* why;  // how the second failure is told
    } cases[] = {
        {"hangs", "sleep 600 & echo $! >> " + pids + "; wait", "no answer within 3 s"},
        {"floods", "while :; do echo 'status busy'; done", "no answer within 3 s"},
        {"dies", "exit 3", "the engine ended (exit status 3)"},
        {"answers nonsense", "echo 'search Z9 1.00 0 4'; echo status", "unreadable search line"},
    };
    const std::string real = std::string(KELVO_BIN_DIR) + "/kelvo-engine --no-book --depth 2";
    for (const Case& c : cases) {
        for (const bool always : {false, true}) {
            std::remove(marker.c_str());
            std::remove(pids.c_str());
            // The real engine once the marker is there, unless it always fails.
            const std::string script =
                std::string(always ? "" : "[ -e " + marker + " ] && exec " + real + "; ") +
                "touch " + marker +
                "; while read -r word rest; do case $word in ping) echo \"pong $rest\";; hint) " +
                c.hint + ";; esac; done";
            // 3 s: time enough for the real engine on a loaded machine.
            WorkerPool pool({{"/bin/sh", "-c", script}, 1, 3});
            std::vector<std::optional<PositionValues>> results;
            const std::string problem = pool.run(positions, results, [](size_t) { return true; });
            if (always) {
                EXPECT_NE(
                    problem.find("the position after 0 plies failed twice: " + std::string(c.why)),
                    std::string::npos)
                    << c.what << ": " << problem;
            } else {
                EXPECT_EQ(problem, "") << c.what;
                for (const auto& result : results) EXPECT_TRUE(result) << c.what;
            }
            std::ifstream file(pids);
            for (pid_t pid; file >> pid;) {
                for (int wait = 0; wait < 100 && kill(pid, 0) == 0; ++wait) usleep(50'000);
                EXPECT_NE(kill(pid, 0), 0) << c.what << ": sleep " << pid << " lives on";
            }
        }
    }
    std::remove(marker.c_str());
    std::remove(pids.c_str());
}

TEST(WorkerPool, AStopEndsEnginesThatNeverAnswerWithWhatTheyStarted) {
    const std::vector<PositionJob> positions = openingPositions("f5d6c3");
    // Each engine leaves its answer to a program of its own that holds
    // the pipe open; the stop must end both.
    const std::string pids = "review-stop-" + std::to_string(getpid()) + ".pids";
    // The engines append to this file, so leftovers of an earlier run with the same process id
    // would spoil the count below.
    std::remove(pids.c_str());
    // The shell starts sleep in the background, notes its process id from `$!` and then waits, so
    // no reply to the hint ever comes.
    WorkerPool pool({shellEngine("sleep 600 & echo $! >> " + pids + "; wait"), 2});
    std::vector<std::optional<PositionValues>> results;
    const int64_t start = monotonicMicroseconds();
    int polls = 0;
    EXPECT_EQ(pool.run(positions, results,
                       [&](size_t done) {
                           // No engine answers, so the number of finished positions must stay at
                           // zero.
                           EXPECT_EQ(done, 0u);
                           // True for the first nine calls and false at the tenth, which asks the
                           // pool to stop. A stop asked for is no problem, hence the empty text
                           // expected from run().
                           return ++polls < 10;
                       }),
              "");
    // Twenty seconds against the 600 of sleep: the limit holds only if the stop ends the engines
    // instead of waiting for them.
    EXPECT_LT(monotonicMicroseconds() - start, 20'000'000);
    for (const auto& result : results) EXPECT_FALSE(result);
    std::ifstream file(pids);
    int count = 0;
    // Signal 0 delivers nothing and only asks whether the process exists, which a killed but
    // unreaped one still does. Each process id gets up to 100 waits of 50 ms, so five seconds.
    for (pid_t pid; file >> pid; ++count) {
        // Killed, it is gone once its new parent has reaped it.
        for (int wait = 0; wait < 100 && kill(pid, 0) == 0; ++wait) usleep(50'000);
        EXPECT_NE(kill(pid, 0), 0) << "sleep " << pid << " lives on";
    }
    // One sleep for each of the two workers. Without this check an empty file would skip the loop
    // and let the test pass.
    EXPECT_EQ(count, 2);
    std::remove(pids.c_str());
}

TEST(ReviewGames, TheMovePlayedMissingFromTheAnswerIsAnError) {
    std::istringstream in("f5d6");
    TranscriptReader reader(in);
    PortableGame game;
    ASSERT_TRUE(reader.next(game));
    // Every position gets the same well-formed answer, which values A1 alone.
    WorkerPool pool({shellEngine("echo 'search A1 1 0 100%'; echo status"), 1});
    std::vector<std::optional<PositionValues>> results;
    std::vector<size_t> plyOf;
    std::vector<PositionJob> jobs;
    for (PortableGame& position : positionsToValue(game, plyOf)) jobs.push_back({position});
    // The pool accepts the answer, so the error must come from reviewGame, which looks for the
    // move that was played. The first ply, f5, already fails because only a1 has a value.
    ASSERT_EQ(pool.run(jobs, results, [](size_t) { return true; }), "");
    GameReview review;
    EXPECT_EQ(reviewGame(game, results, 4, review),
              "ply 1 (f5): the engine gave the move played no value");
}

} // namespace
} // namespace kelvo
