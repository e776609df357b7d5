#pragma once
// Fixed grid layouts a mosaic may choose by code (cells x 1000 + variant).
// Never stored: built on demand, every call a fresh object.

#include <QList>
#include <QMap>
#include <QPair>
#include <QSharedPointer>

class MosaicPattern
{
public:
    // Columns spanned, rows spanned.
    using CellSpan = QPair<int, int>;

    MosaicPattern(int columns, int rows);
    virtual ~MosaicPattern();

    static QSharedPointer<MosaicPattern> create(int columns, int rows);
    // Null for a code outside the table (0 and negative codes included).
    static QSharedPointer<MosaicPattern> createById(int patternId);
    static QList<int> getPatternIds();

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    QList<CellSpan> &getCells() { return m_cells; }
    const QList<CellSpan> &getCells() const { return m_cells; }
    QMap<int, int> &getRowStretches() { return m_rowStretches; }
    const QMap<int, int> &getRowStretches() const { return m_rowStretches; }
    void addCell(const CellSpan &span) { m_cells.append(span); }
    void setRowStretch(int row, int stretch) { m_rowStretches.insert(row, stretch); }

private:
    int m_columns;
    int m_rows;
    QList<CellSpan> m_cells;
    QMap<int, int> m_rowStretches;
};
