// The two message tables: exact texts (trailing blanks, empty entries, the
// CP437 bytes of accented letters) and the named texts and letters that a
// language switch loads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "screen/message_tables.h"
#include "screen/messages.h"
#include "screen/screen.h"

namespace kelvo {

namespace {

// One expected entry, written in UTF-8 for readability; the table itself delivers CP437 bytes.
struct TextCase {
    int language;
    int id;
    const char* utf8;
};

TEST(MessageTable, SpotChecksInBothLanguages) {
    // Blanks at the ends belong to the texts: "Noir  " and "Black " are both six characters wide,
    // so one fully covers the other when printed in the same place. Entries 26 and 139 are empty
    // on purpose and keep the numbering of those behind them.
    const TextCase cases[] = {
        {LANGUAGE_FRENCH, 0, "Noir  "},
        {LANGUAGE_ENGLISH, 0, "Black "},
        {LANGUAGE_ENGLISH, 4, " No  "},
        {LANGUAGE_FRENCH, 12, "<échap>"},
        {LANGUAGE_FRENCH, 26, ""},
        {LANGUAGE_ENGLISH, 36, "-FDCWETRMLHPQBSVX"},
        {LANGUAGE_FRENCH, 47, "Où jouer"},
        {LANGUAGE_ENGLISH, 53, "eXchange Player/Kelvo"},
        {LANGUAGE_FRENCH, 57, "-BCGILMST"},
        {LANGUAGE_ENGLISH, 57, "-BCGILMST"},
        {LANGUAGE_FRENCH, 76, "Derniers coups :            "},
        {LANGUAGE_ENGLISH, 76, "Last moves     :            "},
        {LANGUAGE_ENGLISH, 77, "Your move  :      "},
        {LANGUAGE_FRENCH, 81, "Partie choisie : %c%2.2d"},
        {LANGUAGE_FRENCH, 111,
         "La liaison avec la base de parties n'est possible que si la "
         "position est issue de la position initiale de jeu."},
        {LANGUAGE_FRENCH, 114, "Scor :      "},
        {LANGUAGE_ENGLISH, 119, "Sel. :"},
        {LANGUAGE_ENGLISH, 134, "Database missing !"},
        {LANGUAGE_FRENCH, 139, ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(cp437ToUtf8(messageText(c.language, c.id)), c.utf8)
            << "language " << c.language << " entry " << c.id;
    }
}

TEST(MessageTable, AccentedLettersAreSingleCp437Bytes) {
    // The raw bytes are compared here because label widths are counted in bytes: an accented
    // letter left in UTF-8 would take two. When adding cases, mind that a \x escape swallows all
    // hex digits that follow, so a letter from a to f right behind one needs a split literal.
    EXPECT_STREQ(messageText(LANGUAGE_FRENCH, 8), "mobilit\x82");
    EXPECT_STREQ(messageText(LANGUAGE_FRENCH, 15), "\xAE-5-\xAE");
    EXPECT_STREQ(messageText(LANGUAGE_ENGLISH, 18), "\xAF-5-\xAF");
    EXPECT_STREQ(messageText(LANGUAGE_FRENCH, 47), "O\x97 jouer");
    EXPECT_STREQ(messageText(LANGUAGE_FRENCH, 51), "Sugg\x8Are un coup");
    EXPECT_STREQ(messageText(LANGUAGE_FRENCH, 97), "mise \x85 jour des Coefficients");
}

// A character that CP437 cannot hold would turn into '?' and show wrongly.
TEST(MessageTable, EveryTextSurvivesTheConversion) {
    for (int id = 0; id < MESSAGE_COUNT; ++id) {
        // A round trip: messageText delivers CP437, and turning it back must give the UTF-8 source
        // text again.
        EXPECT_EQ(cp437ToUtf8(messageText(LANGUAGE_FRENCH, id)), FRENCH_MESSAGES_UTF8[id]) << id;
        EXPECT_EQ(cp437ToUtf8(messageText(LANGUAGE_ENGLISH, id)), ENGLISH_MESSAGES_UTF8[id]) << id;
    }
}

TEST(MessageTable, OutOfRangeIdsGiveEmptyTexts) {
    EXPECT_STREQ(messageText(LANGUAGE_FRENCH, -1), "");
    // MESSAGE_COUNT is the first id behind the table; like -1 it gives an empty text and not a
    // null pointer, so callers can print the result unchecked.
    EXPECT_STREQ(messageText(LANGUAGE_ENGLISH, MESSAGE_COUNT), "");
    useMessageTable(LANGUAGE_ENGLISH);
    // msg() has its own numbering: msg(0) is "Press a key", while entry 0 of the English table is
    // "Black ".
    EXPECT_STREQ(msg(-1), "");
    EXPECT_STREQ(msg(70), "");
}

// Joins the eight answer letters in a fixed order, so that one comparison covers them all. The
// braces build the string from single characters, so letters that are zero are kept and the length
// is always eight.
std::string letters() {
    return {yesLetter,   noLetter,   clearLetter, blackLetter,
            whiteLetter, passLetter, listLetter,  backLetter};
}

TEST(MessageTable, FrenchNamedTextsAndLetters) {
    useMessageTable(LANGUAGE_FRENCH);
    // In the order of letters(): yes, no, clear, black, white, pass, list, back. N is both the no
    // letter and the black letter, so the two cannot be told apart within one prompt.
    EXPECT_EQ(letters(), "ONENBPLR");
    EXPECT_STREQ(blackName, "Noir  ");
    EXPECT_STREQ(whiteName, "Blanc ");
    EXPECT_STREQ(noLabel, " Non ");
    EXPECT_STREQ(reversedName, "Inverse");
    EXPECT_STREQ(coefficientNames[2], "pions");
    EXPECT_STREQ(playerName, "Joueur");
    EXPECT_STREQ(promptLabels[11], "<P=passe>");
    // Slots without a label hold an empty string, not a null pointer.
    EXPECT_STREQ(promptLabels[23], "");
    // In French the letters shown are the canonical ones themselves; only the English table needs
    // a different list.
    EXPECT_STREQ(commandLetters, canonicalCommandLetters);
    EXPECT_STREQ(commandMenuItems[0], "Abandon");
    EXPECT_STREQ(commandMenuItems[16], "Inverse Joueur/Kelvo");
    EXPECT_STREQ(configLetters, configurationActionLetters);
    EXPECT_STREQ(configMenuItems[3], "Graphique (O/N)");
    EXPECT_STREQ(configMenuItems[11], "");
    EXPECT_STREQ(msg(0), "Pressez une touche");
    EXPECT_STREQ(msg(69), "");
}

TEST(MessageTable, EnglishNamedTextsAndLetters) {
    useMessageTable(LANGUAGE_ENGLISH);
    // Here B doubles as the black letter and the back letter, and N means only no.
    EXPECT_EQ(letters(), "YNCBWPLB");
    EXPECT_STREQ(blackName, "Black ");
    EXPECT_STREQ(yesLabel, " Yes ");
    EXPECT_STREQ(coefficientNames[1], "mobility");
    EXPECT_STREQ(promptLabels[12], "<F1>=Functions");
    // Item 1 is listed under "F" but runs the command of canonical "A".
    EXPECT_EQ(commandLetters[1], 'F');
    EXPECT_STREQ(commandMenuItems[1], "Forward one move");
    EXPECT_EQ(canonicalCommandLetters[1], 'A');
    // The two lists are matched by position, so a letter added to one without the other would
    // shift the commands behind it.
    EXPECT_EQ(strlen(commandLetters), strlen(canonicalCommandLetters));
    EXPECT_STREQ(configLetters, "-BCGILMST");
    EXPECT_STREQ(configMenuItems[8], "Type of discs");
    EXPECT_STREQ(msg(0), "Press a key");
    EXPECT_STREQ(msg(67), "Computing...");
}

TEST(MessageTable, AnyLanguageButOneIsFrench) {
    // Values beside the two known languages, including a negative one, must not index outside the
    // tables but fall back to French.
    for (int language : {2, -1, 255}) {
        // English is loaded first, so that a switch that did nothing would leave 'Y' and fail.
        useMessageTable(LANGUAGE_ENGLISH);
        useMessageTable(language);
        EXPECT_EQ(yesLetter, 'O') << language;
        EXPECT_STREQ(msg(0), "Pressez une touche") << language;
        EXPECT_STREQ(messageText(language, 10), "Joueur") << language;
    }
}

// The screen reset puts the texts back to their start-up state, so that a
// test never inherits the language of the one before.
TEST(MessageTable, TheScreenResetUnloadsTheTexts) {
    useMessageTable(LANGUAGE_ENGLISH);
    resetScreenState();
    // After the reset msg() still answers, in French, while the named texts and letters are blank
    // until a table is loaded.
    EXPECT_STREQ(msg(0), "Pressez une touche");
    // Eight zero characters and not an empty string, because letters() keeps zeros.
    EXPECT_EQ(letters(), std::string(8, '\0'));
    EXPECT_STREQ(blackName, "");
    EXPECT_STREQ(promptLabels[11], "");
    EXPECT_STREQ(commandLetters, "");
    EXPECT_STREQ(configMenuItems[8], "");
}

TEST(MessageTable, FixedNames) {
    // Seventeen characters, index 0 to 16, matching the menu items up to commandMenuItems[16].
    // Unlike the letters shown, this list does not change with the language.
    EXPECT_STREQ(canonicalCommandLetters, "-ABCEFHLMNOPQRSVX");
    EXPECT_STREQ(languageNames[LANGUAGE_FRENCH], "Francais");
    EXPECT_STREQ(languageNames[LANGUAGE_ENGLISH], "English");
}

} // namespace

} // namespace kelvo
