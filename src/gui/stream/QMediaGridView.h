/*
 * Declares the grid frame and the state its operations share. A caller adds cells, sets a
 * description and then calls relayout; the first two steps alone move nothing on screen. Showing
 * one cell or all of them also changes what the next relayout does. Size queries work from the
 * description, so they can be asked for a cell count the grid does not hold yet.
 */
#pragma once
// A grid of media cells: lays them out from a description, keeps the
// selected and the highlighted cell, hands settings to every cell and
// reports focus and resize to its owner. The cells are created, filled and
// deleted by playback management; the grid only holds them in layout order.

#include "gui/stream/QMediaGridViewDescription.h"

#include <QFrame>
#include <QList>

class QAbstractMediaView;
class QGridLayout;
class QMediaGridViewHandler;

class QMediaGridView : public QFrame
{
    Q_OBJECT
public:
    QMediaGridView(int gridNumber, QWidget *parent = nullptr);
    ~QMediaGridView() override;

    int getGridIndex() const { return m_gridNumber; }
    // The handler is not owned; whoever sets it must reset it to null before the handler is
    // destroyed, as focus and resize events call through this pointer.
    void setHandler(QMediaGridViewHandler *handler) { m_handler = handler; }
    QMediaGridViewHandler *getHandler() const { return m_handler; }

    void addMediaView(QAbstractMediaView *view);
    void removeMediaView(QAbstractMediaView *view);
    void deleteAllMediaViews();
    int getCellCount() const { return int(m_cells.size()); }
    QAbstractMediaView *getFirstMediaView() const;
    const QList<QAbstractMediaView *> &getMediaViews() const { return m_cells; }
    bool areAllCellsVisible() const;
    // The mode last chosen by the show methods, as opposed to areAllCellsVisible, which asks the
    // widgets.
    bool isAllCellsShown() const { return m_allCellsShown; }
    QAbstractMediaView *getSelectedMediaView() const;
    bool hasSelectedVisibleCell() const;
    void selectMediaView(QAbstractMediaView *view);
    void unselectSelectedMediaView();
    void unselectMediaView(QAbstractMediaView *view);
    void selectSingleMediaView();
    void setActiveCell(QAbstractMediaView *view, int mode);

    void showAllMediaViews();
    void showOnlyMediaView(QAbstractMediaView *view);
    void setFillerVisible(bool visible);
    // Null unless the last relayout needed one. Each relayout deletes the old filler, so the
    // pointer must not be kept.
    QWidget *getFiller() const { return m_filler; }

    void setDescription(const QMediaGridViewDescription &description);
    const QMediaGridViewDescription &getDescription() const { return m_description; }
    void relayout(bool miniMode, bool preview);
    QSize getCellSize(int index, int count, bool fromLayout) const;
    QGridLayout *getGridLayout() const { return m_layout; }

    void setCellsInfosMask(int mask);
    void setCellsMediaInfosVisible(bool visible);
    void toggleCellsMediaInfos();
    void setBordersVisible(bool visible);
    void updateCellsStatistics(int elapsedMs);
    void notifyWindowMoved();
    void clearBlocksSelections();

    void suspendAnalysisOverlays();
    void resumeAnalysisOverlays();
    void reapplyAnalysisOverlays();
    // With remember false the change lasts until the remembered state is applied again by a resume
    // or reapply.
    void setAnalysisOverlays(bool visible, bool remember);
    bool areAnalysisOverlaysShown() const { return m_analysisOverlaysShown; }
    bool areAnalysisOverlaysSuspended() const { return m_analysisOverlaysSuspended; }

    static void setCellCursor(QWidget *widget, bool cross);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void takeAllItems(bool deletePlaceholders);
    void placeByPattern(bool preview);
    void placeInRows(bool miniMode);
    void setAllAnalysisOverlaysVisible(bool visible);

    int m_gridNumber;
    QMediaGridViewHandler *m_handler = nullptr;
    // Qt 6 has no linked list; broadcasts keep this order.
    QList<QAbstractMediaView *> m_cells;
    QWidget *m_filler = nullptr;
    bool m_allCellsShown = true;
    // The state to return to, which may differ from what is visible during suspension or after a
    // change that was not remembered.
    bool m_analysisOverlaysShown = false;
    bool m_analysisOverlaysSuspended = false;
    // A copy of the caller's description, so later changes to the original need another
    // setDescription.
    QMediaGridViewDescription m_description;
    QGridLayout *m_layout = nullptr;
};
