#pragma once
// What the cell controller tests share: fakes of the two up-call interfaces
// registered in the holder, a receiver that records posted events, frames cut
// from clips made by ffmpeg, and a fixture with a shown view and its bound
// controller.

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/frames/Frame.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamViewController.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QRgb>
#include <QSharedPointer>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class NamedStreamDevice;
class MediaItemAtomic;

namespace TkDevice
{
class Device;
class DeviceContext;
} // namespace TkDevice

namespace CellTest
{

// Records every event it receives (type and, for data frames, the bytes and stream).
class EventRecorder : public QObject
{
public:
    bool event(QEvent *event) override;
    int count(int type);
    QList<int> types();
    QByteArray lastData();
    QSharedPointer<NamedStreamDevice> lastStream();
    QSharedPointer<TkImage::PicturePixmap> lastPlatePicture();
    bool lastOverwrite();
    void clear();

private:
    QMutex m_mutex;
    QList<int> m_types;
    QByteArray m_data;
    QSharedPointer<NamedStreamDevice> m_stream;
    QSharedPointer<TkImage::PicturePixmap> m_plate;
    bool m_overwrite = false;
};

class FakePlayback : public IMediaPlaybackServices
{
public:
    bool isPlaying() const override;
    bool isSoundEnabled() const override;
    bool isPlateOverviewLocked() const override;
    void updateContentInfos(QObject *view, const StreamViewContentInfos &infos) override;
    QObject *dataFrameReceiver() override { return &receiver; }
    void updateCurrentTime(int gridIndex, qint64 seconds, quint32 microseconds) override;
    QStringList calls();

    std::atomic<bool> playing{true};
    std::atomic<bool> sound{false};
    std::atomic<bool> plateLocked{false};
    EventRecorder receiver;

private:
    void record(const QString &call) const;
    mutable QMutex m_mutex;
    mutable QStringList m_calls;
};

class FakeSearchMode : public ISearchModeServices
{
public:
    int getSearchMode() const override { return mode.load(); }
    std::atomic<int> mode{ModeNone};
};

// The media item manager as the cells' input and smart stream see it.
class FakeCellServices : public IStreamCellServices
{
public:
    bool isLiveMode() const override { return live; }
    bool isPlaying() const override { return playing; }
    void stopCycle() override { ++cycleStops; }
    void updateTimeBarExclusions(int grid) override { exclusionGrids.append(grid); }
    bool isSmartStreamEnabled(const QSharedPointer<NamedStreamDevice> &) const override { return smart; }
    void toggleMaximizedCell(QAbstractMediaViewController *cell, bool toggle, const QPlayStreamsParams &) override
    {
        maximized.append(cell);
        toggles.append(toggle);
    }
    void stopForCellRestart(QAbstractMediaViewController *cell) override { restarted.append(cell); }
    void replayGrid(const QPlayStreamsParams &request) override { replays.append(request); }

    bool live = true;
    bool playing = true;
    bool smart = false;
    int cycleStops = 0;
    QList<int> exclusionGrids;
    QList<QAbstractMediaViewController *> maximized;
    QList<bool> toggles;
    QList<QAbstractMediaViewController *> restarted;
    QList<QPlayStreamsParams> replays;
};

// Frames cut from clips made once per process.
const std::vector<QSharedPointer<FrameObject>> &h264Frames();     // 640x360, 10 frames, first is a key frame
const std::vector<QSharedPointer<FrameObject>> &jpegFrames();     // 640x360, 3 pictures
const std::vector<QSharedPointer<FrameObject>> &barsJpegFrames(); // 640x360 75 % colour bars, 3 pictures
// A fresh frame object over a copy of the buffer of another (its flags and time).
QSharedPointer<FrameObject> copyOf(const QSharedPointer<FrameObject> &frame);
QSharedPointer<FrameObject> statusFrame(int32_t status);
QSharedPointer<FrameObject> audioFrame(int bytes);
QSharedPointer<FrameObject> dataFrame(const QByteArray &bytes);
QSharedPointer<FrameObject> garbageVideoFrame();
QSharedPointer<FrameObject> undecodableVideoFrame();

// Runs as each picture goes to its decoder, with the cell's processing
// lock held (tests hold or watch a frame there); empty for none. The fixture
// clears it.
void setDecodeHook(std::function<void()> hook);

void processEvents();
// Whether two colours differ by at most tolerance in each channel.
bool near(QRgb a, QRgb b, int tolerance);
// ffmpeg's 75 % colour bars (smptebars), left to right.
inline constexpr std::array<QRgb, 7> Bars75{qRgb(191, 191, 191), qRgb(191, 191, 0), qRgb(0, 191, 191), qRgb(0, 191, 0),
                                            qRgb(191, 0, 191),   qRgb(191, 0, 0),   qRgb(0, 0, 191)};
// Processes events until the condition holds; false once timeoutMs have passed.
bool waitFor(const std::function<bool()> &condition, int timeoutMs);

class CellFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes the controller with the given acceleration kind and binds it to a new stream item.
    void makeCell(int hwAccelKind = 0);
    void feed(const QSharedPointer<FrameObject> &frame);
    // Plays the device's context into the bound cell through an acquisition
    // thread (stream 61) on a pool of its own: the cell listens first, then
    // the listeners after it. False when the thread does not prepare.
    bool startLive(const QSharedPointer<TkDevice::Device> &device,
                   const QSharedPointer<TkDevice::DeviceContext> &context, const QString &name,
                   const QList<QSharedPointer<FrameListener>> &after = {});
    // Stops the cell's acquisition and the pool's threads, and drops them.
    void stopLive();
    int painted() const { return view->displayedPictures(); }

    FakePlayback playback;
    FakeSearchMode searchMode;
    std::unique_ptr<QStreamView> view;
    QSharedPointer<QStreamViewController> controller;
    QSharedPointer<NamedStreamDevice> stream;
    QSharedPointer<MediaItemAtomic> item;
    uint32_t savedFlags = 0;
    QSharedPointer<AcquisitionThread> liveThread;
    std::unique_ptr<AcquisitionThreadPool> livePool;
};

} // namespace CellTest
