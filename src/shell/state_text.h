// The game as text: the key: value lines that kelvo-script's `state` prints
// and the web page's window.kelvo.state() answers.
#pragma once

#include <string>

namespace kelvo {

// moves:, count:, side:, start:, setup:, expected:, level:, mode:,
// clock9:, language:, then board: and its 8 rows (X black, O white, .
// empty); every line ends with a newline.
std::string gameStateText();

} // namespace kelvo
