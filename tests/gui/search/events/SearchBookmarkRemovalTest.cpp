// The "Delete" button of the bookmark search against the fake recording
// server: what reaches the fake for each kind of selected row, whether a
// search follows, and that no answer of the server shows a box.

#include "SearchResults.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "model/Preferences.h"
#include "records/AnalyticsItem.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"
#include "views/WindowMainSupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>

using namespace SearchTest;

namespace
{

constexpr const char kEventRemovalPath[] = "/service/events/remove";

class SearchBookmarkRemoval : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        devices = NamedDeviceList::create();
        devices->append(server);
        setNamedDeviceList(devices);
        setPreferences(Preferences::create());
        setFastTaskThread({});
        models = std::make_unique<QApplicationGUIModels>();
        window = WindowMainTest::makeWindow(models.get());
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), models.get()));
        ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
        search = QApplicationGUIManagers::getSearchEventManager();
        panel = QApplicationGUIControllers::getSearchPanelViewController();
        view = window->getSearchPanelView();
        results = models->getSearchResultsModel();
        QApplicationGUIManagers::getSearchModeManager()->setSearchMode(8);
        drain();
    }
    void TearDown() override
    {
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        models.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::ModelControllerTest::TearDown();
    }
    // What the mode switch left queued, a start included (it has nothing to search).
    void drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        search->getDelayTimer().stop();
    }
    // The row shown alone and selected.
    void showSelected(const QSharedPointer<SearchEvent> &row)
    {
        QSearchEventListEvent event(listOf({row}), true);
        QCoreApplication::sendEvent(search, &event);
        ASSERT_EQ(results->rowCount(), 1);
        panel->selectSourceIndex(results->index(0, 0), false, nullptr);
        ASSERT_EQ(panel->getSelectedEvent(), row);
    }

    TvTest::AppGlobalsGuard globals;
    QSharedPointer<NamedDeviceList> devices;
    std::unique_ptr<QApplicationGUIModels> models;
    std::unique_ptr<QWindowMain> window;
    QSearchEventManager *search = nullptr;
    QSearchPanelViewController *panel = nullptr;
    QSearchPanelView *view = nullptr;
    QStandardItemModel *results = nullptr;
};

TEST_F(SearchBookmarkRemoval, OnlyABookmarkOfAKnownServerIsRemovedAndNoAnswerShowsABox)
{
    const auto bookmark = [](int device) { return recording(4321, 1772359200, 0, 1772359210, 0, 0x40000, device); };
    const auto analytics = [] {
        auto item = QSharedPointer<AnalyticsItem>::create();
        item->deviceId = ModelTest::kServerId;
        item->remoteStreamId = 11;
        item->startTime = TkCore::Timeval(1772359200, 0);
        item->endTime = TkCore::Timeval(1772359200, 0);
        return SearchEvent::create(item);
    };
    struct Case {
        const char *name;
        std::function<QSharedPointer<SearchEvent>()> row;
        int status; // the fake's answer to the removal; 0: none expected
        bool searchesAgain;
    };
    const Case cases[] = {
        {"bookmark, accepted", [&] { return bookmark(ModelTest::kServerId); }, 200, true},
        {"bookmark, refused", [&] { return bookmark(ModelTest::kServerId); }, 403, true},
        {"bookmark of a removed server", [&] { return bookmark(ModelTest::kServerId + 40); }, 0, false},
        {"cash event", [] { return cash(77, 1772359200); }, 0, false},
        {"analytics item", analytics, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(peer->reset());
        if (c.status)
            ASSERT_TRUE(peer->answer(kEventRemovalPath, c.status, "<?xml version=\"1.0\"?><result/>"));
        const QSharedPointer<SearchEvent> row = c.row();
        showSelected(row);
        TvTest::ModalBoxFixture boxes;
        QSignalSpy scheduled(search, &QSearchEventManager::triggerStartEventSearch);
        view->getDeleteVirtualEventButton()->setEnabled(true);
        view->getDeleteVirtualEventButton()->click();
        const auto removals = peer->requestsTo(kEventRemovalPath);
        if (c.status) {
            ASSERT_EQ(removals.size(), 1u);
            EXPECT_NE(removals[0].query.find("4321"), std::string::npos) << removals[0].query;
        } else {
            EXPECT_TRUE(removals.empty());
        }
        EXPECT_EQ(scheduled.count(), c.searchesAgain ? 1 : 0);
        EXPECT_EQ(boxes.count(), 0);
        drain();
    }
}

} // namespace
