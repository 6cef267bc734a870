// Start-up: the memory threshold and the start-up error on the console.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "support/test_support.h"

namespace kelvo {

namespace {

// Starts the usual headless state first, then starts the platform again with the given memory
// size, so that the later start is the one in force when the test runs.
void startWithFreeMemory(int64_t bytes) {
    startHeadlessProgramState();
    HeadlessOptions options;
    options.freeMemory = bytes;
    startHeadlessPlatform(options);
    resetScreenState();
}

TEST(StartUp, RefusesToStartBelowEightyThousandFreeBytes) {
    // The limit itself is enough: 79999 bytes give error 2, 80000 give 0.
    struct {
        int64_t freeBytes;
        int result;
    } cases[] = {{0, 2}, {79999, 2}, {80000, 0}, {64 * 1024 * 1024, 0}};
    for (const auto& c : cases) {
        startWithFreeMemory(c.freeBytes);
        EXPECT_EQ(startUp(), c.result) << c.freeBytes << " bytes free";
    }
}

TEST(StartUp, ShortMemoryPrintsTheFrenchErrorAndFails) {
    startWithFreeMemory(1000);
    // Capturing begins after the setup, so the exact comparison below covers only what runProgram
    // prints.
    testing::internal::CaptureStdout();
    int status = runProgram();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(printed, "Erreur 2 : Mémoire insuffisante !\n");
}

// Passes code 1 straight to the reporting function, with no program state started.
TEST(StartUp, SystemErrorText) {
    testing::internal::CaptureStdout();
    reportStartUpError(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erreur 1 : Erreur système !\n");
}

} // namespace

} // namespace kelvo
