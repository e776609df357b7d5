// The media list's arrow keys while one cell of the real main grid is shown
// alone (offscreen, real manager, grids and acquisition pool): they step
// through the grid's cells and leave the media list alone.

#include "MediaTestSupport.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace
{

// The manager of this test in place of the holder's.
class ManagerTarget : public QMediaListPlayTarget
{
public:
    // Plays are only counted, while the three calls the arrow keys depend on go to the real
    // manager. The pointer is not owned, so the manager has to live as long as calls can arrive.
    explicit ManagerTarget(QMediaItemManager *manager) : manager(manager) {}
    void playMediaItems(const QSharedPointer<MediaItemAtomicList> &, const QPlayStreamsParams &) override { ++plays; }
    bool areAllCellsVisible(int grid) override { return manager->areAllCellsVisible(grid); }
    void maximizeNextCell(int grid) override { manager->maximizeNextCell(grid); }
    void maximizePreviousCell(int grid) override { manager->maximizePreviousCell(grid); }
    QMediaItemManager *manager;
    int plays = 0;
};

class ArrowGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        // A failure here ends SetUp and skips the test body, but GoogleTest still runs TearDown,
        // which then meets pointers that were never filled.
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1024, 768);
        window->show();
        window->setViewMode(ViewMode::Video);
        manager = std::make_unique<QMediaItemManager>();
        manager->setAcquisitionPool(&pool);
        manager->init(window.get());
        manager->setStreamProfileMode(2);
        services = std::make_unique<QMediaItemManagerCellServices>(manager.get());
        IStreamCellServices::set(services.get());
        target = std::make_unique<ManagerTarget>(manager.get());
        controller = std::make_unique<QMediaSelectorViewController>();
        // The target must be known before init(), as the controller asks it whether all cells are
        // visible and has it step through them.
        controller->setPlayTarget(target.get());
        // A plain QObject ignores custom events, so preference events sent to it have no effect.
        controller->setPreferencesReceiver(&preferencesSink);
        controller->init(window->getMediaSelectorView(), window.get(), &models);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The controller goes while its target, window and models still exist. The grids are
        // stopped before their manager is destroyed, and the deferred deletes are flushed so that
        // widgets and controllers queued with deleteLater() are gone before the pool is emptied.
        controller.reset();
        services.reset();
        // Null when SetUp ended at its first check.
        if (manager)
            manager->stopAllGrids();
        manager.reset();
        MediaTest::flushDeferredDeletes();
        // The pool is locked around both calls, and the threads are stopped before the list is
        // cleared. Lock and unlock use the same name.
        pool.lock(QStringLiteral("Main"));
        pool.stopAll();
        pool.clear();
        pool.unlock(QStringLiteral("Main"));
        window.reset();
        MediaTest::flushDeferredDeletes();
    }

    // Streams that nothing answers: the cells exist and run their acquisitions.
    void playStreams(int count)
    {
        auto items = MediaItemAtomicList::create();
        for (int i = 0; i < count; ++i) {
            // Each stream gets its own id, 300, 301 and so on, so that a count of three yields
            // three separate streams for the grid.
            auto stream = MediaTest::makeStream(300 + uint32_t(i), 300 + uint32_t(i),
                                                QStringLiteral("Stream %1").arg(i), 1, QStringLiteral("/bars"));
            stream->setType(NamedStreamDevice::TypeVideo);
            items->addStream(stream);
        }
        QPlayStreamsParams params(true, false);
        params.setGridIdentifier(0);
        params.setNewStreams(true);
        manager->playMediaItems(items, params);
    }
    // Returns the index of the cell shown alone, -1 when all cells are visible and -2 when no cell
    // is shown at all. The two negative values keep a wrongly emptied grid apart from a normal
    // one.
    int shownAlone() const
    {
        QMediaGridViewController *grid = manager->getGridController(0);
        if (grid->areAllCellsVisible())
            return -1;
        // isHidden() reads the cell's own state. isVisible() would also be false when some parent
        // is not on screen, and would then say nothing about the cell.
        for (int i = 0; i < grid->getMediaViewControllers().size(); ++i)
            if (!grid->getMediaViewController(i)->getMediaView()->isHidden())
                return i;
        return -2;
    }

    // Declared ahead of the window and the controller, which both receive its address, so it is
    // destroyed after them.
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    AcquisitionThreadPool pool;
    std::unique_ptr<QMediaItemManager> manager;
    std::unique_ptr<QMediaItemManagerCellServices> services;
    std::unique_ptr<ManagerTarget> target;
    std::unique_ptr<QMediaSelectorViewController> controller;
    QObject preferencesSink;
};

} // namespace

TEST_F(ArrowGrid, WhileACellIsShownAloneTheArrowsStepThroughTheMainGridsCells)
{
    playStreams(3);
    // The counterpart to the steps below: with all cells visible the same call must not maximize
    // one.
    controller->playNextItem();
    EXPECT_EQ(shownAlone(), -1) << "with every cell shown the arrows belong to the media list";

    // Starts from cell 0 shown alone, which is the condition that turns the arrows over to the
    // grid.
    manager->toggleMaximizedCell(manager->getGridController(0)->getMediaViewController(0).data(), true,
                                 QPlayStreamsParams(false, false));
    ASSERT_EQ(shownAlone(), 0);
    // Collected first and compared as one list, so a failure shows the whole path through the
    // cells.
    QList<int> steps;
    for (int i = 0; i < 3; ++i) {
        controller->playNextItem();
        steps << shownAlone();
    }
    controller->playPreviousItem();
    steps << shownAlone();
    // With three cells, next goes 0 to 1, 1 to 2 and then round to 0; previous from 0 goes round
    // to 2.
    EXPECT_EQ(steps, (QList<int>{1, 2, 0, 2}));
    EXPECT_EQ(target->plays, 0) << "nothing of the media list was played";
}
