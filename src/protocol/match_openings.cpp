// Reading a match's openings through the interchange's readers.
#include "protocol/match_openings.h"

#include <fstream>
#include <sstream>

#include "interchange/formats.h"
#include "interchange/transcript.h"
#include "protocol/shipped_files.h"

namespace kelvo {

namespace {

// Stops at the first opening it can't use; those read before it stay in out, so the caller must
// look at the returned text first.
std::string readAll(GameReader& reader, const std::string& name, std::vector<PortableGame>& out) {
    PortableGame game;
    while (reader.next(game)) {
        if (isOver(finalPosition(game))) return name + ": an opening ends the game";
        out.push_back(game);
    }
    // next() returns false at a failure as well as at the end, so the two are told apart after the
    // loop.
    if (reader.failed()) return name + ":" + reader.error().where() + ": " + reader.error().what;
    // runMatch picks openings modulo their number, so an empty list must not pass as success.
    if (out.empty()) return name + ": no openings in it";
    return "";
}

} // namespace

std::string readOpenings(const std::string& path, std::vector<PortableGame>& openings) {
    openings.clear();
    if (path.empty()) {
        std::istringstream in{std::string(SHIPPED_OPENINGS)};
        TranscriptReader reader(in);
        return readAll(reader, "the shipped openings", openings);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot be read";
    std::string beginning(DETECTION_BYTES, '\0');
    in.read(beginning.data(), static_cast<std::streamsize>(beginning.size()));
    beginning.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the detection length leaves the stream in a failed state, in which seekg
    // would do nothing. Clearing it first lets the reader start again from the first byte.
    in.clear();
    in.seekg(0);
    const std::unique_ptr<GameReader> reader = makeReader(detectFormat(beginning), in);
    return readAll(*reader, path, openings);
}

} // namespace kelvo
