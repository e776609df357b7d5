/*
 * Works out how many columns and rows a number of cells needs under each arrangement type, and
 * from that a preferred window size. The row count follows from the column count for the square,
 * pattern and best-fit types, so the two agree when asked with the same count and area. An unknown
 * type or a count of 0 gives 0, which callers must not divide by.
 */
#include "gui/stream/QMediaGridViewDescription.h"

#include "gui/stream/MediaGridConstants.h"
#include "model/MosaicPattern.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using namespace MediaGridConstants;

namespace
{
// Rounds up for a positive b and a of at least 0: 7 cells in columns of 3 give (7 + 3 - 1) / 3 =
// 3.
int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

bool isKnownType(int type)
{
    return type >= TypeSquare && type <= TypePattern;
}
} // namespace

QMediaGridViewDescription::QMediaGridViewDescription(int type) : m_type(type) {}

QMediaGridViewDescription::~QMediaGridViewDescription() = default;

int QMediaGridViewDescription::squareColumns(int count)
{
    // 5 cells give 3 columns, since the root is about 2.24.
    return int(std::ceil(std::sqrt(double(count))));
}

int QMediaGridViewDescription::getLayoutType() const
{
    return isKnownType(m_type) ? m_type : TypeSquare;
}

int QMediaGridViewDescription::computeColumnCount(int count, const QSize &area) const
{
    if (!isKnownType(m_type) || count == 0)
        return 0;
    switch (m_type) {
    case TypeColumns:
        // Not more columns than cells, so 2 cells under a setting of 4 fill the width.
        return m_columns <= 0 ? 1 : std::min(m_columns, count);
    case TypeRows:
        return m_rows <= 0 ? 1 : ceilDiv(count, m_rows);
    // Tries column and row pairs and keeps the one whose cells come closest to BestFitRatio. For 4
    // cells in 1600 x 900, 2 x 2 gives 800 / 450, about 1.78, and wins over 3 x 2 with about 1.19.
    // A tie keeps the earlier pair, with fewer columns.
    case TypeBestFit: {
        if (area.width() < 0 || area.height() < 0)
            return squareColumns(count);
        if (count <= 0)
            return 1;
        float best = 0;
        int result = 1;
        for (int c = 1; c <= count; ++c) {
            // Only rows from ceil(count / c) qualify, and once a candidate has
            // as many empty cells as rows every later one has more: the same
            // candidates in the same order as the full table, without the rest.
            for (int r = ceilDiv(count, c); r <= count; ++r) {
                if (c * r - count >= r)
                    break;
                const float ratio = (float(area.width()) / float(c)) / (float(area.height()) / float(r));
                if (std::fabs(best - BestFitRatio) > std::fabs(ratio - BestFitRatio)) {
                    result = c;
                    best = ratio;
                }
            }
        }
        return result;
    }
    default:
        return count < 0 ? 0 : squareColumns(count);
    }
}

int QMediaGridViewDescription::computeRowCount(int count, const QSize &area) const
{
    if (!isKnownType(m_type) || count == 0)
        return 0;
    switch (m_type) {
    case TypeColumns:
        return m_columns < 1 ? 1 : ceilDiv(count, m_columns);
    case TypeRows:
        return m_rows < 1 ? 1 : std::min(m_rows, count);
    case TypeBestFit: {
        const int columns = computeColumnCount(count, area);
        return columns > 0 ? ceilDiv(count, columns) : 0;
    }
    default: {
        // The square count does not depend on an area: 5 cells take 3 columns and so 2 rows.
        const int columns = computeColumnCount(count, QSize(-1, -1));
        return columns > 0 ? ceilDiv(count, columns) : 0;
    }
    }
}

QSize QMediaGridViewDescription::getPreferredSize(int count) const
{
    // A single cell has a fixed size and skips the fitting to the screen below.
    if (count == 1)
        return QSize(SingleCellWidth, SingleCellHeight);
    QSize size(0, 0);
    if (count != 0)
        size = QSize(TinyCellWidth * computeColumnCount(count, QSize(-1, -1)),
                     TinyCellHeight * computeRowCount(count, QSize(-1, -1)));
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QSize screenSize = screen->geometry().size();
        if (screenSize.width() < size.width() || screenSize.height() < size.height())
            size = size.scaled(screenSize, Qt::KeepAspectRatio);
    }
    return size;
}
