// The console as data: cells, the text and attribute views, dirty rows.
#include <gtest/gtest.h>

#include "platform/cell_grid.h"
#include "platform/platform.h"

namespace kelvo {

namespace {

TEST(CellGrid, RowTextIsUtf8WithoutTrailingBlanks) {
    CellGrid grid;
    const std::string text = "\xDA\xC4\xC4 R\x82sultat \xAE \xB0\xDB";
    // Columns and rows count from 1, so starting at column 3 leaves two blanks in front, which the
    // row text must keep. The cast keeps bytes above 0x7F from turning negative.
    for (size_t i = 0; i < text.size(); ++i)
        grid.put(3 + static_cast<int>(i), 2, static_cast<uint8_t>(text[i]), 0x07);
    grid.put(40, 2, 0, 0x07); // a zero byte shows as a blank
    EXPECT_EQ(grid.rowText(2), "  ┌── Résultat « ░█");
    // Row 1 is blank and is trimmed to nothing; rows 0 and 26 lie outside the grid and give the
    // same empty text.
    EXPECT_EQ(grid.rowText(1), "");
    EXPECT_EQ(grid.rowText(0), "");
    EXPECT_EQ(grid.rowText(26), "");
}

TEST(CellGrid, RowAttributesMarkInverseCells) {
    CellGrid grid;
    grid.put(1, 25, 'O', ATTRIBUTE_INVERSE);
    grid.put(2, 25, 'K', ATTRIBUTE_INVERSE);
    grid.put(80, 25, ' ', ATTRIBUTE_INVERSE); // an inverse blank still shows
    grid.put(3, 25, 'x', 0x0F);               // any other attribute is normal
    const std::string marks = grid.rowAttributes(25);
    ASSERT_EQ(marks.size(), 80u);
    // The marks cover all 80 columns, untrimmed: two inverse cells, 77 normal ones for columns 3
    // to 79, then column 80.
    EXPECT_EQ(marks, "##" + std::string(77, '.') + "#");
}

TEST(CellGrid, OutsideCellsAreIgnoredAndReadAsBlanks) {
    CellGrid grid;
    const int outside[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-5, -5}};
    // A new grid has every row dirty. Taking those marks first lets the last check see only what
    // the puts outside did.
    grid.takeDirtyRows();
    for (const auto& cell : outside) {
        grid.put(cell[0], cell[1], 'X', 0x70);
        EXPECT_EQ(grid.at(cell[0], cell[1]), Cell{});
    }
    EXPECT_EQ(grid.takeDirtyRows(), 0u);
}

TEST(CellGrid, ClearBlanksTheRectangleInEitherCornerOrder) {
    CellGrid grid;
    // Every cell starts different from a blank, so a clear that goes one cell too far or stops one
    // short shows up.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) grid.put(column, row, 'x', 0x70);
    // Both corners belong to the rectangle: columns 75 to 78 and rows 2 to 4.
    grid.clear(78, 4, 75, 2, 0x07);
    grid.clear(79, 24, 90, 30, 0x07); // clipped to the grid
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const bool blank = (column >= 75 && column <= 78 && row >= 2 && row <= 4) ||
                               (column >= 79 && row >= 24);
            const Cell expected = blank ? Cell{' ', 0x07} : Cell{'x', 0x70};
            EXPECT_EQ(grid.at(column, row), expected) << column << "," << row;
        }
    }
}

// Taking the dirty rows also resets them, so each check covers only the changes since the one
// before. Row r is bit r - 1: rows 3 and 25 give bits 2 and 24, and all 25 rows give (1 << 25) -
// 1.
TEST(CellGrid, DirtyRowsOnlyForRealChanges) {
    CellGrid grid;
    EXPECT_EQ(grid.takeDirtyRows(), (1u << 25) - 1) << "a new grid was never shown";
    EXPECT_EQ(grid.takeDirtyRows(), 0u);
    grid.put(5, 3, 'a', 0x07);
    grid.put(80, 25, 'b', 0x07);
    grid.put(1, 10, ' ', 0x07); // unchanged: a blank already
    EXPECT_EQ(grid.takeDirtyRows(), (1u << 2) | (1u << 24));
    grid.put(5, 3, 'a', 0x70); // the attribute alone changes the row
    EXPECT_EQ(grid.takeDirtyRows(), 1u << 2);
    grid.clear(1, 7, 80, 8, 0x07); // blanks over blanks
    EXPECT_EQ(grid.takeDirtyRows(), 0u);
    grid.markAllDirty();
    EXPECT_EQ(grid.takeDirtyRows(), (1u << 25) - 1);
}

} // namespace

} // namespace kelvo
