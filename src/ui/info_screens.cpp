// The information screen with the sizes of the opening library and of the
// games database, and the identity screen shown at start-up and on F10.
#include "ui/info_screens.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "database/database.h"
#include "library/opening_library.h"
#include "platform/cp437.h"
#include "screen/messages.h"
#include "screen/panel.h"
#include "screen/screen.h"
#include "ui/dialogs.h"

namespace kelvo {

namespace {

// Both texts stay empty until setBuildInformation fills them; showIdentity reads the first byte of
// the date to tell whether that has happened.
char buildDate[24] = "";
char compilerName[48] = "";

// The authors' name is kept encoded and decoded just before it is shown.
constexpr uint8_t NAME_KEY = 0x5A;
constexpr uint8_t ENCODED_NAME[] = {'K' ^ NAME_KEY, 'e' ^ NAME_KEY, 'l' ^ NAME_KEY, 'v' ^ NAME_KEY,
                                    'o' ^ NAME_KEY};

// XOR with the key that encoded a byte restores it. Copying stops one byte short of size to leave
// room for the terminator, so a longer name is cut; size must be at least 1.
void decodeName(char* out, size_t size) {
    size_t i = 0;
    for (; i < sizeof ENCODED_NAME && i + 1 < size; ++i) {
        out[i] = static_cast<char>(ENCODED_NAME[i] ^ NAME_KEY);
    }
    out[i] = 0;
}

// The fixed French rows below the version and the date.
struct IdentityLine {
    int column, row;
    const char* text;
};

constexpr IdentityLine IDENTITY_LINES[] = {
    {1, 8, "Avec nos remerciements à la Fédération Française d'Othello, dont la"},
    {1, 9, "base WTHOR a fourni les parties de tournoi. Pour nous écrire :"},
    {13, 10, "Projet Kelvo, à l'attention des auteurs"},
    {13, 11, "dépôt des sources, fichier README.md"},
    {1, 13, "Kelvo cherche ses coups par alpha-bêta avec un temps fixé par le niveau."},
    {1, 14, "Il bat sans peine un joueur débutant, mais reste loin des meilleurs"},
    {1, 15, "programmes actuels ; en fin de partie, si le temps le permet, il joue juste."},
    {1, 17, "Programme distribué avec ses sources ; copie et diffusion libres."},
};

// The literals hold accented letters as UTF-8, while the screen takes one CP437 byte per cell.
std::string cp437(const char* utf8) {
    return utf8ToCp437(utf8);
}

// The newest standard is tested first, because a C++23 build also passes the C++20 test.
const char* languageField() {
#if __cplusplus >= 202302L
    return "Langage : C++23";
#elif __cplusplus >= 202002L
    return "Langage : C++20";
#else
    return "Langage : C++";
#endif
}

} // namespace

void setBuildInformation() {
    // __DATE__ is "Mmm dd yyyy"; the screen shows it the French way.
    static const char MONTHS[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* date = __DATE__;
    int month = 0;
    // Month m starts at offset 3 * m: "Mar" matches at offset 6, so m = 2 gives month 3.
    for (int m = 0; m < 12; ++m) {
        if (std::strncmp(date, MONTHS + 3 * m, 3) == 0) month = m + 1;
    }
    // Days below 10 are padded with a space, which counts as a zero tens digit: " 7" gives 0 * 10
    // + 7 = 7, printed as 07.
    const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
    std::snprintf(buildDate, sizeof buildDate, "%02d/%02d/%.4s", day, month, date + 7);
#if defined(__clang__)
    // Clang also defines __GNUC__, so it has to be tested before GCC.
    std::snprintf(compilerName, sizeof compilerName, "Compilateur : Clang %d.%d.%d",
                  __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    std::snprintf(compilerName, sizeof compilerName, "Compilateur : GCC %s", __VERSION__);
#else
    std::snprintf(compilerName, sizeof compilerName, "Compilateur : C++");
#endif
}

void showInformation() {
    drawPanelBox(17, 24);
    printfAt(45, 18, msg(MSG_OPENING_LINES), libraryLineCount);
    printfAt(45, 19, msg(MSG_OPENING_MOVES), libraryByteCount);
    printfAt(45, 20, msg(MSG_DATABASE_GAMES), databaseCount);
    pressAKey();
}

// Draws over whatever is on the screen, without clearing it or waiting for a key.
void showIdentity() {
    if (buildDate[0] == 0) setBuildInformation();
    char name[8];
    decodeName(name, sizeof name);

    setNormalVideo(1);
    printAt(1, 1, "Nom du programme : KELVO");
    printfAt(1, 3, "Concepteur : %s", name);
    printfAt(1, 4, "Auteur(s)  : %s", name);
    printAt(1, 5, "No version : 2,0");
    printAt(25, 5, languageField());
    printfAt(1, 6, "Date       : %s", buildDate);
    // The date text takes columns 1 to 23, so column 25 leaves a blank cell between them.
    printAt(25, 6, compilerName);
    for (const IdentityLine& line : IDENTITY_LINES) {
        // The converted string is a temporary that lives until printAt returns, so its pointer
        // must not be kept.
        printAt(line.column, line.row, cp437(line.text).c_str());
    }
}

} // namespace kelvo
