// kelvo-engine's process under the conditions a GUI creates: a ping that
// must stop a deep search at once, exact scores that must equal
// kelvo-solve's, and a GUI that does not read at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_pipe.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

const std::string START = "---------------------------O*------*O---------------------------";

std::string gameLine(const std::string& board, char side, const std::string& moves = "") {
    return "set game (;GM[Othello]PC[NBoard]PB[a]PW[b]RE[?]TI[15:00]TY[8]BO[8 " + board + " " +
           side + "]" + moves + ";)";
}

// The first game of WTH_1977.wtb after 34 moves: 26 empty squares.
std::string game26() {
    const char* moves = "F5D6C3F3F4D3C4G6F6E6C5C6D7D8E7G5E3D2G4H3F7B5H5G3B4B6C8B8C7E8F8G8H4H6";
    std::string tags;
    for (int i = 0; moves[2 * i] != 0; ++i)
        tags += std::string(i % 2 == 0 ? "B[" : "W[") + moves[2 * i] + moves[2 * i + 1] + "]";
    return gameLine(START, '*', tags);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

TEST(EngineProcess, PingStopsADeepSearchAtOnceAndComesAfterAllOfIt) {
    EnginePipe engine;
    engine.send("nboard 2");
    engine.send(game26());
    engine.send("set depth 60");
    std::vector<double> delays;
    for (int round = 1; round <= 5; ++round) {
        engine.send("ping " + std::to_string(2 * round - 1));
        engine.send("hint 1");
        ASSERT_EQ(engine.until("pong").back(), "pong " + std::to_string(2 * round - 1));
        // Deep in the search: its first lines are out, and it runs on.
        std::string line;
        ASSERT_TRUE(engine.next(line)) << line;
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * round));
        const auto sent = std::chrono::steady_clock::now();
        engine.send("ping " + std::to_string(2 * round));
        // Everything about the search comes before the pong, and its last
        // line clears the status; a hang shows as no pong within 2 s.
        std::vector<std::string> lines = engine.until("pong", 2000);
        const double delay = millisecondsSince(sent);
        ASSERT_EQ(lines.back(), "pong " + std::to_string(2 * round)) << "no pong within 2 s";
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "status");
        delays.push_back(delay);
    }
    // Nothing of the old search after its pong.
    engine.send("ping 100");
    std::string line;
    ASSERT_TRUE(engine.next(line));
    EXPECT_EQ(line, "pong 100");
    std::ostringstream shown;
    for (const double delay : delays) shown << " " << delay;
    std::printf("pong delays during a depth-60 hint at 26 empty squares (ms):%s\n",
                shown.str().c_str());
    RecordProperty("pong_delays_ms", shown.str());
    for (const std::string& printed : engine.transcript())
        EXPECT_EQ(protocolLineProblem(printed), "");
}

// The FFO positions' lines: "board side; ...".
std::vector<std::string> ffoLines(size_t count) {
    std::vector<std::string> lines;
    std::ifstream in(sharedDataPath("ffo/fforum-1-19.obf"));
    std::string line;
    while (lines.size() < count && std::getline(in, line)) {
        if (line.size() > 66 && line[0] != '%') lines.push_back(line);
    }
    return lines;
}

TEST(EngineProcess, ExactScoresOfTheFfoPositionsAreKelvoSolves) {
    if (sharedDataPath("ffo/fforum-1-19.obf").empty()) GTEST_SKIP() << "no ../shared/data/ffo";
    const std::vector<std::string> positions = ffoLines(5);
    ASSERT_EQ(positions.size(), 5u);
    // Step 1. kelvo-solve's scores.
    const std::string folder = enterScratchFolder();
    {
        std::ofstream obf("five.obf");
        for (const std::string& position : positions) obf << position << "\n";
    }
    const std::string command = std::string(KELVO_BIN_DIR) + "/kelvo-solve five.obf 2>/dev/null";
    FILE* solve = popen(command.c_str(), "r");
    ASSERT_NE(solve, nullptr);
    std::vector<int> scores;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, solve) != nullptr) {
        int number = 0, score = 0;
        char move[8];
        ASSERT_EQ(std::sscanf(buffer, "%d %7s %d", &number, move, &score), 3) << buffer;
        scores.push_back(score);
    }
    ASSERT_EQ(pclose(solve), 0);
    ASSERT_EQ(scores.size(), 5u);
    // Step 2. The engine's hint on each: the verdict, then the exact score.
    EnginePipe engine;
    engine.send("nboard 2");
    for (size_t i = 0; i < positions.size(); ++i) {
        std::string board;
        for (int s = 0; s < 64; ++s) board += positions[i][s] == 'X' ? '*' : positions[i][s];
        engine.send(gameLine(board, positions[i][65] == 'X' ? '*' : 'O'));
        engine.send("ping " + std::to_string(i + 1));
        engine.send("hint 1");
        ASSERT_EQ(engine.until("pong").back(), "pong " + std::to_string(i + 1));
        // The hint's lines up to its closing empty status.
        std::vector<std::string> searches;
        std::string line;
        while (engine.next(line) && line != "status") {
            if (line.rfind("search", 0) == 0) searches.push_back(line);
        }
        ASSERT_EQ(line, "status");
        ASSERT_EQ(searches.size(), 2u) << "FFO " << i + 1;
        const int score = scores[i];
        const std::string sign = score > 0 ? "1.00" : score < 0 ? "-1.00" : "0.00";
        EXPECT_TRUE(matchesWhole(searches[0], "search [A-H][1-8]\\S* " + sign + " 0 100%W"))
            << searches[0];
        EXPECT_TRUE(matchesWhole(searches[1],
                                 "search [A-H][1-8]\\S* " + std::to_string(score) + ".00 0 100%"))
            << searches[1] << " against kelvo-solve's " << score;
    }
}

TEST(EngineProcess, TheLogHoldsTheWholeExchangeWithTimes) {
    enterScratchFolder();
    {
        std::ofstream old("exchange.log");
        old << "an old log\n";
    }
    {
        EnginePipe engine({"--log", "exchange.log"});
        engine.send("nboard 2");
        engine.send(std::string("\x01\xffjunk"));
        engine.send("ping 1");
        ASSERT_EQ(engine.until("pong").back(), "pong 1");
        engine.send("quit");
        ASSERT_TRUE(engine.process().waitForEnd(10000));
    }
    std::ifstream in("exchange.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Replaced whole; the lines read (>) and those written (<), each in
    // their order, with the seconds since the start (the reading thread
    // logs a line as it arrives, so the two kinds interleave as they
    // happened); bytes that are not printable escaped.
    std::vector<std::string> read, written;
    for (const std::string& line : lines) {
        ASSERT_TRUE(matchesWhole(line, " *[0-9]+\\.[0-9]{6} [<>] .*")) << line;
        (line.find(" > ") != std::string::npos ? read : written)
            .push_back(line.substr(line.find(' ', 4) + 3));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"nboard 2", "\\x01\\xFFjunk", "ping 1", "quit"}));
    EXPECT_EQ(written, (std::vector<std::string>{"set myname Kelvo", "pong 1"}));
}

// The largest a process has been in memory (VmHWM), in megabytes.
double peakMegabytes(pid_t process) {
    std::ifstream in("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}

// 50 MB of commands poured into a searching engine: it keeps a bounded
// amount of them (the writer waits meanwhile, as on a full pipe), the
// search stops as a ping would stop it, and the ping after the flood is
// answered.
TEST(EngineProcess, AFloodOfInputIsHeldToABoundAndThePingAfterItAnswered) {
    // The address sanitizer keeps freed memory aside for a while (256 MB by
    // default) to catch its use: that would count as the flood's.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string asan = std::string(options != nullptr ? options : "") +
                             ":quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    EnginePipe engine;
    engine.send("nboard 2");
    engine.send(game26());
    engine.send("set depth 60");
    engine.send("ping 1");
    ASSERT_EQ(engine.until("pong").back(), "pong 1");
    const double before = peakMegabytes(engine.process().id());
    engine.send("hint 1");
    std::string line;
    ASSERT_TRUE(engine.next(line)) << line;
    // 65,536 lines a write, 15 bytes each: 50 MB in 51 writes.
    std::string lines;
    for (int i = 0; i < 65535; ++i) lines += "set contempt 0\n";
    lines += "set contempt 0";
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(engine.process().writeLine(lines, 60000)) << "the engine stopped reading";
    engine.send("ping 2");
    const std::vector<std::string> answer = engine.until("pong", 10000);
    ASSERT_EQ(answer.back(), "pong 2") << "no pong within 10 s of the flood";
    const double after = peakMegabytes(engine.process().id());
    std::printf("peak memory before the flood %.1f MB, after %.1f MB\n", before, after);
    RecordProperty("flood_peak_mb", std::to_string(after));
    // What the flood may add: the bounded queue of lines, many times over.
    EXPECT_LT(after - before, 40) << "the flood was kept in memory";
}

TEST(EngineProcess, AGuiThatDoesNotReadStallsNothing) {
    // The engine's output pipe is never read.
    ChildProcess engine;
    ASSERT_EQ(engine.start({std::string(KELVO_BIN_DIR) + "/kelvo-engine"}), "");
    // Far more pongs than the pipe holds: the engine must go on reading
    // its input all the same, and quit must end it.
    for (int i = 1; i <= 20000; ++i)
        ASSERT_TRUE(engine.writeLine("ping " + std::to_string(i), 10000))
            << "the engine stopped reading at ping " << i;
    ASSERT_TRUE(engine.writeLine("quit", 10000));
    EXPECT_TRUE(engine.waitForEnd(10000)) << "the engine did not end after quit";
    EXPECT_EQ(engine.endDescription(), "exit status 0");
}

} // namespace

} // namespace kelvo
