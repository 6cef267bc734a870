// The language switch: the setting and the message table go together.
#include "files/settings.h"
#include "screen/messages.h"

namespace kelvo {

void selectLanguage(int value) {
    settings.language = static_cast<int16_t>(value);
    useMessageTable(value);
}

} // namespace kelvo
