// Writing and reading part files.
#include "batch/part_file.h"

#include <algorithm>
#include <cstdlib>

namespace kelvo {

namespace {

// Turns a PartFile into text and back. The writer puts a fixed heading first, then the items, each
// with its byte length, then a count of them; the reader takes the same order through Lines, which
// holds the place in the text and the line number that messages give. Because rows are taken by
// length and not by line, they may hold line feeds or text that looks like an item or end line.
// The reader fills its result as it goes, so after a problem the result is partly filled. A change
// to the layout has to be made on both sides.
const char* const MAGIC = "kelvo-part 1";
// Far more than any input holds; an item count beyond it is damage.
constexpr size_t MOST_ITEMS = 100000000;
// Limits the fields after an item's index and length. Only the reader checks it, so rows that need
// more values need this raised.
constexpr size_t MOST_VALUES = 16;

// Reads the text line by line, counting lines, and takes an item's bytes.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}
    // False at the end, or at a last line without its line feed (a cut
    // file); the line number is then that of the line missing.
    bool next(std::string_view& line) {
        ++number_;
        const size_t end = at_ < text_.size() ? text_.find('\n', at_) : std::string_view::npos;
        if (end == std::string_view::npos) return false;
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    // `count` bytes and the line feed after them.
    bool bytes(size_t count, std::string& out) {
        // The first test keeps the index in the second within the text. Nothing moves on failure,
        // so the message then names the item's own line.
        if (text_.size() - at_ < count + 1 || text_[at_ + count] != '\n') return false;
        out.assign(text_.substr(at_, count));
        // Line feeds inside the rows count as lines too, so later messages give the line an editor
        // shows: rows "a\nb" with their closing line feed add 2.
        for (size_t i = at_; i < at_ + count; ++i)
            if (text_[i] == '\n') ++number_;
        at_ += count + 1;
        ++number_;
        return true;
    }
    size_t number() const { return number_; }
    bool atEnd() const { return at_ == text_.size(); }

  private:
    std::string_view text_;
    size_t at_ = 0;
    size_t number_ = 0;
};

// Splits at every single blank, so a doubled or trailing one gives an empty field that the reader
// can refuse: "a  b" gives "a", "" and "b". An empty line gives one empty field, so fields[0] is
// there for any line.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at <= line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Digits only, since strtoull alone would also take leading blanks and signs; twelve of them
// cannot overflow 64 bits. `value` is left as it was on failure.
bool count(std::string_view text, size_t& value) {
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    value = std::strtoull(std::string(text).c_str(), nullptr, 10);
    return true;
}

// "KEY VALUE" with a value of at least one character and no line feed.
bool keyed(std::string_view line, std::string_view key, std::string& value) {
    // The length test comes first, so that the character after the key exists and at least one
    // more follows it.
    if (line.size() <= key.size() + 1 || line.substr(0, key.size()) != key ||
        line[key.size()] != ' ')
        return false;
    value.assign(line.substr(key.size() + 1));
    return true;
}

} // namespace

// Checks nothing itself: for readPartFile to take the text back, entries must be in increasing
// index, values not empty, and kind, run and command not empty and without line feeds.
std::string partFileText(const PartFile& part) {
    std::string text = std::string(MAGIC) + "\nkind " + part.kind + "\nrun " + part.run +
                       "\ncommand " + part.command + "\npart " + std::to_string(part.shard.part) +
                       "/" + std::to_string(part.shard.parts) + "\nitems " +
                       std::to_string(part.items) + "\n";
    for (const PartItem& item : part.entries) {
        text += "item " + std::to_string(item.index) + " " + std::to_string(item.text.size());
        for (const std::string& value : item.values) text += " " + value;
        text += "\n" + item.text + "\n";
    }
    return text + "end " + std::to_string(part.entries.size()) + "\n";
}

std::string readPartFile(std::string_view text, const std::string& name, PartFile& part) {
    part = PartFile{};
    Lines lines(text);
    std::string_view line;
    const auto where = [&](const std::string& what) {
        return name + ":" + std::to_string(lines.number()) + ": " + what;
    };
    // Step 1. The heading.
    if (!lines.next(line) || line != MAGIC) return name + ":1: not a Kelvo part file";
    std::string value;
    if (!lines.next(line) || !keyed(line, "kind", value)) return where("no kind");
    part.kind = value;
    if (!lines.next(line) || !keyed(line, "run", value) || value.size() != 16 ||
        value.find_first_not_of("0123456789abcdef") != std::string::npos)
        return where("no run");
    part.run = value;
    if (!lines.next(line) || !keyed(line, "command", value)) return where("no command");
    part.command = value;
    if (!lines.next(line) || !keyed(line, "part", value)) return where("no part");
    const std::optional<Shard> shard = shardOfText(value);
    if (!shard) return where("no part K/N");
    part.shard = *shard;
    if (!lines.next(line) || !keyed(line, "items", value) || !count(value, part.items) ||
        part.items > MOST_ITEMS)
        return where("no item count");
    // Step 2. The items, in increasing index, and the end.
    for (;;) {
        if (!lines.next(line)) return where("the file ends before its end line");
        const std::vector<std::string_view> fields = words(line);
        size_t number = 0;
        // An end line has exactly two fields and an item at least three, so an "end" with any
        // other number of fields is refused below as not an item.
        if (fields.size() == 2 && fields[0] == "end") {
            if (!count(fields[1], number) || number != part.entries.size())
                return where("the end line counts " + std::string(fields[1]) + " items, not " +
                             std::to_string(part.entries.size()));
            break;
        }
        PartItem item;
        size_t length = 0;
        if (fields.size() < 3 || fields[0] != "item" || !count(fields[1], item.index) ||
            !count(fields[2], length))
            return where("not an item");
        // mergeParts indexes its vectors with this number, so it must be below the item count.
        if (item.index >= part.items)
            return where("item " + std::to_string(item.index) + " is past the " +
                         std::to_string(part.items) + " items");
        // Equal counts as out of order, so a part cannot hold an item twice: 17 after 17 is
        // refused.
        if (!part.entries.empty() && item.index <= part.entries.back().index)
            return where("item " + std::to_string(item.index) + " out of order");
        if (fields.size() - 3 > MOST_VALUES) return where("too many values");
        for (size_t i = 3; i < fields.size(); ++i) {
            if (fields[i].empty()) return where("an empty value");
            item.values.emplace_back(fields[i]);
        }
        if (!lines.bytes(length, item.text)) return where("the item's rows are cut");
        part.entries.push_back(std::move(item));
    }
    // The last line read is the end line, so whatever follows starts one line later.
    if (!lines.atEnd())
        return name + ":" + std::to_string(lines.number() + 1) + ": more after the end line";
    return "";
}

std::string partCommand(const std::string& tool, int argc, char** argv,
                        const std::vector<std::string>& dropped) {
    std::string text = tool;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") optionsEnded = true;
        // An option is dropped only when the whole argument matches, and the argument after it
        // goes too: with "--part" dropped, "--part 2/4 games.wtb" leaves "games.wtb". From "--" on
        // everything is kept, as an operand may look like an option.
        if (!optionsEnded && std::find(dropped.begin(), dropped.end(), argument) != dropped.end()) {
            ++i;
            continue;
        }
        text += ' ';
        // A line feed in an argument would break the heading's one line per key. The cast keeps
        // bytes from 0x80 up, as in UTF-8 names, from counting as negative where char is signed
        // and turning into '?'.
        for (const char c : argument)
            text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    return text;
}

} // namespace kelvo
