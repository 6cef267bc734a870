// The 80 x 25 console as data. Writes keep a bit per changed row so that a
// backend repaints only what changed.
#include "platform/cell_grid.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kelvo {

namespace {
constexpr uint32_t ALL_ROWS = (1u << CellGrid::ROWS) - 1;
constexpr uint8_t ATTRIBUTE_INVERSE_CELL = 0x70;

bool inside(int column, int row) {
    return column >= 1 && column <= CellGrid::COLUMNS && row >= 1 && row <= CellGrid::ROWS;
}
} // namespace

// A fresh grid has never been shown, so every row needs painting.
CellGrid::CellGrid() : dirtyRows_(ALL_ROWS) {}

void CellGrid::put(int column, int row, uint8_t character, uint8_t attribute) {
    if (!inside(column, row)) return;
    Cell& cell = cells_[row - 1][column - 1];
    const Cell wanted{character, attribute};
    if (cell == wanted) return;
    cell = wanted;
    dirtyRows_ |= 1u << (row - 1);
}

Cell CellGrid::at(int column, int row) const {
    if (!inside(column, row)) return Cell{};
    return cells_[row - 1][column - 1];
}

void CellGrid::clear(int column1, int row1, int column2, int row2, uint8_t attribute) {
    // Corners in either order; the part outside the grid is dropped.
    const int left = std::max(1, std::min(column1, column2));
    const int right = std::min(COLUMNS, std::max(column1, column2));
    const int top = std::max(1, std::min(row1, row2));
    const int bottom = std::min(ROWS, std::max(row1, row2));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) put(column, row, ' ', attribute);
    }
}

void CellGrid::clearAll() {
    clear(1, 1, COLUMNS, ROWS, 0x07);
}

std::string CellGrid::rowText(int row) const {
    std::string text;
    if (row < 1 || row > ROWS) return text;
    int end = COLUMNS;
    // Byte 0 shows as a blank too, so it is trimmed like one.
    while (end > 0 &&
           (cells_[row - 1][end - 1].character == ' ' || cells_[row - 1][end - 1].character == 0))
        --end;
    for (int column = 0; column < end; ++column)
        appendUtf8(text, cp437ToUnicode(cells_[row - 1][column].character));
    return text;
}

std::string CellGrid::rowAttributes(int row) const {
    std::string marks;
    if (row < 1 || row > ROWS) return marks;
    for (const Cell& cell : cells_[row - 1])
        marks.push_back(cell.attribute == ATTRIBUTE_INVERSE_CELL ? '#' : '.');
    return marks;
}

uint32_t CellGrid::takeDirtyRows() {
    const uint32_t rows = dirtyRows_;
    dirtyRows_ = 0;
    return rows;
}

void CellGrid::markAllDirty() {
    dirtyRows_ = ALL_ROWS;
}

} // namespace kelvo
