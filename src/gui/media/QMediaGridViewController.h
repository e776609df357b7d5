#pragma once
// The model side of one grid of media cells: the grid widget with the
// controllers of its cells by play position, the played and displayed media
// items, the mosaic pattern and the history of what the grid played, for
// going back. Driven by playback management in the GUI thread; frames never
// reach it.

#include "gui/stream/IMediaGridIndex.h"
#include "model/QMediaItemsIdentifier.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>

class MapImage;
class MediaItemAtomicList;
class NamedStreamDevice;
class QAbstractMediaView;
class QAbstractMediaViewController;
class QMainWindow;
class QMediaGridView;
class QMediaGridViewDescription;

class QMediaGridViewController : public QObject, public IMediaGridIndex
{
public:
    using ControllerTable = QHash<int, QSharedPointer<QAbstractMediaViewController>>;

    QMediaGridViewController(QMediaGridView *gridView, QMainWindow *windowMain);
    ~QMediaGridViewController() override;

    QMediaGridView *getMediaGridView() const { return m_gridView; }
    QMainWindow *getWindowMain() const { return m_windowMain; }
    int getGridIndex() const override;
    int getCellCount() const;
    bool areAllCellsVisible() const;
    void addMediaView(QAbstractMediaView *view);
    // The widget is not deleted.
    void removeMediaView(QAbstractMediaView *view);
    void deleteMediaViews();
    void showSingleCell(QAbstractMediaView *view);
    void showAllCells();
    void updateMediaInfos(int intervalMs);
    void setGridDescription(bool tinyMode, const QMediaGridViewDescription &description);

    ControllerTable &getMediaViewControllers() { return m_controllers; }
    const ControllerTable &getMediaViewControllers() const { return m_controllers; }
    void setMediaViewController(int position, const QSharedPointer<QAbstractMediaViewController> &controller);
    QSharedPointer<QAbstractMediaViewController> getMediaViewController(int position) const;
    // Number of entries removed: 0 or 1.
    int removeMediaViewController(int position);
    // Releases and detaches every cell controller and empties the table; the
    // cell widgets stay in the grid widget until deleteMediaViews.
    void clearMediaViewControllers();
    // The only cell, else the selected one; null when there is none.
    QSharedPointer<QAbstractMediaViewController> getCurrentViewController() const;
    // The stream of the current cell when that is a stream cell; null otherwise.
    QSharedPointer<NamedStreamDevice> getCurrentNamedStreamDevice() const;
    void refreshVideoOutputs();
    void toggleExcludeSelectedFromTimeBar();

    void setMediaItems(const QSharedPointer<MediaItemAtomicList> &items) { m_mediaItems = items; }
    const QSharedPointer<MediaItemAtomicList> &getMediaItems() const { return m_mediaItems; }
    void clearMediaItems() { m_mediaItems.reset(); }
    int getMediaItemCount() const;
    // A new list of the same atoms, never null; callers may change it freely.
    QSharedPointer<MediaItemAtomicList> copyMediaItems() const;
    void setDisplayedMediaItems(const QSharedPointer<MediaItemAtomicList> &items) { m_displayedMediaItems = items; }
    const QSharedPointer<MediaItemAtomicList> &getDisplayedMediaItems() const { return m_displayedMediaItems; }
    int getDisplayedMediaItemCount() const;
    void setPatternId(int patternId) { m_patternId = patternId; }
    int getPatternId() const { return m_patternId; }

    // An empty identifier and one equal to the last entry are not added.
    void addToHistory(const QMediaItemsIdentifier &identifier);
    // Drops what the grid shows now and gives the entry before it (kept), or
    // an empty identifier.
    QMediaItemsIdentifier goBackInHistory();
    void clearHistory() { m_history.clear(); }
    const QList<QMediaItemsIdentifier> &getHistory() const { return m_history; }
    // Writes the map's current view into the first item of the last entry and
    // gives a copy of that entry; empty for an empty history.
    QMediaItemsIdentifier updateHistoryMapPosition(const QSharedPointer<MapImage> &mapImage);

private:
    QSharedPointer<NamedStreamDevice>
    streamOfStreamCell(const QSharedPointer<QAbstractMediaViewController> &cell) const;

    QMediaGridView *m_gridView;
    QMainWindow *m_windowMain;
    QList<QMediaItemsIdentifier> m_history;
    ControllerTable m_controllers;
    QSharedPointer<MediaItemAtomicList> m_mediaItems;
    QSharedPointer<MediaItemAtomicList> m_displayedMediaItems;
    int m_patternId = 0;
};
