#pragma once
// How a grid arranges its cells: square-ish, a fixed number of columns or
// rows, the best fit for 16:9 cells in an area, or a mosaic pattern.

#include <QSharedPointer>
#include <QSize>

class MosaicPattern;

class QMediaGridViewDescription
{
public:
    explicit QMediaGridViewDescription(int type = 0);
    virtual ~QMediaGridViewDescription();
    QMediaGridViewDescription(const QMediaGridViewDescription &) = default;
    QMediaGridViewDescription &operator=(const QMediaGridViewDescription &) = default;

    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    int getColumns() const { return m_columns; }
    void setColumns(int columns) { m_columns = columns; }
    int getRows() const { return m_rows; }
    void setRows(int rows) { m_rows = rows; }
    const QSharedPointer<MosaicPattern> &getPattern() const { return m_pattern; }
    void setPattern(const QSharedPointer<MosaicPattern> &pattern) { m_pattern = pattern; }

    // An area of (-1, -1) stands for no area; 0 for a type outside 0 to 4.
    int computeColumnCount(int count, const QSize &area) const;
    int computeRowCount(int count, const QSize &area) const;
    // The tiny-mode window size for count cells, scaled into the primary screen.
    QSize getPreferredSize(int count) const;

    // The type relayout and cell sizes use: one outside 0 to 4 (an edited
    // preference, say) lays out as the square type, never dividing by 0.
    int getLayoutType() const;

private:
    static int squareColumns(int count);

    int m_type;
    int m_columns = 0;
    int m_rows = 0;
    QSharedPointer<MosaicPattern> m_pattern;
};
