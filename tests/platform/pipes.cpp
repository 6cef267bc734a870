// The platform's pipes for the protocol tools: lines read by a thread of
// their own (cut at line feeds, bounded in length, the urgent ones and the
// end of the input raising a flag), and child processes fed without
// blocking, with how they ended.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/child_process.h"
#include "platform/line_input.h"

namespace kelvo {

namespace {

class PipeTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(pipe(fds), 0); }
    void TearDown() override {
        closeWriter();
        close(fds[0]);
    }
    void put(const std::string& bytes) {
        ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWriter() {
        if (fds[1] >= 0) close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

// Waits at most two seconds for the flag to take the value.
bool flagBecomes(const std::atomic<bool>& flag, bool value) {
    for (int i = 0; i < 2000 && flag.load() != value; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag.load() == value;
}

TEST_F(PipeTest, LinesAreCutAtLineFeedsAndBounded) {
    LineInput input(fds[0], 16, nullptr);
    put("a\r\nbb\n\n" + std::string(100, 'x') + "\nlast");
    closeWriter();
    InputLine line;
    const struct {
        std::string text;
        size_t length;
        bool tooLong;
    } expected[] = {{"a", 2, false},
                    {"bb", 2, false},
                    {"", 0, false},
                    {std::string(16, 'x'), 100, true},
                    {"last", 4, false}};
    for (const auto& want : expected) {
        ASSERT_EQ(input.next(line, 2000), LineInput::Wait::LINE);
        EXPECT_EQ(line.text, want.text);
        EXPECT_EQ(line.length, want.length);
        EXPECT_EQ(line.tooLong, want.tooLong);
    }
    EXPECT_EQ(input.next(line, 2000), LineInput::Wait::END);
    EXPECT_TRUE(input.ended());
}

TEST_F(PipeTest, UrgentLinesAndTheEndRaiseTheFlag) {
    LineInput input(fds[0], 64, [](std::string_view line) { return line == "ping"; });
    InputLine line;
    EXPECT_EQ(input.next(line, 10), LineInput::Wait::TIMEOUT);
    put("hint\n");
    ASSERT_EQ(input.next(line, 2000), LineInput::Wait::LINE);
    EXPECT_FALSE(input.urgentFlag().load());
    // Raised while the ping waits, lowered once it is taken.
    put("ping\n");
    EXPECT_TRUE(flagBecomes(input.urgentFlag(), true));
    ASSERT_EQ(input.next(line, 2000), LineInput::Wait::LINE);
    EXPECT_EQ(line.text, "ping");
    EXPECT_FALSE(input.urgentFlag().load());
    // Raised for good at the end of the input.
    closeWriter();
    EXPECT_TRUE(flagBecomes(input.urgentFlag(), true));
    EXPECT_EQ(input.next(line, 2000), LineInput::Wait::END);
    EXPECT_TRUE(input.urgentFlag().load());
}

TEST(ChildProcess, TellsHowTheChildEnded) {
    const struct {
        std::vector<std::string> command;
        std::string end;
    } cases[] = {
        {{"sh", "-c", "exit 3"}, "exit status 3"},
        {{"sh", "-c", "kill -SEGV $$"}, "killed by signal 11 (Segmentation fault)"},
    };
    for (const auto& c : cases) {
        ChildProcess child;
        ASSERT_EQ(child.start(c.command), "");
        ASSERT_TRUE(child.waitForEnd(5000));
        EXPECT_EQ(child.endDescription(), c.end);
    }
    ChildProcess missing;
    EXPECT_NE(missing.start({"kelvo-no-such-program"}), "");
    EXPECT_FALSE(missing.started());
}

TEST(ChildProcess, AChildThatDoesNotReadMakesWritesFailNotHang) {
    ChildProcess child;
    ASSERT_EQ(child.start({"sleep", "30"}), "");
    // The pipe fills; then a write gives up after its time.
    const std::string line(4096, 'x');
    bool refused = false;
    for (int i = 0; i < 1000 && !refused; ++i) refused = !child.writeLine(line, 50);
    EXPECT_TRUE(refused);
    child.kill();
    EXPECT_EQ(child.endDescription(), "killed by signal 9 (Killed)");
}

} // namespace

} // namespace kelvo
