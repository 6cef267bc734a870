// The formats by name, by file extension and by content, and a reader for
// each.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "interchange/game_reader.h"
#include "interchange/wthor_file.h"

namespace kelvo {

enum class GameFormat { TRANSCRIPT, GGF, WTHOR, OBF, GRID };

// "transcript", "ggf", "wtb", "obf", "grid".
const char* formatName(GameFormat format);
// The format of a name as above ("wthor" too), in any case.
std::optional<GameFormat> formatOfName(std::string_view name);
// The format a file name's extension says: .ggf, .wtb, .obf, .txt.
std::optional<GameFormat> formatOfPath(std::string_view path);

// How many bytes of a file's beginning detectFormat looks at.
constexpr size_t DETECTION_BYTES = 4096;
// The format of a file from its first bytes: binary bytes are WTHOR; a
// text starting with "(;" (or a match count before it) GGF; a line of 64
// board squares OBF; a row of eight cells, or the column letters above
// one, a transcript grid; anything else a transcript, whose reader then
// says what it cannot read.
GameFormat detectFormat(std::string_view beginning);

// A reader of the format on `in`; WTHOR games get their names from `names`
// when it is given.
std::unique_ptr<GameReader> makeReader(GameFormat format, std::istream& in,
                                       const WthorNames* names = nullptr);

} // namespace kelvo
