// The program's end while four cells play live, at the level of the media
// item manager (also in the ThreadSanitizer build): every grid stopped, the
// acquisition pool stopped and emptied, then the manager and the main window
// deleted. No acquisition may still run, or still be pooled, when a cell or
// the window goes, so that no frame reaches a deleted view.

#include "MediaTestSupport.h"
#include "e2e/FirstLivePicture.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MediaItemAtomic.h"
#include "model/QMediaItemsIdentifier.h"
#include "support/gui/Eventually.h"
#include "support/gui/ShownPictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

namespace
{

constexpr int LiveCells = 4;
constexpr int PlayWithinMs = 20000;
constexpr int PicturesBeforeEnd = 3;

using TvTest::eventually;

class LiveShutdown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        ASSERT_TRUE(peers.startRtsp());
        ASSERT_TRUE(peers.startMjpeg());
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1024, 768);
        window->show();
        window->setViewMode(ViewMode::Video);
        manager = std::make_unique<QMediaItemManager>();
        manager->setAcquisitionPool(&pool);
        manager->init(window.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Only when a test stopped half-way.
        if (manager)
            manager->stopAllGrids();
        manager.reset();
        pool.lock(QStringLiteral("Main"));
        pool.stopAll();
        pool.clear();
        pool.unlock(QStringLiteral("Main"));
        window.reset();
        MediaTest::flushDeferredDeletes();
    }

    // The RTSP bars, ball and small ball and the MJPEG bars in grid 0, each
    // cell showing pictures; false when they did not within the bound.
    bool playFour()
    {
        auto items = MediaItemAtomicList::create();
        QString identifier;
        const struct {
            uint32_t id;
            const char *path;
            bool http;
        } streams[] = {{91, "/bars", false}, {92, "/h264", false}, {93, "/h264small", false}, {94, "/bars.mjpg", true}};
        for (const auto &s : streams) {
            auto stream = MediaTest::makeStream(s.id, s.id, QStringLiteral("Live %1").arg(s.id),
                                                s.http ? peers.mjpegPort : peers.rtspPort, QString::fromLatin1(s.path));
            stream->setType(NamedStreamDevice::TypeVideo);
            if (s.http)
                stream->getDeviceContext()->setAccessProtocol(IAccessProtocol::Http);
            items->addStream(stream);
            identifier += QStringLiteral("S%1;").arg(s.id);
        }
        QPlayStreamsParams request(true, false);
        request.setGridIdentifier(0);
        request.setNewStreams(true);
        request.setMediaItemsIdentifier(QMediaItemsIdentifier::fromString(identifier));
        TvTest::ShownPictures shown;
        manager->playMediaItems(items, request);
        return eventually(
            [&] {
                views.clear();
                acquisitions.clear();
                QMediaGridViewController *grid = manager->getGridController(0);
                if (!grid || grid->getCellCount() != LiveCells)
                    return false;
                for (int i = 0; i < LiveCells; ++i) {
                    auto cell = grid->getMediaViewController(i).dynamicCast<QStreamViewController>();
                    auto *view = cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr;
                    if (!view || shown.of(view) < PicturesBeforeEnd || !cell->hasAcquisition())
                        return false;
                    views << view;
                    acquisitions << QPointer<AcquisitionThread>(cell->getAcquisition().data());
                }
                return true;
            },
            PlayWithinMs);
    }

    // Counts what still runs, or is pooled, each time a cell or the window goes.
    void watchDeletions()
    {
        const auto check = [this] {
            for (const QPointer<AcquisitionThread> &thread : std::as_const(acquisitions))
                runningAtDeletion += thread && thread->isRunning() ? 1 : 0;
            pooledAtDeletion += pool.count();
        };
        for (QStreamView *view : std::as_const(views))
            QObject::connect(view, &QObject::destroyed, [this, check] {
                ++deletedViews;
                check();
            });
        QObject::connect(window.get(), &QObject::destroyed, [this, check] {
            ++deletedWindows;
            check();
        });
    }

    FirstPicture::Peers peers;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    AcquisitionThreadPool pool;
    std::unique_ptr<QMediaItemManager> manager;
    QList<QStreamView *> views;
    QList<QPointer<AcquisitionThread>> acquisitions;
    int deletedViews = 0;
    int deletedWindows = 0;
    int runningAtDeletion = 0;
    int pooledAtDeletion = 0;
};

TEST_F(LiveShutdown, EveryAcquisitionEndsBeforeTheCellsAndTheWindowAreDeleted)
{
    ASSERT_TRUE(playFour()) << "the four cells did not play";
    ASSERT_EQ(pool.count(), LiveCells);
    watchDeletions();

    // As the program's shutdown: the streams, then the pool, then the GUI.
    manager->stopAllGrids();
    pool.lock(QStringLiteral("Main"));
    pool.stopAll();
    pool.clear();
    pool.unlock(QStringLiteral("Main"));
    for (const QPointer<AcquisitionThread> &thread : std::as_const(acquisitions))
        EXPECT_TRUE(!thread || !thread->isRunning()) << "an acquisition runs on after the pool's stop";
    manager.reset();
    window.reset();
    MediaTest::flushDeferredDeletes();

    EXPECT_EQ(deletedViews, LiveCells);
    EXPECT_EQ(deletedWindows, 1);
    EXPECT_EQ(runningAtDeletion, 0);
    EXPECT_EQ(pooledAtDeletion, 0);
}

// Stopping the grids alone already ends the cells' acquisitions and takes
// them out of the pool: the views they fed are gone by then.
TEST_F(LiveShutdown, StoppingEveryGridEndsTheFourAcquisitionsBeforeTheirViewsGo)
{
    ASSERT_TRUE(playFour()) << "the four cells did not play";
    watchDeletions();
    manager->stopAllGrids();
    MediaTest::flushDeferredDeletes();
    EXPECT_EQ(deletedViews, LiveCells);
    EXPECT_EQ(runningAtDeletion, 0);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(window->getPlayState(), PlayState::Stopped);
}

} // namespace
