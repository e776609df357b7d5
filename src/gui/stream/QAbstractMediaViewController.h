#pragma once
// The part every cell controller shares: the main window, the cell, the
// media item it shows and the grid controller owning it, and the operations
// through which playback management resets, releases and inspects a cell
// without knowing its kind.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class AcquisitionThread;
class IMediaGridIndex;
class MediaItemAtomic;
class QAbstractMediaView;
class QMainWindow;
class QWidget;

class QAbstractMediaViewController : public QObject
{
    Q_OBJECT
public:
    QAbstractMediaViewController(QAbstractMediaView *view, QMainWindow *windowMain);
    ~QAbstractMediaViewController() override;

    QMainWindow *getWindowMain() const { return m_windowMain; }
    // Null once the cell widget is gone.
    QAbstractMediaView *getMediaView() const;
    QWidget *getWidget() const;
    // 0 without a view.
    int getViewType() const;
    bool isViewVisible() const;

    void setMediaItem(const QSharedPointer<MediaItemAtomic> &item);
    const QSharedPointer<MediaItemAtomic> &getMediaItem() const { return m_mediaItem; }

    void setGridViewController(IMediaGridIndex *gridController) { m_gridController = gridController; }
    IMediaGridIndex *getGridViewController() const { return m_gridController; }
    // The grid controller must have been set.
    int getGridIndex() const;

    virtual void resetBeforePlay() {}
    virtual void releaseMediaItem();
    virtual void resetDecoder() {}
    virtual void detachStreamHandler();
    virtual bool isExcludedFromTimeBar() const { return false; }
    virtual void toggleExcludedFromTimeBar() {}
    virtual bool hasAcquisition() const { return false; }
    virtual QSharedPointer<AcquisitionThread> getAcquisition() const;
    virtual void stopAcquisition() {}
    virtual void updateVideoOutput(bool bWaitRendering);

public slots:
    void refreshVideoOutput(bool bWaitRendering);
    void refreshVideoOutput();

private:
    QMainWindow *m_windowMain;
    // Guarded: a detached cell's widget is deleted before its controller.
    QPointer<QAbstractMediaView> m_view;
    QSharedPointer<MediaItemAtomic> m_mediaItem;
    IMediaGridIndex *m_gridController = nullptr;
};
