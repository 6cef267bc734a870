// The sixteen commands of the function menu and the Alt hot keys.
#pragma once

namespace kelvo {

// The flags of a command typed as an Alt letter: nothing to refresh yet.
constexpr int FROM_ALT_KEY = 0;

// flags FROM_ALT_KEY: letter of the current language from an Alt key;
// otherwise the canonical letter. The flags are also the initial refresh
// flags.
void runCommand(char letter, int flags);

} // namespace kelvo
