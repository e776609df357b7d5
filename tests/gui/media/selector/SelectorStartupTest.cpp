// What the start-up makes around the media list: the controllers holder
// creates the media list's controller on the window's panel and registers its
// replay service; the managers holder registers the search stand-ins; the
// stand-in event filter plays a 1201 that carries a media list.
#include "MediaSelectorSupport.h"

#include "app/events/StreamEvents.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/controllers/IMediaListServices.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/core/Block8.h"

#include <QAction>
#include <QDateTime>

using namespace SelectorTest;

class SelectorStartup : public SelectorFixture
{
protected:
    void TearDown() override
    {
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        SelectorFixture::TearDown();
    }
    void buildWindow()
    {
        fillModels();
        window = std::make_unique<QWindowMain>(models.get(), QStringLiteral("Talvenor-viewer"), false);
    }
};

TEST_F(SelectorStartup, ControllersHolderCreatesTheMediaListControllerOnTheWindowsPanel)
{
    buildWindow();
    ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), models.get()));
    QMediaSelectorViewController *selector = QApplicationGUIControllers::getMediaSelectorViewController();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(QApplicationGUIControllers::getMediaListServices(), static_cast<IMediaListServices *>(selector));
    EXPECT_EQ(selector->getView(), window->getMediaSelectorView());
    EXPECT_EQ(list()->getServerView()->model(), selector->getMediaCategoryProxyModel());
    EXPECT_EQ(list()->getDataView()->model(), selector->getStreamFilterProxyModel());
    // Set up in full: "All" and the first source chosen, the tips running.
    EXPECT_EQ(categorySelection()->selectedIndexes().size(), 1);
    EXPECT_EQ(sourceSelection()->selectedIndexes().size(), 1);
    EXPECT_TRUE(selector->getTipTimer()->isActive());

    QApplicationGUIControllers::dispose();
    EXPECT_EQ(QApplicationGUIControllers::getMediaSelectorViewController(), nullptr);
    EXPECT_EQ(QApplicationGUIControllers::getMediaListServices(), nullptr);
    // The panel, which outlives the holder at shutdown, keeps no pointer to the proxies.
    EXPECT_EQ(list()->getServerView()->model(), nullptr);
}

TEST_F(SelectorStartup, ManagersHolderRegistersTheSearchManagersWhileItLives)
{
    buildWindow();
    ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
    ISearchModeServices *mode = QApplicationGUIManagers::getSearchModeServices();
    ISearchEventServices *events = QApplicationGUIManagers::getSearchEventServices();
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(events, nullptr);
    auto *modeManager = dynamic_cast<QSearchModeManager *>(mode);
    ASSERT_NE(modeManager, nullptr);
    EXPECT_EQ(modeManager, QApplicationGUIManagers::getSearchModeManager());
    // Nothing stored: the start-up mode and the stored mode read -1, applied as they stand.
    EXPECT_EQ(mode->getSearchMode(), -1);
    modeManager->setSearchMode(ISearchModeServices::ModeHeatMap);
    EXPECT_TRUE(mode->isHeatMapMode());
    EXPECT_FALSE(mode->isCashRegisterMode());

    // A second init leaves everything as it is.
    EXPECT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
    EXPECT_EQ(QApplicationGUIManagers::getSearchModeServices(), mode);
    EXPECT_EQ(QApplicationGUIManagers::getSearchEventServices(), events);

    QApplicationGUIManagers::dispose();
    EXPECT_EQ(QApplicationGUIManagers::getSearchModeServices(), nullptr);
    EXPECT_EQ(QApplicationGUIManagers::getSearchEventServices(), nullptr);
}

TEST_F(SelectorStartup, EventFilterPlaysAMediaListCarriedByAPlayEventIntoTheMainGrid)
{
    buildWindow();
    ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
    QGUIEventFilter filter;
    filter.setWindowMain(window.get());
    QCoreApplication::instance()->installEventFilter(&filter);
    // The streams of the main grid's cells.
    const auto mainGridStreams = [] {
        QList<uint32_t> ids;
        QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
        QMediaGridViewController *grid = manager ? manager->getGridController(QMediaItemManager::MainGrid) : nullptr;
        if (!grid)
            return ids;
        for (const auto &cell : grid->getMediaViewControllers()) {
            const auto &item = cell ? cell->getMediaItem() : QSharedPointer<MediaItemAtomic>();
            if (item && item->stream)
                ids << item->stream->getId();
        }
        return ids;
    };

    // Identifiers alone wait for the real filter.
    QStreamPlayEvent identifiers(QMediaItemsIdentifier::fromString(QStringLiteral("S200;")));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &identifiers);
    EXPECT_FALSE(mainGridStreams().contains(camAVideo->getId()));

    auto items = MediaItemAtomicList::create();
    items->addStream(camAAudio);
    items->addStream(camAVideo);
    QStreamPlayEvent play(items);
    play.patternId = 3;
    QCoreApplication::sendEvent(QCoreApplication::instance(), &play);
    QCoreApplication::instance()->removeEventFilter(&filter);
    EXPECT_TRUE(mainGridStreams().contains(camAVideo->getId())) << "the list never reached the main grid";
    EXPECT_TRUE(window->getApplicationActions()->getActionViewVideo()->isChecked());
    EXPECT_EQ(window->getViewMode(), ViewMode::Video);
}
