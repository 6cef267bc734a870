// The English message table: 140 texts, entry i saying what entry i of the
// other language says. Trailing blanks are part of the texts (they pad a
// label to the width of the one it overwrites); empty entries are unused.
#include "screen/message_tables.h"

namespace kelvo {

// Supplies the English texts purely by position: useMessageTable loads entries 0 to 69 into the
// named texts and msg(n) reads entry 70 + n, so msg(67) gives entry 137, "Computing...". Inserting
// or dropping an entry shifts every later text, and a lost comma does the same by joining two
// literals, leaving a null pointer at the end. Entry 11 is split by position, so its two B's
// differ: the fourth is blackLetter, the eighth backLetter. Entry 36 runs parallel to
// canonicalCommandLetters and to the menu items from entry 37: F at position 1 pairs with
// canonical A and entry 38, "Forward one move".
const char* const ENGLISH_MESSAGES_UTF8[MESSAGE_COUNT] = {
    "Black ",                                                                           // 0
    "Draw  ",                                                                           // 1
    "White ",                                                                           // 2
    " Yes ",                                                                            // 3
    " No  ",                                                                            // 4
    "Normal",                                                                           // 5
    "Reversed",                                                                         // 6
    "position",                                                                         // 7
    "mobility",                                                                         // 8
    "discs",                                                                            // 9
    "Player",                                                                           // 10
    "YNCBWPLB",                                                                         // 11
    "<escape>",                                                                         // 12
    "<enter>",                                                                          // 13
    "Begin",                                                                            // 14
    "«-5-«",                                                                            // 15
    "«-1-«",                                                                            // 16
    "»-1-»",                                                                            // 17
    "»-5-»",                                                                            // 18
    "<End>",                                                                            // 19
    "<--",                                                                              // 20
    "-->",                                                                              // 21
    "<C=clear board>",                                                                  // 22
    "<P=pass>",                                                                         // 23
    "<F1>=Functions",                                                                   // 24
    "<B=back>",                                                                         // 25
    "",                                                                                 // 26
    "<L=list>",                                                                         // 27
    "«-PgDn-«",                                                                         // 28
    "»-PgUp-»",                                                                         // 29
    "",                                                                                 // 30
    "",                                                                                 // 31
    "",                                                                                 // 32
    "",                                                                                 // 33
    "",                                                                                 // 34
    "",                                                                                 // 35
    "-FDCWETRMLHPQBSVX",                                                                // 36
    "Escape",                                                                           // 37
    "Forward one move",                                                                 // 38
    "Database (Statistics)",                                                            // 39
    "Configuration (MENU)",                                                             // 40
    "Write game to disk",                                                               // 41
    "End of game",                                                                      // 42
    "Transcript",                                                                       // 43
    "Read game from disk",                                                              // 44
    "change Mode",                                                                      // 45
    "change Level",                                                                     // 46
    "Help (where to play)",                                                             // 47
    "enter Position",                                                                   // 48
    "Quit Kelvo",                                                                       // 49
    "Back one move",                                                                    // 50
    "Suggestion",                                                                       // 51
    "eValuate position",                                                                // 52
    "eXchange Player/Kelvo",                                                            // 53
    "",                                                                                 // 54
    "",                                                                                 // 55
    "",                                                                                 // 56
    "-BCGILMST",                                                                        // 57
    "Escape",                                                                           // 58
    "Beep on/off",                                                                      // 59
    "Coefficients",                                                                     // 60
    "Graphics on/off",                                                                  // 61
    "system Informations",                                                              // 62
    "change Language",                                                                  // 63
    "silent Mode on/off",                                                               // 64
    "Save configuration",                                                               // 65
    "Type of discs",                                                                    // 66
    "",                                                                                 // 67
    "",                                                                                 // 68
    "",                                                                                 // 69
    "Press a key",                                                                      // 70
    "Level=%d",                                                                         // 71
    "Time=%2dmn%2ds",                                                                   // 72
    "Mode=%s/%s",                                                                       // 73
    "%2d moves",                                                                        // 74
    "Discs     Moves",                                                                  // 75
    "Last moves     :            ",                                                     // 76
    "Your move  :      ",                                                               // 77
    "< >=Empty",                                                                        // 78
    "<Letter>",                                                                         // 79
    "No   Title",                                                                       // 80
    "Game selected : %c%2.2d",                                                          // 81
    "Choose your language",                                                             // 82
    "%2d mn",                                                                           // 83
    "Analysing position",                                                               // 84
    "White to play",                                                                    // 85
    "Write configuration",                                                              // 86
    "Write game",                                                                       // 87
    "Discs are displayed",                                                              // 88
    "in mode %s",                                                                       // 89
    "",                                                                                 // 90
    "End of game",                                                                      // 91
    "",                                                                                 // 92
    "",                                                                                 // 93
    "",                                                                                 // 94
    "Read the game",                                                                    // 95
    "Mem_base      : %5d games",                                                        // 96
    "update Coefficients",                                                              // 97
    "Level 9 : Time left",                                                              // 98
    "Level for game (0-9)",                                                             // 99
    "Nb openings   :   %3d lines",                                                      // 100
    "",                                                                                 // 101
    "Discs   Player",                                                                   // 102
    "Quit Kelvo",                                                                       // 103
    "Size opening  : %5d moves",                                                        // 104
    "Kelvo - Configuration",                                                            // 105
    "Title",                                                                            // 106
    "Would you like to change",                                                         // 107
    "This function will clear the whole game.",                                         // 108
    "Silent mode !",                                                                    // 109
    "Ok",                                                                               // 110
    "The database can only be used if the position arises from the starting position.", // 111
    "Less than 20 squares left !",                                                      // 112
    "Clock :",                                                                          // 113
    "Scor :      ",                                                                     // 114
    "Depth:",                                                                           // 115
    "Moves :",                                                                          // 116
    "Calc :",                                                                           // 117
    "Moves/s :",                                                                        // 118
    "Sel. :",                                                                           // 119
    "",                                                                                 // 120
    "",                                                                                 // 121
    "",                                                                                 // 122
    "",                                                                                 // 123
    "",                                                                                 // 124
    "",                                                                                 // 125
    "",                                                                                 // 126
    "",                                                                                 // 127
    "",                                                                                 // 128
    "",                                                                                 // 129
    "Move  Games   = %s %s",                                                            // 130
    "  Mv Score",                                                                       // 131
    "Statistics",                                                                       // 132
    "Last move    : ",                                                                  // 133
    "Database missing !",                                                               // 134
    "Tournament",                                                                       // 135
    "Kelvo-Database of games",                                                          // 136
    "Computing...",                                                                     // 137
    "",                                                                                 // 138
    "",                                                                                 // 139
};

} // namespace kelvo
