// What the tests share. Each function lives in its own file under
// tests/support, so a test pulls in only what it uses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/board.h"

namespace kelvo {

// Starts the headless platform (adapter 0 none, 1 CGA, 2 VGA; as a desktop
// machine whose missing graphics may come later, when asked), resets the
// state of every folder and starts the screen, as start-up would.
// (program_state.cpp)
void startHeadlessProgramState(int adapter = 0, bool mouse = true,
                               bool graphicsMayComeLater = false);

// The headless platform and the screen only, French texts current; for
// tests of the folders below the engine, which reset their own state.
// (headless_screen.cpp)
void startHeadlessScreen(int adapter = 0, bool mouse = true);

// A new empty folder, made the current directory; returns its path. It
// goes, with all it holds, when the test ends. (scratch_folder.cpp)
std::string enterScratchFolder();

// A second user for tests of shared folders and other users' files:
// "nobody" when the tests run as root, else 0 (those tests skip).
// (second_user.cpp)
uint32_t secondUser();
// Runs `work` in a child process as `user`; whether it returned true.
bool runAs(uint32_t user, const std::function<bool()>& work);

// Path of a file under ../shared/data, or "" when it is not there; tests
// that need it call GTEST_SKIP() with a message when it is "".
// (shared_data.cpp)
std::string sharedDataPath(const std::string& relative);

// The squares of a text such as "F5 D6 -- C5" ("--" a pass). (move_text.cpp)
std::vector<int> parseMoves(const std::string& text);

// A position from eight rows of eight characters, row 1 first: X black,
// O white, anything else empty; the border is set. (board_rows.cpp)
Board boardFromRows(const std::array<const char*, 8>& rows);

} // namespace kelvo
