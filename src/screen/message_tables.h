// The two message tables as written in the source, in UTF-8. messages.cpp
// converts them to CP437 once and serves them from there.
#pragma once

#include "screen/messages.h"

namespace kelvo {

extern const char* const FRENCH_MESSAGES_UTF8[MESSAGE_COUNT];
extern const char* const ENGLISH_MESSAGES_UTF8[MESSAGE_COUNT];

} // namespace kelvo
