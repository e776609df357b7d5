#pragma once
// The widget of one stream cell: its layout is the canvas host, the overlay
// lies on top. It switches the canvas when the frame renderer asks for a
// kind, keeps the cell's frame and byte counts and turns them into rates,
// composes the information or error text, and hands every mouse, wheel,
// enter, leave and resize event to the cell controller's handler.

#include "acquisition/render/IRenderView.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QStreamOverlayViewEventHandler.h"
#include "support/QReadWriteLockable.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Timeval.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

class QEnterEvent;
class QImage;
class QResizeEvent;
class QStreamLicensePlateView;
class QStreamOverlayView;
class QWheelEvent;

class QStreamViewEventHandler
{
public:
    virtual ~QStreamViewEventHandler() = default;
    virtual void streamViewEntered(QEvent *event) = 0;
    virtual void streamViewLeft(QEvent *event) = 0;
    virtual void streamViewResized(QResizeEvent *event) = 0;
    virtual void streamViewDoubleClicked(QMouseEvent *event) = 0;
    virtual void streamViewWheelMoved(QWheelEvent *event) = 0;
    virtual void streamViewMouseMoved(QMouseEvent *event) = 0;
    virtual void streamViewMousePressed(QMouseEvent *event) = 0;
    virtual void streamViewMouseReleased(QMouseEvent *event) = 0;
    // True: the controller took the event; the motion blocks must not use it.
    virtual bool streamBlocksMousePressed(QMouseEvent *event) = 0;
    virtual bool streamBlocksMouseReleased(QMouseEvent *event) = 0;
    virtual bool streamBlocksMouseMoved(QMouseEvent *event) = 0;
};

// The rates of the last interval, as the information text shows them.
struct StreamViewRates {
    double videoFrameRate = 0;
    double videoDataRate = 0;
    double displayedRate = 0;
    double audioFrameRate = 0;
    double audioDataRate = 0;
};

class QStreamView : public QAbstractMediaView, public QStreamOverlayViewEventHandler, public IRenderView
{
    Q_OBJECT
public:
    explicit QStreamView(QWidget *parent = nullptr);
    ~QStreamView() override;

    void setEventHandler(QStreamViewEventHandler *handler) { m_handler = handler; }
    void clearEventHandler() { m_handler = nullptr; }
    QStreamOverlayView *getOverlayView() const { return m_overlay; }
    QStreamLicensePlateView *getLicensePlateView() const;
    bool isViewOverlayNeeded() const { return m_overlayNeeded; }

    // Any thread: the frame renderer's calls for every frame.
    bool requestCanvasKind(int kinds, bool forceQPainter);
    void setPicture(const QSharedPointer<QImage> &picture);
    void setFrameInfos(const TkCore::Timeval &time, const TkCore::Size &size, int flags) override;
    void addVideoFrame(int bytes, const QString &format);
    void addAudioFrame(int bytes, const QString &format);
    // A new play's first figures count its own frames only (GUI thread); the figures shown stay until then.
    void restartCounts();
    // Notices of why the cell shows something else than the stream's live
    // pictures, or nothing yet. Any thread. The most important one set opens
    // the information text, short enough for a small cell; the tool tip of
    // the text words every one set in full. By importance:
    // The stream plays but its pictures stopped decoding.
    void setPicturesUndecoded(bool undecoded);
    bool arePicturesUndecoded() const;
    // The picture held stands still because the camera does not answer.
    void setCameraSilent(bool silent);
    // Pictures can be shown only from the camera's next key picture.
    void setAwaitingKeyPicture(bool awaiting);
    // The stream's stored profile that its device does not list yet, so that
    // the device's default profile plays (empty: nothing to say).
    void setAwaitedProfile(const QString &profile);
    // The stored profile that the device's list, once read, lacks: its
    // default profile plays (empty: nothing to say).
    void setMissingProfile(const QString &profile);

    void setStreamTitles(int streamId, const QString &streamTitle, const QString &deviceTitle);
    // Back to a new view's black picture and empty figures (GUI thread).
    void clearPicture();
    int getStreamId() const { return m_streamId; }

    bool isHighlightOff() const { return getHighlightMode() == 0; }
    bool isBlocksHighlight() const { return getHighlightMode() == 1; }
    bool isLicensePlateHighlight() const { return getHighlightMode() == 3; }
    void setDigitalZoomOn() { m_digitalZoom = true; }
    void setDigitalZoomOff() { m_digitalZoom = false; }
    bool isDigitalZoomOn() const { return m_digitalZoom; }
    void select();

    // The cell's hooks.
    void windowMoved() override;
    void updateMediaInfos() override;
    void highlightModeChanged(int mode) override;
    QStreamBlocksView *getBlocksView() const override;
    void setAnalysisOverlaysVisible(bool enabled) override;
    void clearHighlightSelection() override;
    void updateStatistics(int intervalMs) override;
    // The same hooks by the names the cell's own callers use.
    void notifyMoved() { windowMoved(); }
    QStreamBlocksView *blocksView() const { return getBlocksView(); }
    void setSelectionEnabled(bool enabled) { setAnalysisOverlaysVisible(enabled); }
    void clearSelections() { clearHighlightSelection(); }
    void computeStatistics(int intervalMs) { updateStatistics(intervalMs); }

    // What the frame renderer sees of the view.
    // The canvas host; also what the frame renderer draws through.
    QImageCanvas *getImageCanvas() override { return m_canvas; }
    bool setCanvasType(int32_t kind, bool force) override { return requestCanvasKind(kind, force); }
    void setPicture(const QSharedPointer<QPicturePixmapImage> &picture) override;
    int32_t viewWidth() const override { return width(); }
    int32_t viewHeight() const override { return height(); }

    // The overlay's way up; the first four are the widget's own handlers.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    virtual bool blocksMousePressEvent(QMouseEvent *event) override;
    virtual bool blocksMouseReleaseEvent(QMouseEvent *event) override;
    virtual bool blocksMouseMoveEvent(QMouseEvent *event) override;

    // Tests and the cell's statistics readers.
    StreamViewRates rates();
    int displayedPictures() const { return m_displayedPictures; }
    bool isInError() const { return m_error; }
    int errorKind() const { return m_errorKind; }

signals:
    void frameInfosReceived(qint64 seconds, quint32 microseconds);
    void blocksSelectionChanged();

public slots:
    void updateErrorState(bool error, int kind);

private slots:
    void needViewOverlay(bool needed);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    bool event(QEvent *event) override;

private:
    void reinitializeCanvas(int type);
    // A notice's change shows at once, from whatever thread set it.
    void postMediaInfosUpdate();
    // The notices set, most important first: short, or worded in full. Under the lock.
    QStringList noticesLocked(bool full = false) const;

    QStreamViewEventHandler *m_handler = nullptr;
    int m_streamId = 0;
    QString m_streamTitle;
    QString m_deviceTitle;
    QImageCanvas *m_canvas = nullptr;
    // Guarded by m_lock: the frame information, counters, rates and formats.
    TkCore::Size m_pictureSize;
    TkCore::Timeval m_frameTime{0, 0};
    int m_videoFrames = 0;
    uint32_t m_videoBytes = 0;
    QString m_videoFormat;
    int m_pipelineFlags = 0;
    int m_audioFrames = 0;
    uint32_t m_audioBytes = 0;
    QString m_audioFormat;
    bool m_picturesUndecoded = false;
    bool m_cameraSilent = false;
    bool m_awaitingKeyPicture = false;
    QString m_awaitedProfile;
    QString m_missingProfile;
    StreamViewRates m_rates;
    // Raised by the canvas in the GUI thread.
    int m_displayedPictures = 0;
    bool m_error = false;
    int m_errorKind = 0;
    QStreamOverlayView *m_overlay = nullptr;
    bool m_digitalZoom = false;
    bool m_overlayNeeded = false;
    mutable QReadWriteLockable m_lock;
};
