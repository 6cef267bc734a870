// What the tests share. Each function lives in its own file under
// tests/support, so a test pulls in only what it uses.
#pragma once

#include <string>

// Starts the headless platform (adapter 0 none, 1 CGA, 2 VGA), resets the
// state of every folder and starts the screen, as start-up would.
// (program_state.cpp)
void startHeadlessProgramState(int adapter = 0, bool mouse = true);

// A new empty folder, made the current directory; returns its path.
// (scratch_folder.cpp)
std::string enterScratchFolder();

// Path of a file under ../shared/data, or "" when it is not there; tests
// that need it call GTEST_SKIP() with a message when it is "".
// (shared_data.cpp)
std::string sharedDataPath(const std::string& relative);
