// A part file: what one part of a sharded run made, kept for the merge.
// Text, line by line:
//
//   kelvo-part 1                      the format and its version
//   kind review-summary               which rows (part_kinds.h)
//   run 3f9a0c61d2e4b857              the run (run_id.h): tool, options, input
//   command kelvo-review --summary games.wtb    what made it, for messages
//   part 2/4                          this part of how many
//   items 200                         items of the whole input
//   item 17 112 V...                  an item: its index in the input (from 0),
//   <112 bytes of rows>               the bytes of its rows, values for the
//                                     merge (no blanks in them); after the
//                                     bytes a line feed
//   end 50                            the number of items of this part
//
// Items come in increasing index. The reader refuses anything else, with
// the line where it went wrong.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/shard.h"

namespace kelvo {

struct PartItem {
    size_t index = 0;
    std::string text; // the rows, as the one-machine run prints them
    std::vector<std::string> values;
};

struct PartFile {
    std::string kind;
    std::string run;
    std::string command;
    Shard shard;
    size_t items = 0;
    std::vector<PartItem> entries;
};

std::string partFileText(const PartFile& part);
// "" or "NAME:LINE: what is wrong" (NAME names the text, a file's path).
std::string readPartFile(std::string_view text, const std::string& name, PartFile& part);

// The command that made a part, as one line: the tool's name and its
// arguments less the options `dropped` and their values (the part's own,
// and those that change nothing of the output, such as the number of
// workers), control characters shown as '?'.
std::string partCommand(const std::string& tool, int argc, char** argv,
                        const std::vector<std::string>& dropped);

} // namespace kelvo
