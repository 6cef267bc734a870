// Which format a file is in: by its name's extension, by a format's name,
// and by its first bytes.
#include <gtest/gtest.h>

#include "interchange/formats.h"

namespace kelvo {

// Detection has no failure value: empty text and garbage both come out as a transcript. Leading
// blanks or a game count do not hide GGF, nor does a comment line hide OBF. The WTHOR case passes
// its length explicitly, because a plain literal would end at the first zero byte.
TEST(Formats, TheContentTellsTheFormat) {
    const std::string board(64, '-');
    const struct {
        std::string beginning;
        GameFormat format;
    } cases[] = {
        {std::string("\x14\x1a\x0c\x16\x03\0\0\0", 8), GameFormat::WTHOR},
        {"(;GM[Othello]PC[NBoard]", GameFormat::GGF},
        {"\n  2 (;GM[Othello]", GameFormat::GGF},
        {"1(;GM[Othello]", GameFormat::GGF},
        {"% endgame suite\n" + board + " X;", GameFormat::OBF},
        {board + "- X;", GameFormat::OBF}, // one square too many: the OBF reader says so
        {"XOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXO-------- O", GameFormat::OBF},
        {"    a  b  c  d  e  f  g  h\n 1  -  -", GameFormat::GRID},
        {" 1  -  -  -  -  -  -  -  -\n", GameFormat::GRID},
        {"- - - 12 . * O 0\n", GameFormat::GRID},
        {"f5d6c3d3c4f4", GameFormat::TRANSCRIPT},
        {"1. F5 D6 2. C3", GameFormat::TRANSCRIPT},
        {"1 2 3 4 5 6 7 8 9 10", GameFormat::TRANSCRIPT},
        {"", GameFormat::TRANSCRIPT},
        {"garbage", GameFormat::TRANSCRIPT},
    };
    for (const auto& c : cases) EXPECT_EQ(detectFormat(c.beginning), c.format) << c.beginning;
}

// Unlike detection by content, an unknown extension or name gives nullopt. Capitals are accepted
// in both.
TEST(Formats, NamesAndExtensions) {
    EXPECT_EQ(formatOfPath("games/WTH_1977.WTB"), GameFormat::WTHOR);
    EXPECT_EQ(formatOfPath("out.ggf"), GameFormat::GGF);
    EXPECT_EQ(formatOfPath("ffo.obf"), GameFormat::OBF);
    EXPECT_EQ(formatOfPath("game.txt"), GameFormat::TRANSCRIPT);
    EXPECT_EQ(formatOfPath("game.pgn"), std::nullopt);
    // The dot belongs to the folder, so the file itself has no extension.
    EXPECT_EQ(formatOfPath("folder.ggf/game"), std::nullopt);
    // Each name formatName gives must lead back to its own format, so a changed name has to change
    // in both functions.
    for (const GameFormat format : {GameFormat::TRANSCRIPT, GameFormat::GGF, GameFormat::WTHOR,
                                    GameFormat::OBF, GameFormat::GRID})
        EXPECT_EQ(formatOfName(formatName(format)), format);
    EXPECT_EQ(formatOfName("WTHOR"), GameFormat::WTHOR);
    EXPECT_EQ(formatOfName("pgn"), std::nullopt);
}

} // namespace kelvo
