#include "toolkit/core/Block8.h"

#include "toolkit/core/BytesTool.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace TkCore
{

using GeometryMath::toIntRound;
using GeometryMath::toIntTrunc;

namespace
{

unsigned char *allocZeroed(int bitCount)
{
    if (bitCount < 8)
        return nullptr;
    return static_cast<unsigned char *>(std::calloc(size_t(bitCount / 8), 1));
}

uint64_t loadWord(const unsigned char *p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

} // namespace

Block8::Block8(int bitCount) : m_bitCount(bitCount), m_bits(allocZeroed(bitCount))
{
    updateGrid();
}

Block8::Block8(int bitCount, const unsigned char *bytes) : m_bitCount(bitCount), m_bits(allocZeroed(bitCount))
{
    if (m_bits && bytes)
        std::memcpy(m_bits, bytes, size_t(byteCount()));
    updateGrid();
}

Block8::Block8(const char *hex)
{
    setHex(hex);
}

Block8::Block8(const Block8 &other)
    : m_bitCount(other.m_bitCount), m_bits(nullptr), m_rows(other.m_rows), m_columns(other.m_columns)
{
    if (other.m_bits && byteCount() > 0) {
        m_bits = static_cast<unsigned char *>(std::malloc(size_t(byteCount())));
        std::memcpy(m_bits, other.m_bits, size_t(byteCount()));
    }
}

Block8 &Block8::operator=(const Block8 &other)
{
    if (this == &other)
        return *this;
    unsigned char *copy = nullptr;
    if (other.m_bits && other.byteCount() > 0) {
        copy = static_cast<unsigned char *>(std::malloc(size_t(other.byteCount())));
        std::memcpy(copy, other.m_bits, size_t(other.byteCount()));
    }
    std::free(m_bits);
    m_bits = copy;
    m_bitCount = other.m_bitCount;
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    return *this;
}

Block8::~Block8()
{
    std::free(m_bits);
}

int Block8::rowOf(int index) const
{
    return m_columns > 0 ? index / m_columns : -1;
}

int Block8::columnOf(int index) const
{
    return m_columns > 0 ? index % m_columns : -1;
}

bool Block8::isValidSize(int bitCount, int byteCount)
{
    return bitCount % 8 == 0 && bitCount / 8 == byteCount;
}

void Block8::replace(int bitCount, unsigned char *bytes)
{
    std::free(m_bits);
    m_bits = bytes;
    m_bitCount = bitCount;
    updateGrid();
}

void Block8::resize(int bitCount)
{
    replace(bitCount, allocZeroed(bitCount));
}

void Block8::setData(int bitCount, unsigned char *bytes)
{
    replace(bitCount, bytes);
}

void Block8::setHex(const char *hex)
{
    unsigned char *bytes = nullptr;
    uint32_t n = hex ? BytesTool::fromHex(hex, &bytes) : 0;
    if (n == 0 || n > uint32_t(INT32_MAX / 8)) {
        std::free(bytes);
        replace(0, nullptr);
        return;
    }
    replace(int(n) * 8, bytes);
}

unsigned char *Block8::takeData()
{
    unsigned char *bytes = m_bits;
    m_bits = nullptr;
    return bytes;
}

bool Block8::testBit(const unsigned char *bytes, int index)
{
    if (!bytes || index < 0)
        return false;
    return (bytes[index / 8] >> (7 - index % 8)) & 1;
}

bool Block8::testBit(int index) const
{
    return m_bits && validIndex(index) && testBit(m_bits, index);
}

void Block8::setBit(int index, bool on)
{
    if (!m_bits || !validIndex(index))
        return;
    const unsigned char mask = static_cast<unsigned char>(0x80u >> (index % 8));
    if (on)
        m_bits[index / 8] |= mask;
    else
        m_bits[index / 8] &= static_cast<unsigned char>(~mask);
}

void Block8::toggleBit(int index)
{
    if (!m_bits || !validIndex(index))
        return;
    m_bits[index / 8] ^= static_cast<unsigned char>(0x80u >> (index % 8));
}

int Block8::countSetBits() const
{
    if (!m_bits)
        return 0;
    const int n = byteCount();
    int count = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8)
        count += std::popcount(loadWord(m_bits + i));
    for (; i < n; ++i)
        count += std::popcount(static_cast<unsigned>(m_bits[i]));
    return count;
}

bool Block8::hasAnyBit() const
{
    if (!m_bits)
        return false;
    const int n = byteCount();
    for (int i = 0; i < n; ++i)
        if (m_bits[i])
            return true;
    return false;
}

void Block8::setArea(const Size &frame, int x1, int y1, int x2, int y2, bool on)
{
    if (frame.width <= 0 || frame.height <= 0 || m_rows <= 0 || m_columns <= 0 || !m_bits)
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::clamp(x1, 0, frame.width - 1);
    x2 = std::clamp(x2, 0, frame.width - 1);
    y1 = std::clamp(y1, 0, frame.height - 1);
    y2 = std::clamp(y2, 0, frame.height - 1);
    auto cell = [](int v, int size, int count) {
        return std::min(toIntTrunc(double(v) / double(size) * double(count)), count - 1);
    };
    const int c1 = cell(x1, frame.width, m_columns), c2 = cell(x2, frame.width, m_columns);
    const int r1 = cell(y1, frame.height, m_rows), r2 = cell(y2, frame.height, m_rows);
    for (int r = r1; r <= r2; ++r)
        setRange(r * m_columns + c1, r * m_columns + c2, on);
}

void Block8::setRange(int first, int last, bool on)
{
    first = std::max(first, 0);
    last = std::min(last, byteCount() * 8 - 1);
    if (!m_bits || first > last)
        return;
    auto apply = [&](int byte, unsigned mask) {
        if (on)
            m_bits[byte] |= static_cast<unsigned char>(mask);
        else
            m_bits[byte] &= static_cast<unsigned char>(~mask);
    };
    const int firstByte = first / 8, lastByte = last / 8;
    const unsigned head = 0xFFu >> (first % 8);
    const unsigned tail = (0xFF00u >> (last % 8 + 1)) & 0xFFu;
    if (firstByte == lastByte) {
        apply(firstByte, head & tail);
        return;
    }
    apply(firstByte, head);
    if (lastByte - firstByte > 1)
        std::memset(m_bits + firstByte + 1, on ? 0xFF : 0x00, size_t(lastByte - firstByte - 1));
    apply(lastByte, tail);
}

Rect Block8::blockRect(int index, const Size &frame) const
{
    if (m_rows <= 0 || m_columns <= 0)
        return Rect();
    const int row = index / m_columns;
    const int column = index % m_columns;
    const float cellHeight = float(frame.height) / float(m_rows);
    const float cellWidth = float(frame.width) / float(m_columns);
    const float top = float(row) * cellHeight;
    const float left = float(column) * cellWidth;
    Rect r;
    r.setCoords(toIntRound(left), toIntRound(top), toIntRound(double(left) + cellWidth - 1),
                toIntRound(double(top) + cellHeight - 1));
    return r;
}

Rect Block8::areaRect(const Size &frame, int x1, int y1, int x2, int y2) const
{
    if (frame.width <= 0 || frame.height <= 0 || m_rows <= 0 || m_columns <= 0)
        return Rect();
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const float w = float(frame.width), h = float(frame.height);
    const float columns = float(m_columns), rows = float(m_rows);
    const float cellWidth = w / columns, cellHeight = h / rows;
    const int c1 = GeometryMath::toIntFloor(float(x1) / w * columns);
    const int r1 = GeometryMath::toIntFloor(float(y1) / h * rows);
    const int c2 = GeometryMath::toIntCeil(float(x2) / w * columns);
    const int r2 = GeometryMath::toIntCeil(float(y2) / h * rows);
    const int64_t nc = int64_t(c2) - c1, nr = int64_t(r2) - r1;
    return Rect(toIntTrunc(float(c1) * cellWidth), toIntTrunc(float(r1) * cellHeight),
                nc == 0 ? 1 : toIntTrunc(float(nc) * cellWidth), nr == 0 ? 1 : toIntTrunc(float(nr) * cellHeight));
}

void Block8::combine(int bitCount, const unsigned char *bytes, bool unite)
{
    if (bitCount != 0 && m_bitCount == 0)
        resize(bitCount);
    if (bitCount != m_bitCount || !bytes || !m_bits)
        return;
    const int n = byteCount();
    if (unite) {
        for (int i = 0; i < n; ++i)
            m_bits[i] |= bytes[i];
    } else {
        for (int i = 0; i < n; ++i)
            m_bits[i] &= static_cast<unsigned char>(~bytes[i]);
    }
}

void Block8::unite(const Block8 &other)
{
    combine(other.m_bitCount, other.m_bits, true);
}

void Block8::unite(int bitCount, const unsigned char *bytes)
{
    combine(bitCount, bytes, true);
}

void Block8::subtract(const Block8 &other)
{
    combine(other.m_bitCount, other.m_bits, false);
}

void Block8::subtract(int bitCount, const unsigned char *bytes)
{
    combine(bitCount, bytes, false);
}

bool Block8::intersects(const Block8 &other) const
{
    return intersects(other.m_bitCount, other.m_bits);
}

bool Block8::intersects(int bitCount, const unsigned char *bytes) const
{
    if (!m_bits || !bytes || bitCount < 8)
        return false;
    const int n = std::min(byteCount(), bitCount / 8);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        if (loadWord(m_bits + i) & loadWord(bytes + i))
            return true;
    for (; i < n; ++i)
        if (m_bits[i] & bytes[i])
            return true;
    return false;
}

char *Block8::toHex() const
{
    if (!m_bits || byteCount() == 0)
        return nullptr;
    return BytesTool::toHex(m_bits, uint32_t(byteCount()));
}

void Block8::dump(int bitsPerLine) const
{
    const int n = m_bits ? byteCount() * 8 : 0;
    if (bitsPerLine <= 0)
        bitsPerLine = n > 0 ? n : 1;
    std::string line;
    for (int i = 0; i < n; ++i) {
        line += testBit(m_bits, i) ? '1' : '0';
        if (int(line.size()) == bitsPerLine) {
            logDebug("%s", line.c_str());
            line.clear();
        }
    }
    if (!line.empty())
        logDebug("%s", line.c_str());
}

bool Block8::operator==(const Block8 &other) const
{
    if (m_bitCount != other.m_bitCount || m_rows != other.m_rows || m_columns != other.m_columns)
        return false;
    if (m_bitCount <= 0)
        return true;
    if (!m_bits || !other.m_bits)
        return false;
    return std::memcmp(m_bits, other.m_bits, size_t(byteCount())) == 0;
}

void Block8::gridOf(int bitCount, int *columns, int *rows)
{
    int c = bitCount, r = 1;
    while (c % 2 == 0) {
        const int half = c / 2;
        const int doubled = r * 2;
        if (half < doubled && (half >= c || doubled >= c))
            break;
        c = half;
        r = doubled;
    }
    if (c < r)
        std::swap(c, r);
    if (columns)
        *columns = c;
    if (rows)
        *rows = r;
}

void Block8::divide(int a, int b, int *quotient, int *remainder)
{
    const bool valid = b != 0 && !(b == -1 && a == INT32_MIN);
    if (quotient)
        *quotient = valid ? a / b : 0;
    if (remainder)
        *remainder = valid ? a % b : 0;
}

void Block8::updateGrid()
{
    gridOf(m_bitCount, &m_columns, &m_rows);
}

// ---- Block8Frame

Block8Frame::~Block8Frame()
{
    delete[] m_cells;
}

void Block8Frame::setGridPart(int bitCount, int rows, int columns)
{
    if (bitCount != m_bitCount) {
        delete[] m_cells;
        m_cells = nullptr;
    }
    m_bitCount = bitCount;
    m_rows = rows;
    m_columns = columns;
    if (m_keepCells && m_bitCount > 0 && !m_cells)
        m_cells = new int32_t[size_t(m_bitCount)]();
}

void Block8Frame::setup(const Block8 &mask, const Size &frame)
{
    setGridPart(mask.bitCount(), mask.rowCount(), mask.columnCount());
    setFrameSize(frame);
}

void Block8Frame::setGrid(int bitCount, int rows, int columns)
{
    setGridPart(bitCount, rows, columns);
}

void Block8Frame::setFrameSize(const Size &size)
{
    m_frameSize = size;
    m_cellWidth = m_columns > 0 ? float(size.width) / float(m_columns) : 0.0f;
    m_cellHeight = m_rows > 0 ? float(size.height) / float(m_rows) : 0.0f;
    if (!m_cells)
        return;
    for (int r = 0; r < m_rows; ++r) {
        const int h = toIntRound(float(r + 1) * m_cellHeight) - toIntRound(float(r) * m_cellHeight);
        for (int c = 0; c < m_columns; ++c) {
            const int64_t entry = int64_t(r) * m_columns + c;
            if (entry >= m_bitCount)
                return;
            const int w = toIntRound(float(c + 1) * m_cellWidth) - toIntRound(float(c) * m_cellWidth);
            m_cells[entry] = int32_t((uint32_t(w) << 16) | (uint32_t(h) & 0xFFFFu));
        }
    }
}

int Block8Frame::cellWidth(int index) const
{
    if (!m_cells || index < 0 || index >= m_bitCount)
        return 0;
    return int16_t(uint32_t(m_cells[index]) >> 16);
}

int Block8Frame::cellHeight(int index) const
{
    if (!m_cells || index < 0 || index >= m_bitCount)
        return 0;
    return uint16_t(uint32_t(m_cells[index]) & 0xFFFFu);
}

Rect Block8Frame::cellRect(int index) const
{
    if (!m_cells || index < 0 || index >= m_bitCount || m_columns <= 0)
        return Rect();
    const int row = index / m_columns;
    const int column = index % m_columns;
    int64_t x = 0, y = 0;
    for (int c = 0; c < column; ++c)
        x += cellWidth(c);
    for (int r = 0; r < row; ++r)
        y += cellHeight(r * m_columns);
    return Rect(GeometryMath::add(x, 0), GeometryMath::add(y, 0), cellWidth(index), cellHeight(index));
}

int Block8Frame::cellAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_frameSize.width || y >= m_frameSize.height)
        return -1;
    if (!(m_cellWidth > 0.0f) || !(m_cellHeight > 0.0f))
        return -1;
    auto locate = [](int v, float cell, int count) {
        int i = toIntTrunc(double(v) / cell);
        if (v >= toIntRound(float(cell * float(i + 1))))
            ++i;
        return std::min(i, count - 1);
    };
    const int column = locate(x, m_cellWidth, m_columns);
    const int row = locate(y, m_cellHeight, m_rows);
    const int64_t index = int64_t(row) * m_columns + column;
    return index <= INT32_MAX ? int(index) : -1;
}

} // namespace TkCore
