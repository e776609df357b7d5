// The bookmark search against the fake recording server: what the "Delete"
// button sends for each kind of selected row, whether a search follows, that
// no answer of the server to it shows a box; and the box of a search the
// server fails without a text of its own.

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
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "records/AnalyticsItem.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"
#include "views/WindowMainSupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace SearchTest;

namespace
{

constexpr const char kEventRemovalPath[] = "/service/events/remove";

// The fixture builds the real window, controllers and managers around the base fixture's `server`
// and lets `peer` answer their requests. A test shows a row with `showSelected()`, clicks a button
// of `view`, then reads what `peer` received and which boxes appeared.
class SearchServerAnswers : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        // A fatal failure in the base `SetUp()` returns from that function alone, so it is checked
        // here before `server` is used.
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
        // The mode switch queues events of its own; `drain()` clears them so that a test's counts
        // start from a quiet bench.
        QApplicationGUIManagers::getSearchModeManager()->setSearchMode(8);
        drain();
    }
    void TearDown() override
    {
        // Teardown runs against the order of `SetUp()`: managers, controllers, window, then the
        // models the window was built on.
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        models.reset();
        // No event loop runs here, so objects released with `deleteLater()` are destroyed by this
        // call, before the base fixture is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::ModelControllerTest::TearDown();
    }
    // What the mode switch left queued, a start included (it has nothing to search).
    void drain()
    {
        // Posted events are delivered without running an event loop, so no timer fires meanwhile.
        // The delay timer is then stopped, which keeps a scheduled start from running later.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        search->getDelayTimer().stop();
    }
    // The row shown alone and selected.
    void showSelected(const QSharedPointer<SearchEvent> &row)
    {
        // `sendEvent()` delivers at once and takes no ownership, so the event can live on the
        // stack and the model is filled when the call returns.
        QSearchEventListEvent event(listOf({row}), true);
        QCoreApplication::sendEvent(search, &event);
        ASSERT_EQ(results->rowCount(), 1);
        panel->selectSourceIndex(results->index(0, 0), false, nullptr);
        ASSERT_EQ(panel->getSelectedEvent(), row);
    }

    // Declared first, hence destroyed after the other members of this class.
    TvTest::AppGlobalsGuard globals;
    QSharedPointer<NamedDeviceList> devices;
    std::unique_ptr<QApplicationGUIModels> models;
    std::unique_ptr<QWindowMain> window;
    // The four raw pointers are borrowed from the managers, controllers, window and models, and
    // must not be used once `TearDown()` has disposed of those.
    QSearchEventManager *search = nullptr;
    QSearchPanelViewController *panel = nullptr;
    QSearchPanelView *view = nullptr;
    QStandardItemModel *results = nullptr;
};

TEST_F(SearchServerAnswers, OnlyABookmarkOfAKnownServerIsRemovedAndNoAnswerShowsABox)
{
    // The id 4321 is what the removal request is searched for below; `device` decides whether the
    // row belongs to the listed server.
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
        // A factory, so the row is created inside the loop for its own case.
        std::function<QSharedPointer<SearchEvent>()> row;
        int status; // the fake's answer to the removal; 0: none expected
        // True for the refused removal too: a search follows the request whatever the server
        // answered.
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
        // The second case again expects exactly one removal request, so those of the case before
        // must not be counted.
        ASSERT_TRUE(peer->reset());
        if (c.status)
            ASSERT_TRUE(peer->answer(kEventRemovalPath, c.status, "<?xml version=\"1.0\"?><result/>"));
        const QSharedPointer<SearchEvent> row = c.row();
        showSelected(row);
        TvTest::ModalBoxFixture boxes;
        // The spy and the box fixture are created after the row is selected, so they record what
        // the click causes and not the selection.
        QSignalSpy scheduled(search, &QSearchEventManager::triggerStartEventSearch);
        // `click()` does nothing on a disabled button. Enabling it by hand makes the handler
        // itself face the rows that must not be removed.
        view->getDeleteVirtualEventButton()->setEnabled(true);
        view->getDeleteVirtualEventButton()->click();
        // Read straight after the click with no event loop in between: the request has to be sent
        // within the click. The size check below also guards `removals[0]`.
        const auto removals = peer->requestsTo(kEventRemovalPath);
        if (c.status) {
            ASSERT_EQ(removals.size(), 1u);
            EXPECT_NE(removals[0].query.find("4321"), std::string::npos) << removals[0].query;
        } else {
            EXPECT_TRUE(removals.empty());
        }
        EXPECT_EQ(scheduled.count(), c.searchesAgain ? 1 : 0);
        EXPECT_EQ(boxes.count(), 0);
        // A search scheduled by this case is dropped here, so it cannot run during the next one.
        drain();
    }
}

TEST_F(SearchServerAnswers, ASearchTheServerFailsShowsTheGeneralErrorFromTheStartButton)
{
    // The stream has its own id, 111, and channel id 11 on the server. It gives the search
    // something to ask for, unlike the empty bench of the first test.
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
    stream->setId(111);
    stream->setType(NamedStreamDevice::TypeVideo);
    stream->getDeviceContext()->setChannelId(TkCore::String("11"));
    stream->setImported(true);
    server->addStream(stream);
    bool changed = false;
    search->selectStream(stream, &changed);
    ASSERT_TRUE(changed);
    // Whatever selecting the stream queued is cleared, leaving the button click as the one start
    // that is measured.
    drain();
    ASSERT_TRUE(peer->answer("/service/list_recording_events", 500, "failure", "text/plain"));
    // The check is relative to this count, so requests made earlier do not matter: the click must
    // add exactly one.
    const size_t before = peer->requestsTo("/service/list_recording_events").size();
    TvTest::ModalBoxFixture boxes;
    view->getSearchButton()->click();
    EXPECT_EQ(peer->requestsTo("/service/list_recording_events").size(), before + 1);
    // One box is required before `records()[0]` is read. Its text is the general one, not the
    // "failure" body the server sent.
    ASSERT_EQ(boxes.count(), 1);
    const TvTest::ModalBoxRecord box = boxes.records()[0];
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_EQ(box.text, QStringLiteral("An error occurs during the search"));
    EXPECT_EQ(box.icon, int(QMessageBox::Critical));
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    // A failed search must also leave the searching state, or the manager would still count as
    // busy.
    EXPECT_FALSE(search->isSearching());
    drain();
}

} // namespace
