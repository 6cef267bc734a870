// The text console as data: 80 x 25 cells, each a CP437 byte and an
// attribute. Every backend shows this grid; tests read it.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
    bool operator==(const Cell&) const = default;
};

class CellGrid {
  public:
    static constexpr int COLUMNS = 80;
    static constexpr int ROWS = 25;

    CellGrid();
    // 1-based; cells outside the grid are ignored on writing and read as blanks.
    void put(int column, int row, uint8_t character, uint8_t attribute);
    Cell at(int column, int row) const;
    void clear(int column1, int row1, int column2, int row2, uint8_t attribute);
    void clearAll();

    // Row as UTF-8, trailing blanks removed.
    std::string rowText(int row) const;
    // Row with '#' for an inverse cell (attribute 0x70) and '.' otherwise.
    std::string rowAttributes(int row) const;

    // Rows changed since the last call to takeDirtyRows (bit r-1 for row r).
    uint32_t takeDirtyRows();
    void markAllDirty();

  private:
    Cell cells_[ROWS][COLUMNS];
    uint32_t dirtyRows_ = 0;
};

} // namespace kelvo
