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

// Entry id (0..139) of a table: 1 English, anything else French.
const char* messageText(int language, int id);
// Makes the table of the language current and reloads every named text.
void useMessageTable(int language);
// The text of MessageId 70 + n in the current table, n in 0..69.
const char* msg(int n);
// Back to the start-up values: French current, every named text empty and
// every letter 0, as before a language is selected (resetScreenState).
void resetMessageState();

} // namespace kelvo
