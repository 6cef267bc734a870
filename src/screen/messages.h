// The two message tables, French and English, 140 texts each, and the named
// texts loaded from entries 0..69 of the current one. Texts are CP437 bytes;
// trailing blanks belong to them.
#pragma once

namespace kelvo {

constexpr int MESSAGE_COUNT = 140;
constexpr int LANGUAGE_FRENCH = 0;
constexpr int LANGUAGE_ENGLISH = 1;

extern const char* blackName;
extern const char* drawName;
extern const char* whiteName;
extern const char* yesLabel;
extern const char* noLabel;
extern const char* normalName;
extern const char* reversedName;
extern const char* coefficientNames[3];
extern const char* playerName;
extern char yesLetter, noLetter, clearLetter, blackLetter, whiteLetter, passLetter, listLetter,
    backLetter;
extern const char* promptLabels[24];
extern const char* commandLetters;
extern const char* commandMenuItems[20];
extern const char* configLetters;
extern const char* configMenuItems[12];

// Position i names the command of function-menu item i in every language.
extern const char* const canonicalCommandLetters; // "-ABCEFHLMNOPQRSVX"
// The letters by which the configuration menu decodes its choice.
extern const char* const configurationActionLetters; // "-BCGILMST"
// The language names of the language chooser (not translated).
extern const char* const languageNames[2];

// The texts that msg() serves, entry 70 + id of each table.
enum MessageId : int {
    MSG_PRESS_A_KEY = 0,
    MSG_LEVEL = 1,                 // "Level=%d"
    MSG_TIME_LEFT = 2,             // "Time=%2dmn%2ds"
    MSG_MODE = 3,                  // "Mode=%s/%s"
    MSG_MOVE_COUNT = 4,            // "%2d moves"
    MSG_DISCS_MOVES_HEADING = 5,   // "Discs     Moves"
    MSG_LAST_MOVES = 6,            // "Last moves     :"
    MSG_YOUR_MOVE = 7,             // "Your move  :"
    MSG_EMPTY_KEY = 8,             // "< >=Empty"
    MSG_LETTER_KEY = 9,            // "<Letter>"
    MSG_SLOT_LIST_HEADING = 10,    // "No   Title"
    MSG_GAME_SELECTED = 11,        // "Game selected : %c%2.2d"
    MSG_CHOOSE_LANGUAGE = 12,      // "Choose your language"
    MSG_MINUTES = 13,              // "%2d mn"
    MSG_ANALYSING_POSITION = 14,   // "Analysing position"
    MSG_WHITE_TO_PLAY = 15,        // "White to play"
    MSG_SAVE_CONFIGURATION = 16,   // "Write configuration"
    MSG_WRITE_GAME = 17,           // "Write game"
    MSG_DISCS_ARE_SHOWN = 18,      // "Discs are displayed"
    MSG_IN_MODE = 19,              // "in mode %s"
    MSG_END_OF_GAME = 21,          // "End of game"
    MSG_READ_GAME = 25,            // "Read the game"
    MSG_DATABASE_GAMES = 26,       // "Mem_base      : %5d games"
    MSG_UPDATE_COEFFICIENTS = 27,  // "update Coefficients"
    MSG_LEVEL_9_TIME_LEFT = 28,    // "Level 9 : Time left"
    MSG_LEVEL_FOR_GAME = 29,       // "Level for game (0-9)"
    MSG_OPENING_LINES = 30,        // "Nb openings   :   %3d lines"
    MSG_DISCS_PLAYER_HEADING = 32, // "Discs   Player"
    MSG_QUIT_KELVO = 33,           // "Quit Kelvo"
    MSG_OPENING_MOVES = 34,        // "Size opening  : %5d moves"
    MSG_CONFIGURATION_TITLE = 35,  // "Kelvo - Configuration"
    MSG_TITLE = 36,                // "Title"
    MSG_WOULD_YOU_CHANGE = 37,     // "Would you like to change"
    MSG_CLEARS_THE_GAME = 38,      // "This function will clear the whole game."
    MSG_SILENT_MODE = 39,          // "Silent mode !"
    MSG_OK = 40,                   // "Ok"
    MSG_DATABASE_NEEDS_START = 41, // "The database can only be used if ..."
    MSG_TOO_FEW_SQUARES = 42,      // "Less than 20 squares left !"
    MSG_CLOCK = 43,                // "Clock :"
    MSG_SCORE = 44,                // "Scor :      "
    MSG_DEPTH = 45,                // "Depth:"
    MSG_NODES = 46,                // "Moves :"
    MSG_CALC = 47,                 // "Calc :"
    MSG_SPEED = 48,                // "Moves/s :"
    MSG_SELECTED = 49,             // "Sel. :"
    MSG_STATISTICS_HEADING = 60,   // "Move  Games   = %s %s"
    MSG_MOVE_SCORE_HEADING = 61,   // "  Mv Score"
    MSG_STATISTICS = 62,           // "Statistics"
    MSG_LAST_MOVE = 63,            // "Last move    : "
    MSG_DATABASE_MISSING = 64,     // "Database missing !"
    MSG_TOURNAMENT = 65,           // "Tournament"
    MSG_DATABASE_TITLE = 66,       // "Kelvo-Database of games"
    MSG_COMPUTING = 67,            // "Computing..."
};

// Entry id (0..139) of a table: 1 English, anything else French.
const char* messageText(int language, int id);
// Makes the table of the language current and reloads every named text.
void useMessageTable(int language);
// The text of entry 70 + id in the current table, id in 0..69 (a
// MessageId); "" outside.
const char* msg(int id);
// Back to the start-up values: French current, every named text empty and
// every letter 0, as before a language is selected (resetScreenState).
void resetMessageState();

} // namespace kelvo
