// Selecting a cash-register result fetches the event from its recording
// server (the fake) and shows the answer's text; only the newest selection's
// answer is shown.

#include "SearchResults.h"
#include "app/paths/ProgramDeviceList.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "model/MediaItemAtomic.h"
#include "model/Preferences.h"
#include "records/CashTicket.h"
#include "support/QtMessageCapture.h"
#include "support/TestSecrets.h"
#include "support/app/AppGlobalsGuard.h"
#include "views/WindowMainSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

#include <tuple>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

// Both the answers given to the fake and the request counts use this path, so the two cannot drift
// apart.
constexpr const char kShowPath[] = "/service/cash/show_event";

// The title goes into the XML unescaped, so a caller that wants markup characters must pass
// entities, as in "&lt;b&gt;". The id is 9 whatever event was asked for; tests that select event 1
// or 2 still expect this answer's text, so they rely on the id not being compared.
std::string answerOf(int type, const char *title)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cash_events><cash_event type_event=\"") +
           std::to_string(type) + "\" id=\"9\"><title>" + title + "</title></cash_event></cash_events>";
}

// Runs the real window, controllers and managers against the fake server. Tests drive the panel
// through fetch() and read the result from the read-only text box, while the peer's request log
// tells what was asked.
class SearchCashFetch : public ModelTest::ModelControllerTest
{
protected:
    // The global device list and preferences are set before the window and controllers are built,
    // and the panel is looked up after the controllers' init has succeeded. A failed ASSERT leaves
    // this method at once, so the pointers after it stay null.
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        // The device list is global to the process; it is kept here so that TearDown can put it
        // back and other tests do not see this server.
        savedDevices = getNamedDeviceList();
        auto devices = NamedDeviceList::create();
        devices->append(server);
        setNamedDeviceList(devices);
        preferences = Preferences::create();
        setPreferences(preferences);
        setFastTaskThread({});
        models = std::make_unique<QApplicationGUIModels>();
        window = WindowMainTest::makeWindow(models.get());
        ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), models.get()));
        ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models->getSearchResultsModel()));
        panel = QApplicationGUIControllers::getSearchPanelViewController();
        view = window->getSearchPanelView();
        details = nullptr;
        // The details box has no getter in use here, so it is found as the read-only text edit
        // below the panel view. If there were several, the last one found would be taken; with
        // none, the null set above fails the assertion.
        for (QTextEdit *edit : view->findChildren<QTextEdit *>())
            if (edit->isReadOnly())
                details = edit;
        ASSERT_NE(details, nullptr);
    }
    // Takes things down in the reverse order of SetUp: managers, controllers, window, then models.
    // The window was built on a raw pointer to the models, so it has to go before them.
    void TearDown() override
    {
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        models.reset();
        setNamedDeviceList(savedDevices);
        // Deferred deletions normally wait for an event loop, and none runs after this point in
        // the test. Sending them now destroys such objects before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::ModelControllerTest::TearDown();
    }
    // Stands for a result picked in the list. TypeTicket gives a ticket and any other value a
    // drawer opening, whose type is sent as type_event=2.
    QSharedPointer<CashEvent> selected(int id, int type = CashEvent::TypeDrawerOpen) const
    {
        // The explicit conversion gives the two branches of the conditional the common pointer
        // type.
        QSharedPointer<CashEvent> event =
            type == CashEvent::TypeTicket ? QSharedPointer<CashEvent>(CashTicket::create()) : CashDrawerOpen::create();
        event->setId(id);
        // The device id is how the panel finds the server to ask; an id outside the device list
        // leads to no request.
        event->setDeviceId(int(server->getId()));
        return event;
    }
    // Returns the panel's own verdict and drops the parsed detail, because the tests look at the
    // shown text. True does not mean that the text changed: an empty event list also gives true.
    bool fetch(const QSharedPointer<CashEvent> &event)
    {
        QSharedPointer<CashEvent> detail;
        return panel->showCashEventDetails(event, detail);
    }

    // Declared first, so it is constructed before the fixture's other members and destroyed after
    // them.
    TvTest::AppGlobalsGuard globals;
    QSharedPointer<NamedDeviceList> savedDevices;
    QSharedPointer<Preferences> preferences;
    std::unique_ptr<QApplicationGUIModels> models;
    std::unique_ptr<QWindowMain> window;
    // This pointer and the two below do not own anything. They are valid from the end of SetUp
    // until TearDown disposes of the controllers and resets the window.
    QSearchPanelViewController *panel = nullptr;
    QSearchPanelView *view = nullptr;
    QTextEdit *details = nullptr;
};

TEST_F(SearchCashFetch, TheAnswersTypeChoosesTheTextAndEverySelectionAsksAgain)
{
    QtMessageCapture log;
    // The selected event is a drawer opening (type 2) but the answer says type 3, a ticket. The
    // "Total:" line checked below can therefore come only from following the answer's type.
    ASSERT_TRUE(peer->answer(kShowPath, 200, answerOf(3, "Ticket &lt;b&gt;")));
    EXPECT_TRUE(fetch(selected(9)));
    // Two renderings are accepted, the decoded tag or the entity as typed. A title taken as markup
    // would lose its tag and match neither.
    EXPECT_TRUE(details->toPlainText().startsWith(QStringLiteral("Ticket <b>\n")) ||
                details->toPlainText().startsWith(QStringLiteral("Ticket &lt;b&gt;\n")));
    EXPECT_TRUE(details->toPlainText().contains(QStringLiteral("Total:\n")));
    // The same id a second time: the request count of 2 below shows that the first answer is not
    // reused.
    EXPECT_TRUE(fetch(selected(9)));
    const auto requests = peer->requestsTo(kShowPath);
    ASSERT_EQ(requests.size(), 2u);
    // The query carries the type of the selected event, 2, not the 3 that the server answers with.
    EXPECT_EQ(requests[0].query, "event_id=9&type_event=2");
    // The server is configured with a password; no message logged during the fetches may contain
    // it.
    for (const auto &m : log.messages())
        EXPECT_FALSE(m.second.contains(QLatin1String(TvTest::Secrets::ServerPassword))) << m.second.toStdString();
}

TEST_F(SearchCashFetch, FailuresKeepThePreviousText)
{
    ASSERT_TRUE(peer->answer(kShowPath, 200, answerOf(2, "Drawer")));
    ASSERT_TRUE(fetch(selected(1)));
    // The reference text for the three cases below. It has to come from a successful fetch,
    // otherwise an empty box would pass as unchanged.
    const QString shown = details->toPlainText();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Drawer\n")));

    // Capturing starts after the good fetch, so the counts of 1 below belong to the failing ones.
    QtMessageCapture log;
    // A later answer for the same path takes over from the earlier one, so the same route can now
    // fail.
    ASSERT_TRUE(peer->answer(kShowPath, 500, "no"));
    EXPECT_FALSE(fetch(selected(2)));
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 1);
    EXPECT_EQ(details->toPlainText(), shown);

    // A valid document without events is not an error: the fetch returns true and logs at debug
    // level, yet the text stays.
    ASSERT_TRUE(peer->answer(kShowPath, 200, "<cash_events/>"));
    EXPECT_TRUE(fetch(selected(3)));
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Model] No cash event detail retrieved")), 1);
    EXPECT_EQ(details->toPlainText(), shown);

    // A device no longer configured: no request, nothing shown.
    const size_t before = peer->requestsTo(kShowPath).size();
    auto gone = selected(4);
    // An id that is not in the device list, which holds just this one server.
    gone->setDeviceId(int(server->getId()) + 100);
    EXPECT_FALSE(fetch(gone));
    EXPECT_EQ(peer->requestsTo(kShowPath).size(), before);
    EXPECT_EQ(details->toPlainText(), shown);
}

TEST_F(SearchCashFetch, UnreachableServerKeepsThePreviousText)
{
    ASSERT_TRUE(peer->answer(kShowPath, 200, answerOf(2, "Drawer")));
    ASSERT_TRUE(fetch(selected(1)));
    const QString shown = details->toPlainText();
    // This server is in the device list, so the lookup succeeds and the connection itself fails,
    // unlike the unknown device of the previous test. Its id 77 is what the event below refers to.
    auto elsewhere = ModelTest::makeServer(ModelTest::closedPort(), false, 77);
    getNamedDeviceList()->append(elsewhere);
    auto event = selected(2);
    event->setDeviceId(77);
    QtMessageCapture log;
    EXPECT_FALSE(fetch(event));
    // A refused connection is reported with the same message as an HTTP 500.
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Model] Error to download the file")), 1);
    EXPECT_EQ(details->toPlainText(), shown);
}

TEST_F(SearchCashFetch, ANewerSelectionAbortsTheWaitingFetchAndWins)
{
    // A's answer holds its last chunk until released; B answers at once.
    const std::string a = answerOf(2, "Drawer A");
    // The cut at half the body makes two chunks and the gate holds back the second, so A's fetch
    // is surely still waiting when B is selected. After 5000 ms the gate no longer holds.
    ASSERT_TRUE(peer->route(std::string("{\"path\":\"") + kShowPath +
                            "\",\"query\":\"event_id=1&type_event=2\",\"status\":200,\"headers\":{\"Content-Type\":"
                            "\"application/xml\"},\"body\":" +
                            DeviceTest::DevicePeer::quoted(a) + ",\"chunked\":true,\"cuts\":[" +
                            std::to_string(a.size() / 2) + "],\"gate\":\"a\",\"gate_ms\":5000}"));
    // Matched on event 2's query, so A's gated route does not serve B and the other way round.
    ASSERT_TRUE(peer->answer(kShowPath, 200, answerOf(2, "Drawer B"), "application/xml", "event_id=2&type_event=2"));
    bool bDone = false;
    // Fires while the fetch of A below is waiting, which works because that wait lets Qt events
    // run. B's fetch is thus nested inside A's call and finishes before it returns.
    QTimer::singleShot(300, [&] {
        fetch(selected(2));
        bDone = true;
    });
    fetch(selected(1));
    EXPECT_TRUE(bDone);
    EXPECT_TRUE(details->toPlainText().startsWith(QStringLiteral("Drawer B\n")))
        << details->toPlainText().toStdString();
    const auto requests = peer->requestsTo(kShowPath);
    ASSERT_EQ(requests.size(), 2u);
    // Fewer than two chunks sent means that A's request ended early, and not that its full answer
    // arrived and was ignored.
    EXPECT_LT(requests[0].chunksSent, 2);
    // Released after the check above; opened earlier, the gate could let the second chunk out and
    // spoil the count.
    peer->release("a");
}

// ---------------------------------------------------------------- playback

class SearchPlayback : public SearchCashFetch
{
protected:
    void SetUp() override
    {
        SearchCashFetch::SetUp();
        // Stream ids and channel ids differ on purpose. The tests pass 11 or 12 to
        // playRecordingEvent and get streams 31 and 32, so the lookup goes by channel.
        for (const auto &[id, channel] : {std::pair{31u, "11"}, std::pair{32u, "12"}}) {
            auto stream = NamedStreamDevice::create(server);
            stream->setId(id);
            stream->setImported(true);
            stream->getDeviceContext()->setChannelId(TkCore::String(channel));
            server->addStream(stream);
        }
    }
    QLabel *label() const { return view->getPlayStatusLabel(); }
};

TEST_F(SearchPlayback, APlayedEventRunsTheTimerForItsWholeSeconds)
{
    const int id = int(server->getId());
    label()->setText(QStringLiteral("Play"));
    // The exact span is 1.1001 s, but the timer is expected to run 2000 ms, as 1002 - 1000 gives;
    // cutting the span to 1 s would end the playback early.
    panel->playRecordingEvent(id, 11, 5, 7, TkCore::Timeval(1000, 900000), TkCore::Timeval(1002, 100), 0, false);
    EXPECT_TRUE(panel->getPlayStateTimer().isActive());
    EXPECT_EQ(panel->getPlayStateTimer().interval(), 2000);
    EXPECT_EQ(server->getStreamById(31)->getDeviceContext()->analyzeType(), 0);

    // Provider 118 asks for the origin stream's analysis overlay; a paused picture runs no timer.
    // The overlay is the playback's: the configured stream stays as it is.
    panel->getPlayStateTimer().stop();
    panel->playRecordingEvent(id, 12, 5, 118, TkCore::Timeval(1000, 0), TkCore::Timeval(1002, 0), 1, false);
    EXPECT_FALSE(panel->getPlayStateTimer().isActive());
    EXPECT_EQ(server->getStreamById(32)->getDeviceContext()->analyzeType(), 0);
    EXPECT_EQ(server->getStreamById(32)->getDeviceContext()->analyzeStreamId(), 0);
    const QSharedPointer<MediaItemAtomicList> items = QApplicationGUIManagers::getMediaItemManager()->getMediaItems(1);
    // The checks run left to right, so a null list or an empty one fails the assertion without
    // being dereferenced.
    ASSERT_TRUE(items && items->size() == 1 && items->first()->stream);
    const QSharedPointer<NamedStreamDevice> played = items->first()->stream;
    // Same id 32 as the configured stream, yet a separate object: here the analysis type is 2 and
    // the origin stream 5, while the server's own stream still has 0 for both.
    EXPECT_EQ(played->getId(), 32u);
    EXPECT_EQ(played->getDeviceContext()->analyzeType(), 2);
    EXPECT_EQ(played->getDeviceContext()->analyzeStreamId(), 5);

    // The stop: timer off, "Stop", nothing selected to show.
    panel->getPlayStateTimer().start(100000);
    panel->stopSelectedEvent();
    EXPECT_FALSE(panel->getPlayStateTimer().isActive());
    EXPECT_EQ(label()->text(), QStringLiteral("Stop"));
}

TEST_F(SearchPlayback, AMissingDeviceOrStreamIsLoggedAndNothingPlays)
{
    QtMessageCapture log;
    // A known text beforehand, so that the last check can tell an untouched label from one that
    // was set.
    label()->setText(QStringLiteral("Play"));
    panel->playRecordingEvent(999, 11, 0, 0, TkCore::Timeval(1, 0), TkCore::Timeval(5, 0), 0, true);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[RecordingEventViewController] Cannot find device #999")), 1);
    const int id = int(server->getId());
    // Neither value is a channel made in SetUp, which has 11 and 12. Both play nothing, but 13 is
    // reported and 0 is not.
    for (const int overview : {0, 13})
        panel->playRecordingEvent(id, overview, 0, 0, TkCore::Timeval(1, 0), TkCore::Timeval(5, 0), 0, true);
    // 0 is an event without an overview stream, no fault.
    EXPECT_EQ(log.count(QtCriticalMsg,
                        QStringLiteral("[RecordingEventViewController] Cannot find stream #0 in device #%1").arg(id)),
              0);
    EXPECT_EQ(log.count(QtCriticalMsg,
                        QStringLiteral("[RecordingEventViewController] Cannot find stream #13 in device #%1").arg(id)),
              1);
    EXPECT_FALSE(panel->getPlayStateTimer().isActive());
    EXPECT_EQ(label()->text(), QStringLiteral("Play"));
}

TEST_F(SearchPlayback, CashAndAnalyticsResultsAreNotPlayed)
{
    QtMessageCapture log;
    auto cashResult = SearchEvent::create(selected(1));
    panel->playEventInPlayer(cashResult, 0, true);
    EXPECT_FALSE(panel->getPlayStateTimer().isActive());
    // A cash result is passed over silently, unlike a missing device, which logs a critical
    // message.
    EXPECT_EQ(log.messages().size(), 0u);
}

// ---------------------------------------------------------------- filter choices from devices

class SearchDeviceChoices : public SearchCashFetch
{
protected:
    using Event = std::tuple<const char *, bool, int, const char *>; // type, enabled, code, label
    // Builds a stream on a device of its own whose properties describe the given events, object
    // types and colours. From id 51 come channel 51, stream id 151 and the name "Camera 51". The
    // device is not added to the global list; the stream is handed to the panel directly.
    QSharedPointer<NamedStreamDevice> streamOf(int id, const QList<Event> &events, const QStringList &objects,
                                               const QStringList &colors)
    {
        QSharedPointer<NamedDevice> device = ModelTest::makeServer(peer->port(), false, id);
        TkDevice::DeviceProperties properties = device->getDeviceProperties();
        const auto key = [](const char *pattern, int i) { return TkCore::String::format(pattern, i); };
        // The lists are stored as a count and indexed keys, such as "device.events[0].type", so
        // the count has to match the number of entries written.
        properties.setInt(TkCore::String("device.events.count"), int(events.size()));
        for (int i = 0; i < events.size(); ++i) {
            const auto &[type, enabled, code, label] = events[i];
            properties.setString(key("device.events[%d].type", i), type);
            properties.setString(key("device.events[%d].enabled", i), enabled ? "true" : "false");
            properties.setInt(key("device.events[%d].code", i), code);
            properties.setString(key("device.events[%d].label", i), label);
            properties.setInt(key("device.events[%d].flags", i), 1);
        }
        properties.setInt(TkCore::String("device.analytics.objectrecognition.objecttypes.count"), int(objects.size()));
        for (int i = 0; i < objects.size(); ++i)
            properties.setString(key("device.analytics.objectrecognition.objecttypes[%d].id", i),
                                 objects[i].toUtf8().constData());
        properties.setInt(TkCore::String("device.analytics.colorrecognition.colors.count"), int(colors.size()));
        for (int i = 0; i < colors.size(); ++i)
            properties.setString(key("device.analytics.colorrecognition.colors[%d].id", i),
                                 colors[i].toUtf8().constData());
        // The edits above were made on a local value; they reach the device through this call.
        device->setDeviceProperties(properties);
        auto stream = NamedStreamDevice::create(device);
        stream->setId(uint32_t(100 + id));
        stream->setName(QStringLiteral("Camera %1").arg(id));
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setChannelId(TkCore::String::number(id));
        stream->setDeviceContext(context);
        return stream;
    }
    static QStringList texts(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Reads the data behind the items, not their texts. An item without a number reads as 0.
    static QList<int> ints(QComboBox *box)
    {
        QList<int> out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemData(i).toInt();
        return out;
    }
};

TEST_F(SearchDeviceChoices, TheDevicesTypesCategoriesShapesAndColoursAreOffered)
{
    const auto a = streamOf(
        51, {{"motiondetection", true, 0, ""}, {"virtualevent", true, 4, "Theft"}, {"licenseplate", false, 0, ""}},
        {QStringLiteral("car"), QStringLiteral("person")}, {QStringLiteral("red")});
    // Shares category 4 with the first stream under another label, adds category 5 and face
    // recognition, and has no object types or colours, to show how the choices of several streams
    // are merged.
    const auto b = streamOf(
        52,
        {{"facerecognition", true, 0, ""}, {"virtualevent", true, 4, "Other name"}, {"virtualevent", true, 5, "Fire"}},
        {}, {});
    auto both = NamedStreamDeviceList::create();
    both->append(a);
    both->append(b);
    auto onlyA = NamedStreamDeviceList::create();
    onlyA->append(a);

    panel->updateFilterChoices(onlyA, nullptr);
    EXPECT_EQ(ints(view->getNativeEventTypeBox()), (QList<int>{0x7FF7FEFF, 0x2, 0x40000}));
    EXPECT_EQ(texts(view->getVirtualEventTypeBox()),
              (QStringList{QStringLiteral("-- All --"), QStringLiteral("Theft")}));
    EXPECT_EQ(texts(view->getShapeBox()),
              (QStringList{QStringLiteral(" -- All -- "), QStringLiteral("Car"), QStringLiteral("Person")}));
    // The "(Ignore)" entry follows the device's colours, and ids such as "red" are shown with a
    // capital.
    EXPECT_EQ(texts(view->getColorBox()),
              (QStringList{QStringLiteral(" -- All -- "), QStringLiteral("Red"), QStringLiteral("(Ignore)")}));
    EXPECT_EQ(view->getStreamSelectionBox()->currentIndex(), 1) << "the only stream is the single one";

    panel->updateFilterChoices(both, nullptr);
    // Face recognition is the one type that the second stream adds, hence the one new value at the
    // end.
    EXPECT_EQ(ints(view->getNativeEventTypeBox()), (QList<int>{0x7FF7FEFF, 0x2, 0x40000, 0x40000000}));
    // Categories are merged by code: 4 appears once although both streams have it, and keeps the
    // label "Theft" of the stream that comes first in the list.
    EXPECT_EQ(ints(view->getVirtualEventTypeBox()), (QList<int>{-1, 4, 5}));
    EXPECT_EQ(view->getVirtualEventTypeBox()->itemText(1), QStringLiteral("Theft"));
    // One stream without object types is enough to drop Car and Person; what remains is the entry
    // for all.
    EXPECT_EQ(view->getShapeBox()->count(), 1);
    EXPECT_EQ(view->getStreamSelectionBox()->currentIndex(), 0);

    // Choices offered again stay; gone ones fall back to the first item.
    view->getVirtualEventTypeBox()->setCurrentIndex(2);
    // Index 3 is 0x40000000 and index 2 of the category box is 5, both offered by the second
    // stream alone, so narrowing to the first stream later takes them away.
    view->getNativeEventTypeBox()->setCurrentIndex(3);
    panel->updateFilterChoices(both, nullptr);
    EXPECT_EQ(view->getVirtualEventTypeBox()->currentData().toInt(), 5);
    // The filter is read from the panel as well as from the box, since the box being refilled must
    // not leave the two apart.
    EXPECT_EQ(panel->getVirtualEventCategoryFilter(), 5);
    EXPECT_EQ(view->getNativeEventTypeBox()->currentData().toInt(), 0x40000000);
    // The second argument narrows the choices to one stream although the list still holds two, and
    // the stream box moves to its single-stream entry.
    panel->updateFilterChoices(both, a);
    EXPECT_EQ(view->getVirtualEventTypeBox()->currentIndex(), 0);
    // Falling back to the first item also resets the filter, to -1 for categories and to the full
    // mask for types; a stale 5 would search for something no longer on offer.
    EXPECT_EQ(panel->getVirtualEventCategoryFilter(), -1);
    EXPECT_EQ(view->getNativeEventTypeBox()->currentIndex(), 0);
    EXPECT_EQ(panel->getNativeEventTypeFilter(), 0x7FF7FEFF);
    EXPECT_EQ(view->getStreamSelectionBox()->currentIndex(), 1);
}

} // namespace
