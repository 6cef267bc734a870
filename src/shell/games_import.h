// A games file brought in from outside (the web page's import): checked
// slot by slot as the program checks a slot it loads, and stored as
// SOLK.PAR only when every slot is sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvo {

// Replaces SOLK.PAR by the bytes when they are a whole games file (500
// slots of 112 bytes) whose every slot is never written (all zero) or
// sound; otherwise the file stays as it was. Returns the sentence for the
// user: how many games were imported, or why nothing was.
std::string importGamesFile(const uint8_t* bytes, size_t count);

} // namespace kelvo
