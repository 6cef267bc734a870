// The current message table and the named texts loaded from it. The tables
// are written in UTF-8 (messages_french.cpp, messages_english.cpp) and
// converted to CP437 on first use; every pointer handed out refers to that
// one converted copy, which lives until the program ends.
#include "screen/messages.h"

#include <string>

#include "platform/cp437.h"
#include "screen/message_tables.h"

namespace kelvo {

// The named texts are empty until a table is made current, so that
// nothing printed before the language is selected can read a null pointer.
const char* blackName = "";
const char* drawName = "";
const char* whiteName = "";
const char* yesLabel = "";
const char* noLabel = "";
const char* normalName = "";
const char* reversedName = "";
const char* coefficientNames[3] = {"", "", ""};
const char* playerName = "";
char yesLetter = 0, noLetter = 0, clearLetter = 0, blackLetter = 0, whiteLetter = 0, passLetter = 0,
     listLetter = 0, backLetter = 0;
const char* promptLabels[24] = {"", "", "", "", "", "", "", "", "", "", "", "",
                                "", "", "", "", "", "", "", "", "", "", "", ""};
const char* commandLetters = "";
const char* commandMenuItems[20] = {"", "", "", "", "", "", "", "", "", "",
                                    "", "", "", "", "", "", "", "", "", ""};
const char* configLetters = "";
const char* configMenuItems[12] = {"", "", "", "", "", "", "", "", "", "", "", ""};

const char* const canonicalCommandLetters = "-ABCEFHLMNOPQRSVX";
const char* const configurationActionLetters = "-BCGILMST";
const char* const languageNames[2] = {"Francais", "English"};

namespace {

struct ConvertedTables {
    std::string texts[2][MESSAGE_COUNT];
    ConvertedTables() {
        for (int id = 0; id < MESSAGE_COUNT; ++id) {
            texts[LANGUAGE_FRENCH][id] = utf8ToCp437(FRENCH_MESSAGES_UTF8[id]);
            texts[LANGUAGE_ENGLISH][id] = utf8ToCp437(ENGLISH_MESSAGES_UTF8[id]);
        }
    }
};

const ConvertedTables& convertedTables() {
    static const ConvertedTables tables;
    return tables;
}

// French until a table is chosen, so that msg never fails.
int currentLanguage = LANGUAGE_FRENCH;

int tableOf(int language) {
    return language == LANGUAGE_ENGLISH ? LANGUAGE_ENGLISH : LANGUAGE_FRENCH;
}

} // namespace

const char* messageText(int language, int id) {
    if (id < 0 || id >= MESSAGE_COUNT) return "";
    return convertedTables().texts[tableOf(language)][id].c_str();
}

void useMessageTable(int language) {
    currentLanguage = tableOf(language);
    auto entry = [](int id) { return messageText(currentLanguage, id); };

    blackName = entry(0);
    drawName = entry(1);
    whiteName = entry(2);
    yesLabel = entry(3);
    noLabel = entry(4);
    normalName = entry(5);
    reversedName = entry(6);
    for (int i = 0; i < 3; ++i) coefficientNames[i] = entry(7 + i);
    playerName = entry(10);

    // Entry 11 holds the eight one-key answers, one per character.
    char* const letters[8] = {&yesLetter,   &noLetter,   &clearLetter, &blackLetter,
                              &whiteLetter, &passLetter, &listLetter,  &backLetter};
    const std::string& letterText = convertedTables().texts[currentLanguage][11];
    for (int i = 0; i < 8; ++i) {
        *letters[i] = i < static_cast<int>(letterText.size()) ? letterText[i] : 0;
    }

    for (int slot = 0; slot < 24; ++slot) promptLabels[slot] = entry(12 + slot);
    commandLetters = entry(36);
    for (int item = 0; item < 20; ++item) commandMenuItems[item] = entry(37 + item);
    configLetters = entry(57);
    for (int item = 0; item < 12; ++item) configMenuItems[item] = entry(58 + item);
}

void resetMessageState() {
    currentLanguage = LANGUAGE_FRENCH;
    blackName = drawName = whiteName = yesLabel = noLabel = normalName = reversedName = "";
    for (const char*& name : coefficientNames) name = "";
    playerName = "";
    yesLetter = noLetter = clearLetter = blackLetter = whiteLetter = passLetter = listLetter =
        backLetter = 0;
    for (const char*& label : promptLabels) label = "";
    commandLetters = "";
    for (const char*& item : commandMenuItems) item = "";
    configLetters = "";
    for (const char*& item : configMenuItems) item = "";
}

const char* msg(int n) {
    if (n < 0 || n >= MESSAGE_COUNT - 70) return "";
    return messageText(currentLanguage, 70 + n);
}

} // namespace kelvo
