/*
 * Checks a bit mask laid as a grid of blocks over a video frame, and the frame helper that turns
 * such a mask into pixel cells. The number of bits alone decides the columns and rows, and the
 * block in a given row and column is bit row * columns + column. The area, rectangle and cell
 * tests build on that numbering, mostly with 1024 bits on a 1920 by 1080 frame, where a block is
 * 60 pixels wide but 33.75 high, so that rounding shows. The rest covers bit order, hex text,
 * indexes out of range and operations on masks of different sizes.
 */
#include "toolkit/core/Block8.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace TkCore;

namespace
{

const Size FullHd(1920, 1080);

// The text from toHex belongs to the caller and is released with free, hence the deleter. A null
// result becomes the word "(null)", so that it can be compared and printed like other texts.
std::string hexOf(const Block8 &mask)
{
    std::unique_ptr<char, decltype(&std::free)> text(mask.toHex(), &std::free);
    return text ? std::string(text.get()) : std::string("(null)");
}

} // namespace

TEST(MotionMask, GridRuleMovesFactorsOfTwoToTheRows)
{
    // The results follow from starting with all bits in one row and halving the columns while they
    // are even and do not fall below the new row count. 24 goes from 24 by 1 to 12 by 2 to 6 by 4
    // and stops, since 3 by 8 would have more rows than columns; 396 stops at 99 by 4 because 99
    // is odd.
    struct Case {
        int bits, columns, rows;
    };
    for (const Case &c : {Case{1024, 32, 32}, Case{512, 32, 16}, Case{128, 16, 8}, Case{64, 8, 8}, Case{24, 6, 4},
                          Case{8, 4, 2}, Case{396, 99, 4}, Case{0, 1, 0}, Case{7, 7, 1}}) {
        // Both start at a value no grid has, so a result that was not written would show, also for
        // 0 bits.
        int columns = -5, rows = -5;
        Block8::gridOf(c.bits, &columns, &rows);
        EXPECT_EQ(columns, c.columns) << c.bits;
        EXPECT_EQ(rows, c.rows) << c.bits;
        const Block8 mask(c.bits);
        EXPECT_EQ(mask.columnCount(), c.columns);
        EXPECT_EQ(mask.rowCount(), c.rows);
    }
}

TEST(MotionMask, HexFormAndBitOrder)
{
    Block8 mask(16);
    mask.setBit(0, true);
    mask.setBit(15, true);
    // Bit 0 is the highest bit of the first byte and bit 15 the lowest of the second, so the hex
    // text reads from left to right in block order.
    EXPECT_EQ(mask.data()[0], 0x80);
    EXPECT_EQ(mask.data()[1], 0x01);
    EXPECT_EQ(hexOf(mask), "8001");
    EXPECT_EQ(mask.countSetBits(), 2);
    EXPECT_TRUE(mask.hasAnyBit());
    EXPECT_EQ(Block8("8001"), mask);
    EXPECT_EQ(Block8("80010"), mask); // a final odd digit is ignored
    EXPECT_EQ(hexOf(Block8(1024)).size(), 256u);

    // Text without one whole byte does not keep the old 8 bits: the mask becomes null, with the 1
    // by 0 grid of a mask of no bits.
    for (const char *text : {"", "8", static_cast<const char *>(nullptr)}) {
        Block8 read(8);
        read.setHex(text);
        EXPECT_TRUE(read.isNull());
        EXPECT_EQ(read.byteCount(), 0);
        EXPECT_EQ(read.columnCount(), 1);
        EXPECT_EQ(read.rowCount(), 0);
        EXPECT_EQ(hexOf(read), "(null)");
    }
}

TEST(MotionMask, BitsOutsideTheMaskAreNeitherReadNorWritten)
{
    Block8 mask(16);
    mask.toggleBit(3);
    mask.toggleBit(3);
    EXPECT_FALSE(mask.hasAnyBit());
    mask.setBit(5, true);
    mask.setBit(5, true);
    EXPECT_EQ(mask.countSetBits(), 1);
    // 16 is the first index past the end; -1 and 1 << 20 would touch memory far from the two bytes
    // if the index were not checked first.
    for (int index : {-1, 16, 17, 1 << 20}) {
        mask.setBit(index, true);
        mask.toggleBit(index);
        EXPECT_FALSE(mask.testBit(index)) << index;
    }
    // Only bit 5 is left: 0x80 >> 5 is 0x04 in the first byte.
    EXPECT_EQ(hexOf(mask), "0400");
    Block8 none;
    none.setBit(0, true);
    EXPECT_FALSE(none.testBit(0));
    EXPECT_FALSE(Block8(4).hasAnyBit());
}

TEST(MotionMask, SetAreaSwitchesTouchedBlocksWithBothCornersClamped)
{
    struct Case {
        int x1, y1, x2, y2;
        int count;
    };
    // The corners may come in either order. For 100,100 to 200,150 the columns are 100 / 60 = 1 to
    // 200 / 60 = 3 and the rows 100 / 33.75 = 2 to 150 / 33.75 = 4, so 3 * 3 = 9 blocks. The last
    // case spans the whole int range, where a difference of the two x values would overflow;
    // clamped, it is one row of 32.
    for (const Case &c : {Case{0, 0, 5000, 5000, 1024}, Case{100, 100, 200, 150, 9}, Case{200, 150, 100, 100, 9},
                          Case{-500, -500, 10, 10, 1},     // first corner clamped to the frame
                          Case{-500, -500, -400, -400, 1}, // wholly outside: the nearest block
                          Case{5000, 5000, 9000, 9000, 1}, // both past the frame
                          Case{INT32_MIN, 0, INT32_MAX, 0, 32}}) {
        Block8 mask(1024);
        mask.setArea(FullHd, c.x1, c.y1, c.x2, c.y2, true);
        EXPECT_EQ(mask.countSetBits(), c.count) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    Block8 mask(1024);
    mask.setArea(FullHd, 100, 100, 200, 150, true);
    for (int row = 2; row <= 4; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_TRUE(mask.testBit(row * 32 + column));
    mask.setArea(FullHd, 0, 0, 5000, 5000, false);
    EXPECT_FALSE(mask.hasAnyBit());
    // A frame without size has no blocks to map to, so the call changes nothing.
    mask.setArea(Size(0, 0), 0, 0, 10, 10, true);
    EXPECT_FALSE(mask.hasAnyBit());

    // Rows of a 6 by 4 grid straddle byte boundaries.
    Block8 small(24);
    // Blocks are 10 by 10 pixels here, so x 10 to 49 covers columns 1 to 4 in all four rows. Each
    // row is 011110, and four of them in sequence regroup into the bytes 01111001 11100111
    // 10011110.
    small.setArea(Size(60, 40), 10, 0, 49, 39, true);
    EXPECT_EQ(hexOf(small), "79E79E");
    small.setArea(Size(60, 40), 20, 10, 29, 29, false);
    EXPECT_EQ(hexOf(small), "79659E"); // blocks 8 and 14 off
}

TEST(MotionMask, BlockAndAreaRectanglesOnFullHd)
{
    const Block8 mask(1024);
    struct Case {
        int index;
        Rect rect;
    };
    // Block edges are rounded multiples of 33.75: 34, 68 and 101 for the first three, which makes
    // the third row 33 high and the others listed 34.
    for (const Case &c : {Case{0, {0, 0, 60, 34}}, Case{32, {0, 34, 60, 34}}, Case{64, {0, 68, 60, 33}},
                          Case{1023, {1860, 1046, 60, 34}}}) {
        EXPECT_EQ(mask.blockRect(c.index, FullHd), c.rect) << c.index;
    }
    // The area's top is 67, not the 68 at which blockRect starts the same row: 2 * 33.75 = 67.5
    // goes down here and up there. The height is 3 * 33.75 = 101.25, cut to 101.
    EXPECT_EQ(mask.areaRect(FullHd, 100, 100, 200, 150), Rect(60, 67, 180, 101));
    EXPECT_EQ(mask.areaRect(FullHd, 200, 150, 100, 100), Rect(60, 67, 180, 101));
    EXPECT_TRUE(Block8().blockRect(0, FullHd).isNull());
}

TEST(MotionMask, CellsTileTheFrameAndCellAtStaysInside)
{
    Block8Frame frame;
    frame.setCellCacheEnabled(true);
    frame.setup(Block8(1024), FullHd);
    ASSERT_NE(frame.cells(), nullptr);
    int width = 0, height = 0;
    // Cell i lies in the first row and cell i * 32 in the first column, so the sums run once
    // across and once down. The heights must mix 34 and 33 to reach 1080 exactly, without gap or
    // overlap.
    for (int i = 0; i < 32; ++i) {
        width += frame.cellWidth(i);
        height += frame.cellHeight(i * 32);
    }
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(frame.cellHeight(0), 34);
    EXPECT_EQ(frame.cellHeight(64), 33);
    EXPECT_EQ(frame.cellRect(33), Rect(60, 34, 60, 34));
    EXPECT_TRUE(frame.cellRect(1024).isNull());
    EXPECT_EQ(frame.cellWidth(-1), 0);

    struct Case {
        int x, y, cell;
    };
    // The frame's right and bottom edges are exclusive: x 1919 is still in the last column and
    // 1920 is outside, which gives -1 and not the nearest cell.
    for (const Case &c : {Case{59, 0, 0}, Case{60, 0, 1}, Case{0, 33, 0}, Case{0, 34, 32}, Case{1919, 1079, 1023},
                          Case{1920, 0, -1}, Case{0, 1080, -1}, Case{-1, 0, -1}, Case{0, -1, -1}}) {
        EXPECT_EQ(frame.cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
    Block8Frame empty;
    EXPECT_EQ(empty.cellAt(0, 0), -1);
}

TEST(MotionMask, UniteSubtractAndIntersectWithDifferingCounts)
{
    Block8 big(1024);
    big.setBit(1000, true);
    big.setBit(3, true);

    // A mask without bits takes over the size of the one united into it.
    Block8 into;
    into.unite(big);
    EXPECT_EQ(into.bitCount(), 1024);
    EXPECT_TRUE(into.testBit(1000));
    EXPECT_TRUE(into.testBit(3));

    Block8 half(512);
    half.setBit(7, true);
    Block8 unchanged = big;
    // Bit 7 is set in the half mask but not in the big one, so equality afterwards shows that
    // unite leaves a mask alone when the two counts differ.
    unchanged.unite(half);
    EXPECT_EQ(unchanged, big);
    unchanged.subtract(half);
    EXPECT_EQ(unchanged, big);
    into.subtract(big);
    EXPECT_FALSE(into.hasAnyBit());

    // Only the blocks both masks have are compared, whichever side is larger.
    EXPECT_FALSE(half.intersects(big));
    EXPECT_FALSE(big.intersects(half));
    half.setBit(3, true);
    EXPECT_TRUE(half.intersects(big));
    EXPECT_TRUE(big.intersects(half));
    // 0x10 is bit 3 counted from the high end, which the big mask has set.
    const unsigned char oneByte[1] = {0x10};
    EXPECT_TRUE(big.intersects(8, oneByte));
    EXPECT_FALSE(big.intersects(8, nullptr));
    EXPECT_FALSE(Block8().intersects(big));
}

TEST(MotionMask, EqualityCopiesAndDump)
{
    EXPECT_EQ(Block8(), Block8());
    Block8 resized;
    resized.resize(0);
    // A mask resized to 0 is not equal to one that was never given a size, though neither has a
    // bit.
    EXPECT_NE(Block8(), resized);
    Block8 a(16);
    a.setBit(2, true);
    Block8 b;
    b = a;
    EXPECT_EQ(a, b);
    b.setBit(3, true);
    EXPECT_NE(a, b);
    Block8 bytesLess(16);
    // takeData hands the memory to the caller, who frees it. The mask is left without bytes, and
    // that is not equal to 16 cleared bits, whereas building from a null pointer is.
    free(bytesLess.takeData());
    EXPECT_NE(bytesLess, Block8(16));
    EXPECT_EQ(Block8(16, nullptr), Block8(16));
    b.clear();
    EXPECT_EQ(b.bitCount(), 16);
    EXPECT_FALSE(b.hasAnyBit());

    TvTest::LogCapture log;
    a.dump(6);
    // The argument is the line length: 16 bits in lines of 6 leave 4 for the last, and bit 2 is
    // the third character.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"001000", "000000", "0000"}));
}
