/*
 * Turns a layout code into a grid description by looking it up in a constant table. A matching row
 * gives the grid size, and its cell spans and row stretches are then copied into a new pattern up
 * to their end markers. Callers can alter the pattern they receive without touching the table.
 */
#include "model/MosaicPattern.h"

#include <initializer_list>

namespace
{
// Unused array entries are zero-filled, which ends the cells by itself: the longest rows use nine
// of ten places. For a new row the spans should fill the grid. Code 6001 has two cells of 2 x 2
// and four of 1 x 1, 8 + 4 = 12, for its 4 x 3 grid.
struct PatternRow {
    int code;
    int columns;
    int rows;
    // Spans as columns x rows, in placement order; {0, 0} ends the list.
    MosaicPattern::CellSpan cells[10];
    // Row, stretch; {-1, 0} ends the list.
    MosaicPattern::CellSpan stretches[3];
};

// clang-format off
const PatternRow kPatternTable[] = {
    {2000, 2, 2, {{1, 2}, {1, 2}}, {{-1, 0}}},
    {2001, 2, 2, {{2, 1}, {2, 1}}, {{-1, 0}}},
    {3000, 3, 2, {{2, 2}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {3001, 3, 2, {{1, 1}, {2, 2}, {1, 1}}, {{-1, 0}}},
    {3002, 1, 3, {{1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {4000, 3, 2, {{2, 1}, {1, 1}, {2, 1}, {1, 1}}, {{-1, 0}}},
    {4001, 3, 2, {{1, 1}, {2, 1}, {1, 1}, {2, 1}}, {{-1, 0}}},
    {5000, 3, 2, {{2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {5001, 4, 2, {{2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {6000, 3, 3, {{2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {6001, 4, 3, {{2, 2}, {2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{0, 2}, {2, 1}, {-1, 0}}},
    {6002, 2, 3, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {7000, 3, 3, {{2, 1}, {1, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {7001, 4, 3, {{3, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {8000, 4, 4, {{3, 3}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {8001, 4, 5, {{2, 2}, {2, 2}, {2, 2}, {2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{0, 2}, {2, 2}, {4, 1}}},
    {8002, 2, 4, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {9000, 4, 3, {{2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{-1, 0}}},
    {9001, 4, 6, {{4, 4}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{0, 4}, {4, 1}, {5, 1}}},
};
// clang-format on
} // namespace

MosaicPattern::MosaicPattern(int columns, int rows) : m_columns(columns), m_rows(rows) {}

MosaicPattern::~MosaicPattern() = default;

QSharedPointer<MosaicPattern> MosaicPattern::create(int columns, int rows)
{
    return QSharedPointer<MosaicPattern>(new MosaicPattern(columns, rows));
}

QSharedPointer<MosaicPattern> MosaicPattern::createById(int patternId)
{
    for (const PatternRow &row : kPatternTable) {
        if (row.code != patternId)
            continue;
        QSharedPointer<MosaicPattern> pattern = create(row.columns, row.rows);
        // Table order is kept, since the cells carry no coordinates and their sequence is the only
        // placement information.
        for (const CellSpan &span : row.cells) {
            if (span.first == 0)
                break;
            pattern->addCell(span);
        }
        for (const CellSpan &stretch : row.stretches) {
            // Row 0 is a real row, so the end marker has to be negative; a zero-filled entry would
            // be read as row 0 with stretch 0. Code 8001 fills all three places without a marker,
            // and there the loop stops at the end of the array.
            if (stretch.first < 0)
                break;
            pattern->setRowStretch(stretch.first, stretch.second);
        }
        return pattern;
    }
    return {};
}

QList<int> MosaicPattern::getPatternIds()
{
    // Codes come in table order, and createById finds a pattern for each one.
    QList<int> ids;
    for (const PatternRow &row : kPatternTable)
        ids.append(row.code);
    return ids;
}
