// FNV-1a over length-prefixed texts.
#include "batch/run_id.h"

#include <cstdio>

namespace kelvo {

// Folds texts and numbers into a running 64-bit hash. Numbers become text first and take the same
// path as texts: length, colon, bytes, so "ab" goes in as "2:ab". The state carries over between
// calls, so values must be added in the same order to give the same id.
void RunId::bytes(const void* data, size_t count) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < count; ++i) {
        hash_ ^= byte[i];
        hash_ *= 1099511628211ull;
    }
}

RunId& RunId::add(std::string_view text) {
    const std::string length = std::to_string(text.size()) + ":";
    bytes(length.data(), length.size());
    bytes(text.data(), text.size());
    return *this;
}

RunId& RunId::add(double number) {
    char text[40];
    // The %a form is exact, so doubles that differ only in the last bit still give different
    // texts.
    std::snprintf(text, sizeof text, "%a", number);
    return add(std::string_view(text));
}

RunId& RunId::add(long long number) {
    return add(std::string_view(std::to_string(number)));
}

void addGame(RunId& id, const PortableGame& game) {
    id.add(std::string_view(reinterpret_cast<const char*>(game.start.data()), game.start.size()));
    id.add(static_cast<long long>(game.startSide));
    id.add(std::string_view(reinterpret_cast<const char*>(game.plies.data()), game.plies.size()));
    id.add(game.black).add(game.white).add(game.title);
    // A game without a result still adds a field, with 1000 as its mark.
    id.add(game.result ? static_cast<long long>(*game.result) : 1000LL);
}

std::string RunId::text() const {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

} // namespace kelvo
