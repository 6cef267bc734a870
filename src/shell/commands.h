// The sixteen commands of the function menu and the Alt hot keys.
#pragma once

namespace kelvo {

// flags 0: letter of the current language from an Alt key; otherwise the
// canonical letter. The flags are also the initial refresh flags.
void runCommand(char letter, int flags);

} // namespace kelvo
