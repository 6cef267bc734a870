// Start-up's reading of the settings: the files folder decodes SOLK.CFG,
// the screen applies what it asks for.
#include "shell/settings_start.h"

#include "screen/screen.h"

namespace kelvo {

void readSettings() {
    if (loadSettings()) chooseConsole();
}

} // namespace kelvo
