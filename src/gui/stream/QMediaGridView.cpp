/*
 * Arranges a list of cell widgets in a grid layout and passes selection, highlight, border,
 * overlay and statistics calls on to them. Changes to the cell list or the description take effect
 * in the layout at the next relayout, which empties the layout and fills it again, either by
 * mosaic pattern or row by row. Whether all cells or a single one is shown is kept in
 * m_allCellsShown and steers that choice. Analysis overlays have a remembered state and a
 * suspended state, so that they can be hidden for a while and restored.
 */
#include "gui/stream/QMediaGridView.h"

#include "gui/stream/MediaGridConstants.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QMediaGridViewHandler.h"
#include "gui/stream/QStreamBlocksView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/StreamViewConstants.h"
#include "model/MosaicPattern.h"

#include <QGridLayout>

#include <vector>

using namespace MediaGridConstants;

QMediaGridView::QMediaGridView(int gridNumber, QWidget *parent) : QFrame(parent), m_gridNumber(gridNumber)
{
    setFrameShape(QFrame::NoFrame);
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Without a focus policy a click would not give the frame focus, and focusInEvent would not
    // reach the handler.
    setFocusPolicy(Qt::ClickFocus);
}

QMediaGridView::~QMediaGridView() = default;

void QMediaGridView::addMediaView(QAbstractMediaView *view)
{
    m_cells.append(view);
}

// Drops the cell from the list without deleting it; its place in the layout stays until the next
// relayout.
void QMediaGridView::removeMediaView(QAbstractMediaView *view)
{
    m_cells.removeAll(view);
}

void QMediaGridView::deleteAllMediaViews()
{
    // The list is emptied before the cells go, so code that runs during a cell's destruction and
    // asks the grid finds no half-deleted cells.
    const QList<QAbstractMediaView *> cells = m_cells;
    m_cells.clear();
    for (QAbstractMediaView *cell : cells)
        delete cell;
    delete m_filler;
    m_filler = nullptr;
    m_allCellsShown = true;
}

QAbstractMediaView *QMediaGridView::getFirstMediaView() const
{
    return m_cells.isEmpty() ? nullptr : m_cells.first();
}

// Asks the widgets themselves, so the result is false while the window around the cells is hidden,
// even if m_allCellsShown is true. An empty grid gives true.
bool QMediaGridView::areAllCellsVisible() const
{
    for (const QAbstractMediaView *cell : m_cells)
        if (!cell->isVisible())
            return false;
    return true;
}

// A selected cell that is hidden does not count. Should several qualify, the last in list order is
// returned.
QAbstractMediaView *QMediaGridView::getSelectedMediaView() const
{
    QAbstractMediaView *found = nullptr;
    for (QAbstractMediaView *cell : m_cells)
        if (cell->isSelected() && cell->isVisible())
            found = cell;
    return found;
}

bool QMediaGridView::hasSelectedVisibleCell() const
{
    return getSelectedMediaView() != nullptr;
}

// Works as a toggle: every selected cell is unselected first, and view is then selected unless it
// was the selected one. A view outside the list, null included, just clears the selection.
void QMediaGridView::selectMediaView(QAbstractMediaView *view)
{
    bool wasSelected = false;
    bool present = false;
    for (QAbstractMediaView *cell : m_cells) {
        if (cell == view) {
            // Noted before the unselect below, which would otherwise wipe out the state the toggle
            // depends on.
            present = true;
            wasSelected = wasSelected || cell->isSelected();
        }
        if (cell->isSelected())
            cell->unselect(false);
    }
    if (!present || wasSelected)
        return;
    // A stream cell is selected through its own type; if the cast fails, the general select below
    // still runs.
    if (view->getViewType() == StreamViewConstants::StreamViewType) {
        if (auto *stream = qobject_cast<QStreamView *>(view)) {
            stream->select();
            return;
        }
    }
    view->select();
}

// Takes the first selected cell, hidden or not, unlike getSelectedMediaView, which looks at
// visible ones.
void QMediaGridView::unselectSelectedMediaView()
{
    for (QAbstractMediaView *cell : m_cells) {
        if (cell->isSelected()) {
            cell->unselect(true);
            return;
        }
    }
}

void QMediaGridView::unselectMediaView(QAbstractMediaView *view)
{
    if (m_cells.contains(view) && view->isSelected())
        view->unselect(true);
}

void QMediaGridView::selectSingleMediaView()
{
    if (m_cells.size() == 1 && !m_cells.first()->isSelected())
        m_cells.first()->select();
}

// Gives view the highlight mode and sets all other cells back to 0; a null view therefore clears
// every highlight. Cells that already have the wanted mode are left alone.
void QMediaGridView::setActiveCell(QAbstractMediaView *view, int mode)
{
    for (QAbstractMediaView *cell : m_cells) {
        const int wanted = cell == view ? mode : 0;
        if (wanted != cell->getHighlightMode()) {
            cell->clearHighlightSelection();
            cell->setHighlightMode(wanted);
        }
        // Modes 1 and 3 switch the overlays on in all cells, not just the active one, and remember
        // that. During suspension nothing is switched or remembered.
        if (cell == view && (mode == 1 || mode == 3) && !m_analysisOverlaysSuspended) {
            setAllAnalysisOverlaysVisible(true);
            m_analysisOverlaysShown = true;
        }
    }
}

void QMediaGridView::showAllMediaViews()
{
    for (QAbstractMediaView *cell : m_cells)
        cell->setVisible(true);
    m_allCellsShown = true;
    if (m_filler)
        m_filler->setVisible(true);
}

void QMediaGridView::showOnlyMediaView(QAbstractMediaView *view)
{
    for (QAbstractMediaView *cell : m_cells)
        cell->setVisible(cell == view);
    // With this flag off, relayout ignores a mosaic pattern and draws no borders until
    // showAllMediaViews sets it again.
    m_allCellsShown = false;
    if (m_filler)
        m_filler->setVisible(false);
}

void QMediaGridView::setFillerVisible(bool visible)
{
    if (m_filler)
        m_filler->setVisible(visible);
}

void QMediaGridView::setDescription(const QMediaGridViewDescription &description)
{
    m_description = description;
}

void QMediaGridView::takeAllItems(bool deletePlaceholders)
{
    // A grid layout keeps its row and column counts; emptying it keeps the
    // positions of the previous layout from lingering among the new ones.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        // Deleting a layout item leaves its widget alive as a child of the grid. Cells must
        // survive that way, while preview placeholders have no other owner to remove them.
        if (deletePlaceholders && item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Rows keep their stretch after they are emptied, so one from an earlier pattern would still
    // claim height in the new layout.
    for (int row = 0; row < m_layout->rowCount(); ++row)
        m_layout->setRowStretch(row, 0);
}

// Puts each span at the first free position, going left to right and top to bottom, and gives it
// the next cell. Spans that would leave the pattern or overlap a taken position are skipped with a
// warning and use up no cell. Without a preview, spans beyond the last cell stay empty and cells
// beyond the last span get no position.
void QMediaGridView::placeByPattern(bool preview)
{
    const QSharedPointer<MosaicPattern> &pattern = m_description.getPattern();
    if (!pattern)
        return;
    const int rows = pattern->getRows();
    const int columns = pattern->getColumns();
    if (rows <= 0 || columns <= 0) {
        qWarning("[QMediaGridView] Mosaic pattern of %d x %d has no position", columns, rows);
        return;
    }
    std::vector<bool> occupied(size_t(rows) * size_t(columns), false);
    const auto at = [&](int row, int column) { return occupied[size_t(row) * size_t(columns) + size_t(column)]; };
    int startRow = 0;
    auto nextCell = m_cells.cbegin();
    int index = 0;
    for (const MosaicPattern::CellSpan &span : pattern->getCells()) {
        // The first number of a span is its width in columns, the second its height in rows.
        const int cs = span.first;
        const int rs = span.second;
        ++index;
        int row = -1;
        int column = -1;
        for (int r = startRow; r < rows && row < 0; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (!at(r, c)) {
                    row = r;
                    column = c;
                    break;
                }
            }
        }
        bool fits = row >= 0 && cs >= 1 && rs >= 1 && column + cs <= columns && row + rs <= rows;
        // The start is free, but a tall span from an earlier row may still reach into the area. In
        // 3 columns, after a 1 x 1 and a 1 x 2 span, a 2 x 1 span has to wait for neither: its
        // first free column is 2, and 2 + 2 exceeds 3, so it is skipped.
        for (int r = row; fits && r < row + rs; ++r)
            for (int c = column; fits && c < column + cs; ++c)
                fits = !at(r, c);
        if (!fits) {
            qWarning("[QMediaGridView] Mosaic pattern cell %d (%d x %d) does not fit in the %d x %d pattern, skipped",
                     index, cs, rs, columns, rows);
            continue;
        }
        if (nextCell == m_cells.cend()) {
            if (!preview)
                continue;
            auto *placeholder = new QWidget();
            placeholder->setStyleSheet(QString::fromLatin1(PlaceholderStyleSheet));
            m_layout->addWidget(placeholder, row, column, rs, cs);
        } else if (!preview) {
            m_layout->addWidget(*nextCell, row, column, rs, cs);
            ++nextCell;
        }
        for (int r = row; r < row + rs; ++r)
            for (int c = column; c < column + cs; ++c)
                occupied[size_t(r) * size_t(columns) + size_t(c)] = true;
        // The span began at the first free column and reaches the right edge, so this row is full
        // and later searches can start below it.
        if (column + cs == columns)
            startRow = row + 1;
    }
    const QMap<int, int> &stretches = pattern->getRowStretches();
    for (auto it = stretches.cbegin(); it != stretches.cend(); ++it)
        if (it.key() >= 0)
            m_layout->setRowStretch(it.key(), it.value());
}

void QMediaGridView::placeInRows(bool miniMode)
{
    QMediaGridViewDescription effective = m_description;
    // An unknown type would give 0 columns and no layout at all; getLayoutType turns it into the
    // square type.
    effective.setType(m_description.getLayoutType());
    const int n = int(m_cells.size());
    const int columns = n == 0 ? 0 : effective.computeColumnCount(n, size());
    if (columns <= 0)
        return;
    int index = 0;
    for (QAbstractMediaView *cell : m_cells) {
        // With 5 cells in 3 columns, index 4 goes to row 1, column 1.
        m_layout->addWidget(cell, index / columns, index % columns);
        ++index;
    }
    const int completedRows = n / columns;
    // Two cells side by side would stretch over the full height. An empty widget in a second row
    // takes up space below them; getCellSize counts that row too.
    if (!miniMode && completedRows == 1 && n == 2) {
        m_filler = new QWidget(this);
        m_filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
        m_layout->addWidget(m_filler, 1, 0);
        m_filler->setVisible(m_allCellsShown);
    }
}

// Rebuilds the whole layout from the description and the cell list. A preview is for a grid
// without cells: it schedules the laid-out widgets for deletion and puts placeholders in the
// pattern's positions.
void QMediaGridView::relayout(bool miniMode, bool preview)
{
    // Deleted by hand because takeAllItems(false) would leave it as a stray child of the grid.
    delete m_filler;
    m_filler = nullptr;
    takeAllItems(preview);
    if (m_description.getLayoutType() == TypePattern && m_allCellsShown)
        placeByPattern(preview);
    else
        placeInRows(miniMode);
    const bool borders = m_cells.size() > 1 && m_allCellsShown;
    for (QAbstractMediaView *cell : m_cells)
        cell->setBorderVisible(borders);
}

// Computes a size from the description and the grid's present size, without reading the layout;
// with fromLayout false it is the whole grid. Divisions round down before the span is applied:
// 1000 pixels in 3 columns give a 2-column span 2 * 333 = 666.
QSize QMediaGridView::getCellSize(int index, int count, bool fromLayout) const
{
    const int w = width();
    const int h = height();
    if (!fromLayout)
        return QSize(w, h);
    const QSharedPointer<MosaicPattern> &pattern = m_description.getPattern();
    if (m_description.getLayoutType() == TypePattern && pattern && index >= 0 && index < pattern->getCells().size() &&
        pattern->getColumns() > 0 && pattern->getRows() > 0) {
        const MosaicPattern::CellSpan &span = pattern->getCells().at(index);
        return QSize(span.first * (w / pattern->getColumns()), span.second * (h / pattern->getRows()));
    }
    QMediaGridViewDescription effective = m_description;
    effective.setType(m_description.getLayoutType());
    const int n = std::max(count, 1);
    int rows = effective.computeRowCount(n, QSize(w, h));
    const int columns = effective.computeColumnCount(n, QSize(w, h));
    // Matches the filler row of placeInRows: two cells side by side in 1000 x 600 get 500 x 300
    // each.
    if (rows == 1 && n == 2)
        rows = 2;
    return QSize(w / std::max(columns, 1), h / std::max(rows, 1));
}

void QMediaGridView::setCellsInfosMask(int mask)
{
    for (QAbstractMediaView *cell : m_cells)
        cell->setInfosMask(mask);
}

void QMediaGridView::setCellsMediaInfosVisible(bool visible)
{
    for (QAbstractMediaView *cell : m_cells)
        cell->setMediaInfosVisible(visible);
}

void QMediaGridView::toggleCellsMediaInfos()
{
    for (QAbstractMediaView *cell : m_cells)
        cell->toggleMediaInfos();
}

void QMediaGridView::setBordersVisible(bool visible)
{
    for (QAbstractMediaView *cell : m_cells)
        cell->setBorderVisible(visible);
}

void QMediaGridView::updateCellsStatistics(int elapsedMs)
{
    for (QAbstractMediaView *cell : m_cells)
        cell->updateStatistics(elapsedMs);
}

void QMediaGridView::notifyWindowMoved()
{
    for (QAbstractMediaView *cell : m_cells)
        cell->windowMoved();
}

void QMediaGridView::clearBlocksSelections()
{
    for (QAbstractMediaView *cell : m_cells)
        if (QStreamBlocksView *blocks = cell->getBlocksView())
            blocks->clearSelection();
}

void QMediaGridView::setAllAnalysisOverlaysVisible(bool visible)
{
    for (QAbstractMediaView *cell : m_cells)
        cell->setAnalysisOverlaysVisible(visible);
}

// Hides the overlays but leaves m_analysisOverlaysShown as it is, so that resumeAnalysisOverlays
// can bring the earlier state back.
void QMediaGridView::suspendAnalysisOverlays()
{
    if (!m_analysisOverlaysSuspended)
        setAllAnalysisOverlaysVisible(false);
    m_analysisOverlaysSuspended = true;
}

void QMediaGridView::resumeAnalysisOverlays()
{
    m_analysisOverlaysSuspended = false;
    setAllAnalysisOverlaysVisible(m_analysisOverlaysShown);
}

void QMediaGridView::reapplyAnalysisOverlays()
{
    if (!m_analysisOverlaysSuspended)
        setAllAnalysisOverlaysVisible(m_analysisOverlaysShown);
}

void QMediaGridView::setAnalysisOverlays(bool visible, bool remember)
{
    // A request made during suspension is dropped altogether, remember included; resuming restores
    // the state from before.
    if (m_analysisOverlaysSuspended)
        return;
    setAllAnalysisOverlaysVisible(visible);
    if (remember)
        m_analysisOverlaysShown = visible;
}

void QMediaGridView::setCellCursor(QWidget *widget, bool cross)
{
    if (widget)
        widget->setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void QMediaGridView::focusInEvent(QFocusEvent *event)
{
    if (m_handler)
        m_handler->gridViewFocused(event);
}

void QMediaGridView::resizeEvent(QResizeEvent *event)
{
    // No relayout happens here; the handler decides what a new size calls for.
    if (m_handler)
        m_handler->gridViewResized(event);
}
