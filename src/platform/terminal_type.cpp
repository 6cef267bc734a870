// The terminal type looked up in the terminal database, apart from the
// rest of the terminal: <term.h> defines macros (bell, lines, columns)
// that other code must not see.
#include "platform/terminal_type.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kelvo {

bool terminalTypeUsable(const char* term, std::string& why) {
    if (term == nullptr || *term == '\0') {
        why = "TERM is not set";
        return false;
    }
    // With an error code to fill in, setupterm prints nothing itself.
    int error = 0;
    if (setupterm(term, 1, &error) != OK) {
        why = error == -1 ? std::string("no terminal database was found for TERM=") + term
                          : std::string("the terminal type TERM=") + term + " is unknown";
        return false;
    }
    const char* cursor = tigetstr("cup");
    const bool placesCursor = cursor != nullptr && cursor != reinterpret_cast<char*>(-1);
    // Only looked at: ncurses starts on the terminal afresh later.
    del_curterm(cur_term);
    if (!placesCursor) {
        why = std::string("the terminal TERM=") + term + " cannot place the cursor";
        return false;
    }
    return true;
}

} // namespace kelvo
