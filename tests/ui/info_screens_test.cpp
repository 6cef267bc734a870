// The information screen and the identity screen.
#include <cctype>
#include <string>

#include "database/database.h"
#include "files/settings.h"
#include "library/opening_library.h"
#include "screen/messages.h"
#include "ui/info_screens.h"
#include "ui/menus.h"
#include "ui_test.h"

namespace kelvo {

namespace {

// Drives the two text screens with input queued beforehand and compares the character cells they
// leave behind. Keys and pushAction callbacks are queued in order, so a callback looks at the
// screen while the code under test is waiting for input, before the next key ends the wait. The
// sizes come from global counters and the texts from the selected language, so both are set before
// the call.
class InfoScreens : public ScreenTest {};

TEST_F(InfoScreens, EmptyLibraryAndDatabaseShowZeros) {
    type("I");
    pushAction([] {
        EXPECT_EQ(cells(45, 18, 28), "Nombre débuts :     0 lignes");
        EXPECT_EQ(cells(45, 19, 27), "Taille biblio :     0 coups");
        EXPECT_EQ(cells(45, 20, 29), "Mem_base      :     0 parties");
        EXPECT_EQ(cells(45, 23, 18), "Pressez une touche");
    });
    key(KEY_ENTER);
    configurationMenu();
    // Answering the prompt also wipes it: its 18 cells must be blank again.
    EXPECT_EQ(cells(45, 23, 18), std::string(18, ' '));
    EXPECT_TRUE(headlessQueueEmpty());
}

TEST_F(InfoScreens, SizesInEnglish) {
    selectLanguage(LANGUAGE_ENGLISH);
    // Numbers are right-aligned, so 123 stands three blanks after the colon and 4567 two.
    libraryLineCount = 123;
    libraryByteCount = 4567;
    databaseCount = 919;
    key(KEY_ESCAPE);
    showInformation();
    EXPECT_EQ(cells(45, 18, 27), "Nb openings   :   123 lines");
    EXPECT_EQ(cells(45, 19, 27), "Size opening  :  4567 moves");
    EXPECT_EQ(cells(45, 20, 27), "Mem_base      :   919 games");
}

TEST_F(InfoScreens, IdentityScreen) {
    selectLanguage(LANGUAGE_ENGLISH); // the same French text in both languages
    setBuildInformation();
    showIdentity();
    EXPECT_EQ(row(1), "Nom du programme : KELVO");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), "Concepteur : Kelvo");
    EXPECT_EQ(row(4), "Auteur(s)  : Kelvo");
    EXPECT_EQ(cells(1, 5, 24), "No version : 2,0        ");
    EXPECT_EQ(rowFrom(25, 5), "Langage : C++20");
    // "Date       : dd/mm/yyyy", then the compiler from column 25.
    const std::string date = cells(1, 6, 24);
    // The label fills offsets 0 to 12, so day, month and year begin at 13, 16 and 19, and the
    // blank at 23 keeps the date apart from column 25.
    EXPECT_EQ(date.substr(0, 13), "Date       : ");
    for (int i : {13, 14, 16, 17, 19, 20, 21, 22}) EXPECT_TRUE(std::isdigit(date[i])) << date;
    EXPECT_EQ(date[15], '/') << date;
    EXPECT_EQ(date[18], '/') << date;
    EXPECT_EQ(date[23], ' ') << date;
    const std::string compiler = rowFrom(25, 6);
    EXPECT_TRUE(compiler.starts_with("Compilateur : GCC ") ||
                compiler.starts_with("Compilateur : Clang "))
        << compiler;
    for (int r : {8, 9, 10, 11, 13, 14, 15, 17}) EXPECT_NE(row(r), "") << "row " << r;
    for (int r : {7, 12, 16, 18}) EXPECT_EQ(row(r), "") << "row " << r;
    for (int r : {10, 11}) {
        EXPECT_EQ(cells(1, r, 12), std::string(12, ' ')) << "row " << r;
        EXPECT_NE(cells(13, r, 1), " ") << "row " << r;
    }
    // A dot stands for a cell in normal video, so nothing is highlighted.
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(video(1, r, 80), std::string(80, '.'));
}

} // namespace

} // namespace kelvo
