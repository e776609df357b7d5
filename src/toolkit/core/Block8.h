#pragma once
// Motion masks: one bit per analysis block of a grid laid over a frame, block 0
// being the most significant bit of byte 0, blocks numbered row by row.
// Masks never read or write outside their own bytes, whatever indexes, areas
// or other masks they are given.

#include "toolkit/core/Geometry.h"

#include <cstdint>

namespace TkCore
{

class Block8
{
public:
    Block8() = default;
    explicit Block8(int bitCount);
    // A null bytes pointer gives all blocks off.
    Block8(int bitCount, const unsigned char *bytes);
    explicit Block8(const char *hex);
    Block8(const Block8 &other);
    Block8 &operator=(const Block8 &other);
    virtual ~Block8();

    bool isNull() const { return m_bitCount == 0; }
    int bitCount() const { return m_bitCount; }
    int byteCount() const { return m_bitCount > 0 ? m_bitCount / 8 : 0; }
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    const unsigned char *data() const { return m_bits; }
    unsigned char *data() { return m_bits; }
    // -1 when the mask has no grid.
    int rowOf(int index) const;
    int columnOf(int index) const;

    static bool isValidSize(int bitCount, int byteCount);
    void resize(int bitCount);
    void clear() { resize(m_bitCount); }
    // Takes over a malloc'd array of bitCount / 8 bytes.
    void setData(int bitCount, unsigned char *bytes);
    void setHex(const char *hex);
    // The caller frees the returned array; bitCount and the grid stay.
    unsigned char *takeData();

    static bool testBit(const unsigned char *bytes, int index);
    // Indexes outside the mask read as off and are not written.
    bool testBit(int index) const;
    void setBit(int index, bool on);
    void toggleBit(int index);
    int countSetBits() const;
    bool hasAnyBit() const;

    // Both corners are clamped into the frame; an empty frame changes nothing.
    void setArea(const Size &frame, int x1, int y1, int x2, int y2, bool on);
    Rect blockRect(int index, const Size &frame) const;
    Rect areaRect(const Size &frame, int x1, int y1, int x2, int y2) const;

    void unite(const Block8 &other);
    void unite(int bitCount, const unsigned char *bytes);
    void subtract(const Block8 &other);
    void subtract(int bitCount, const unsigned char *bytes);
    // Compares only the blocks that both masks have.
    bool intersects(const Block8 &other) const;
    bool intersects(int bitCount, const unsigned char *bytes) const;

    // Upper-case hex, two digits per byte, malloc'd; null without bytes.
    char *toHex() const;
    void dump(int bitsPerLine) const;

    bool operator==(const Block8 &other) const;
    bool operator!=(const Block8 &other) const { return !(*this == other); }

    static void gridOf(int bitCount, int *columns, int *rows);
    static void divide(int a, int b, int *quotient, int *remainder);
    void updateGrid();

private:
    void replace(int bitCount, unsigned char *bytes);
    void combine(int bitCount, const unsigned char *bytes, bool unite);
    // Blocks first..last inclusive, clipped to the mask.
    void setRange(int first, int last, bool on);
    bool validIndex(int index) const { return index >= 0 && index < byteCount() * 8; }

    int32_t m_bitCount = 0;
    unsigned char *m_bits = nullptr;
    int32_t m_rows = 0;
    int32_t m_columns = 0;
};

// Lays a mask's grid onto a frame size: cell sizes that tile the frame
// exactly, and the cell under a pixel.
class Block8Frame
{
public:
    Block8Frame() = default;
    Block8Frame(const Block8Frame &) = delete;
    Block8Frame &operator=(const Block8Frame &) = delete;
    virtual ~Block8Frame();

    void setCellCacheEnabled(bool enabled) { m_keepCells = enabled; }
    void setup(const Block8 &mask, const Size &frame);
    void setBlock8(const Block8 &mask) { setup(mask, m_frameSize); }
    void setGrid(int bitCount, int rows, int columns);
    void setFrameSize(const Size &size);
    void resize(const Size &size) { setFrameSize(size); }
    bool hasBitCount(int n) const { return n == m_bitCount; }

    int bitCount() const { return m_bitCount; }
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    const Size &frameSize() const { return m_frameSize; }
    const int32_t *cells() const { return m_cells; }
    // 0 without a cell table or for an index outside it.
    int cellWidth(int index) const;
    int cellHeight(int index) const;
    // A null rectangle without a cell table or for an index outside it.
    Rect cellRect(int index) const;
    // -1 for a pixel outside the frame.
    int cellAt(int x, int y) const;

private:
    void setGridPart(int bitCount, int rows, int columns);

    int32_t m_bitCount = 0;
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    Size m_frameSize;
    float m_cellWidth = 0.0f;
    float m_cellHeight = 0.0f;
    bool m_keepCells = false;
    int32_t *m_cells = nullptr;
};

} // namespace TkCore
