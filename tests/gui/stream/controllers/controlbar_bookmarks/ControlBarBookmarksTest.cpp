// Bookmarks from the control bar against the recording-server fake, on the
// real main window and its bookmark dialog (offscreen): the dialog's lists and
// buttons, the registration with its errors, and a category change.

#include "../ControlBarServerTest.h"

#include "devices/model/DeviceEventType.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/ISearchPanelServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "model/MediaItemAtomic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace
{

using namespace ControlBarTest;

// Answers the controller's message boxes and text prompts at once, so no modal dialog blocks the
// test. The texts shown are collected in order and stay until a test clears them.
class Presenter : public QStreamCtrlViewPresenter
{
public:
    void showCritical(QWidget *, const QString &, const QString &text) override { criticals << text; }
    void showInformation(QWidget *, const QString &, const QString &text) override { informations << text; }
    // Hands over whatever typed holds at that moment and reports the entry as accepted, so a test
    // sets typed before it triggers the prompt.
    bool getText(QWidget *, const QString &, const QString &, QString *text) override
    {
        *text = typed;
        return true;
    }
    QStringList criticals;
    QStringList informations;
    QString typed;
};

// Adds streams with bookmark categories to the server fixture, fills the dialog from them and
// reads its lists back. The usual order is addStream, refill, then an action of the controller,
// followed by checks on the requests at the peer, the presenter's texts and the search fake.
class ControlBarBookmarks : public ServerTest<Presenter>
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the window used in the next line is its work.
        ServerTest<Presenter>::SetUp();
        window->setViewMode(ViewMode::Video);
    }

    // A stream with these categories, on a server that may or may not create new ones.
    QSharedPointer<NamedStreamDevice> addStream(int channel, const QList<std::pair<int, QString>> &categories,
                                                bool mayCreate)
    {
        // The callback writes the categories into the stream's properties in the form of a
        // server's description: a count, then one group of keys per index. The count has to match
        // the number of groups.
        return addServerStream(channel, [&](TkDevice::DeviceProperties &properties) {
            properties.setInt(TkCore::String("device.events.count"), int(categories.size()));
            for (int i = 0; i < categories.size(); ++i) {
                // Puts the index into the pattern: for i = 1, "device.events[%d].code" becomes
                // "device.events[1].code".
                const auto key = [i](const char *pattern) { return TkCore::String::format(pattern, i); };
                properties.setString(key("device.events[%d].type"), "virtualevent");
                properties.setString(key("device.events[%d].enabled"), "true");
                properties.setInt(key("device.events[%d].code"), categories[i].first);
                properties.setString(key("device.events[%d].label"), tkStringFromUtf8(categories[i].second));
                properties.setInt(key("device.events[%d].flags"), 1);
            }
            // The right to create categories is a single key for the whole description, not one
            // per category. It decides whether the dialog's add and delete buttons can be used.
            properties.setString(TkCore::String("device.events.virtualeventtype.capacities.create"),
                                 mayCreate ? "true" : "false");
        });
    }
    QBookMarkDialog *dialog() const { return window->getBookMarkDialog(); }
    // Reads the labels in the order of the box, so the comparisons check the order as well as the
    // content.
    QStringList categoryTexts() const
    {
        QStringList texts;
        for (int i = 0; i < dialog()->getCategoryComboBox()->count(); ++i)
            texts << dialog()->getCategoryComboBox()->itemText(i);
        return texts;
    }
    // Streams added or changed by a test reach the dialog only through this call, so it follows
    // addStream and comes before any look at the lists.
    void refill() { controller->updateBookMarkDialog(controller->getDisplayedStreams(), nullptr); }

    // Stands in for the search side: it supplies the search mode and records the button state, the
    // delays of requested searches and the number of filter updates.
    SearchServices search;
};

TEST_F(ControlBarBookmarks, OneStreamIsSelectedAtOnceAndSeveralListEachCodeOnce)
{
    addStream(11, {{1, QStringLiteral("Theft")}, {2, QStringLiteral("Delivery")}}, true);
    refill();
    // The stream on channel 11 has the id 111 here, and the box carries that id as the item's
    // data. With one stream there is nothing to choose, so it is selected at once.
    EXPECT_EQ(dialog()->getSelectionComboBox()->currentData().toUInt(), 111u);
    EXPECT_EQ(categoryTexts(), (QStringList{QStringLiteral("Theft"), QStringLiteral("Delivery")}));

    // Code 2 exists on both streams and must be listed once. The order is that of first
    // appearance: Theft and Delivery from the first stream, then Fire from the second.
    addStream(12, {{2, QStringLiteral("Delivery")}, {3, QStringLiteral("Fire")}}, true);
    refill();
    EXPECT_EQ(dialog()->getSelectionComboBox()->currentText(), QStringLiteral("-- Select --"));
    // The two streams and the "-- Select --" entry in front of them.
    EXPECT_EQ(dialog()->getSelectionComboBox()->count(), 3);
    EXPECT_EQ(categoryTexts(),
              (QStringList{QStringLiteral("Theft"), QStringLiteral("Delivery"), QStringLiteral("Fire")}));
}

TEST_F(ControlBarBookmarks, ButtonsFollowWhatTheServersAllow)
{
    // Filled with no stream displayed at all, which must disable the buttons of the control bar,
    // the search panel and the dialog.
    refill();
    EXPECT_FALSE(controller->getImageCtrlBar()->getBookMarkButton()->isEnabled());
    EXPECT_FALSE(search.panelButtons);
    EXPECT_FALSE(dialog()->getAddButton()->isEnabled());

    // This server takes bookmarks but creates no categories, so the bookmark buttons come on while
    // adding and deleting categories stay off.
    addStream(11, {{1, QStringLiteral("Theft")}}, false);
    refill();
    EXPECT_TRUE(controller->getImageCtrlBar()->getBookMarkButton()->isEnabled());
    EXPECT_TRUE(search.panelButtons);
    EXPECT_FALSE(dialog()->getAddButton()->isEnabled());
    EXPECT_FALSE(dialog()->getDeleteButton()->isEnabled());
}

TEST_F(ControlBarBookmarks, RegistrationSendsTheBookmarkAndAsksForASearchInBookmarksMode)
{
    addStream(11, {{4, QStringLiteral("Theft")}}, true);
    refill();
    // Set before the dialog is accepted, because the mode decides whether a registration is
    // followed by a search.
    search.mode = ISearchModeServices::ModeBookmarks;
    dialog()->getMessageTextEdit()->setPlainText(QStringLiteral("Blue van"));
    controller->bookMarkDialogAccepted();
    ASSERT_EQ(peer->requestsTo("/service/events/register_event").size(), 1u);
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("This bookmark was successfully registered.")});
    // The note is emptied only after a success; the refusal tests below expect it to stay.
    EXPECT_TRUE(dialog()->getMessageTextEdit()->toPlainText().isEmpty());
    // One search was asked for, with a delay of 0.
    EXPECT_EQ(search.delays, QList<int>{0});

    // Outside the bookmarks mode a registration asks for no search, so the list must still hold
    // the single entry from before.
    search.mode = ISearchModeServices::ModeNone;
    controller->bookMarkDialogAccepted();
    EXPECT_EQ(search.delays, QList<int>{0});
}

TEST_F(ControlBarBookmarks, RegistrationErrorsAreShownAndTheDialogReopens)
{
    // Two streams leave the box on "-- Select --", so accepting the dialog names no stream. The
    // message appears, no request goes out and the dialog is there again.
    addStream(11, {{4, QStringLiteral("Theft")}}, true);
    addStream(12, {{4, QStringLiteral("Theft")}}, true);
    refill();
    controller->bookMarkDialogAccepted();
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("Please select a valid stream")});
    EXPECT_TRUE(peer->requestsTo("/service/events/register_event").empty());
    EXPECT_TRUE(dialog()->isVisible());

    // Index 0 is the "-- Select --" entry, so 1 is the first real stream. From here on the error
    // comes from the server's answer and not from the selection.
    dialog()->getSelectionComboBox()->setCurrentIndex(1);
    ASSERT_TRUE(peer->answer("/service/events/register_event", 403, "no"));
    // The presenter only appends, so the earlier message has to go before the next comparison.
    presenter.criticals.clear();
    controller->bookMarkDialogAccepted();
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("You do not have permissions to do this action.")});
}

// Fault: a camera played directly (no recording server) was sent the
// recording server's requests, with its credentials and the note, and the box
// said "An error occurs". Such a stream counts as no stream: nothing is sent,
// and the dialog comes back with its message.
TEST_F(ControlBarBookmarks, AStreamWithoutARecordingServerCountsAsNoStreamAndNothingReachesTheCamera)
{
    // The device factory as the program sets it up, for the test's length.
    struct FactoryScope {
        // The classes are registered before the factory is initialised. The scope object is
        // declared before the driver, the camera and the stream, so it is destroyed after them,
        // also when an ASSERT leaves the test early.
        FactoryScope()
        {
            TkDevice::registerDeviceClasses();
            TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        }
        ~FactoryScope() { TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance()); }
    } factory;
    const TkDevice::ProductEntry *products = nullptr;
    // The count is checked before products[0] is read, since the pointer starts as null.
    ASSERT_GT(TkDevice::cameraBrandTable(&products), 0);
    QSharedPointer<TkDevice::Device> driver =
        ModelController::createDevice(ModelController::CategoryCamera, int(products[0].productId));
    ASSERT_TRUE(driver);
    // The camera answers on the fake's address.
    driver->setAccessProtocol(1);
    driver->setAccessHostname(TkCore::String("127.0.0.1"));
    // With the peer's address and port in the driver, a request wrongly sent to the camera would
    // land in the peer's log, where the test can see it.
    driver->setAccessPort(peer->port());
    driver->setAccessUsername(TkCore::String(ModelTest::kUser));
    driver->setAccessPassword(TkCore::String(TvTest::Secrets::ServerPassword));
    QSharedPointer<NamedDevice> camera = NamedDevice::create();
    camera->setId(40);
    camera->setName(QStringLiteral("Yard"));
    camera->setCategory(NamedDevice::CategoryCamera);
    camera->setProductId(products[0].productId);
    camera->setDevice(driver);
    auto stream = NamedStreamDevice::create(camera);
    stream->setId(140);
    stream->setName(QStringLiteral("Yard"));
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setChannelId(TkCore::String("1"));
    stream->setDeviceContext(context);
    // Put into the displayed list by hand, because addStream would give it a recording server.
    media.displayed->addStream(stream);
    refill();
    // The camera's stream is selected, so the refusal below is due to its lack of a recording
    // server and not to an empty selection.
    ASSERT_EQ(dialog()->getSelectionComboBox()->currentData().toUInt(), 140u);
    EXPECT_FALSE(controller->getImageCtrlBar()->getBookMarkButton()->isEnabled());

    // The length of the whole log is compared and not the requests to one route, so a request of
    // whatever kind would be noticed. It is taken after the dialog was filled, so only the
    // registration counts.
    const size_t before = peer->log().size();
    dialog()->getMessageTextEdit()->setPlainText(QStringLiteral("Blue van"));
    controller->bookMarkDialogAccepted();
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("Please select a valid stream")});
    EXPECT_EQ(peer->log().size(), before) << "nothing reaches the camera";
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->getMessageTextEdit()->toPlainText(), QStringLiteral("Blue van"));
    camera->clearStreams();
}

TEST_F(ControlBarBookmarks, CategoryNameOfSpacesIsSentAsItIs)
{
    addStream(11, {{4, QStringLiteral("Theft")}}, true);
    refill();
    // Three spaces must arrive as three spaces: neither refused as empty nor trimmed on the way.
    presenter.typed = QStringLiteral("   ");
    controller->bookMarkNewTypeButtonClicked();
    const auto requests = peer->requestsTo("/service/events/add_virtual_event_type");
    ASSERT_EQ(requests.size(), 1u);
    bool found = false;
    // Searches the values of the request's items and ignores their names, so the test depends only
    // on the text sent.
    for (const auto &item : ModelTest::serverItems(requests[0].query))
        found = found || item.second == "   ";
    EXPECT_TRUE(found) << requests[0].query;
}

// The server's description after the change, as its properties route gives it.
std::string categoriesText(const QList<std::pair<int, std::string>> &categories)
{
    std::string text = "device.events.count=" + std::to_string(categories.size()) + "\n";
    for (int i = 0; i < categories.size(); ++i) {
        const std::string prefix = "device.events[" + std::to_string(i) + "].";
        text += prefix + "type=virtualevent\n" + prefix + "enabled=true\n" + prefix + "flags=1\n" + prefix +
                "code=" + std::to_string(categories[i].first) + "\n" + prefix + "label=" + categories[i].second + "\n";
    }
    return text + "device.events.virtualeventtype.capacities.create=true\n";
}

TEST_F(ControlBarBookmarks, CategoryChangeReloadsThatStreamsPropertiesAndRefillsTheLists)
{
    addStream(11, {{4, QStringLiteral("Theft")}}, true);
    refill();
    // Both answers must be in place before the button is clicked, because the change, the reload
    // and the refill have all happened by the time the click returns.
    ASSERT_TRUE(peer->answer("/service/features", 200,
                             "<features><server_api_version>3</server_api_version><device>3</device></features>"));
    // The new category's code, 9, comes from this description; the test itself types only the
    // name.
    ASSERT_TRUE(peer->answer("/service/properties", 200, categoriesText({{4, "Theft"}, {9, "Fire"}}), "text/plain"));
    presenter.typed = QStringLiteral("Fire");
    controller->bookMarkNewTypeButtonClicked();
    EXPECT_EQ(peer->requestsTo("/service/events/add_virtual_event_type").size(), 1u);
    const auto reloads = peer->requestsTo("/service/properties");
    ASSERT_EQ(reloads.size(), 1u);
    // The server knows the stream by its channel, 11, not by the local id 111. Only this stream is
    // reloaded.
    EXPECT_EQ(reloads[0].query, "reload&stream_id=11");
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("This category was successfully created.")});
    EXPECT_EQ(categoryTexts(), (QStringList{QStringLiteral("Theft"), QStringLiteral("Fire")}));
    EXPECT_EQ(search.filterUpdates, 1);

    // Clears the peer's log and its answers, so the answers for the second half are set again and
    // its requests are counted from zero.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/features", 200,
                             "<features><server_api_version>3</server_api_version><device>3</device></features>"));
    ASSERT_TRUE(peer->answer("/service/properties", 200, categoriesText({{9, "Fire"}}), "text/plain"));
    // Index 0 is Theft with code 4, the category that the removal request has to name. The
    // description set above already leaves it out, so after the reload Fire alone remains.
    dialog()->getCategoryComboBox()->setCurrentIndex(0);
    controller->bookMarkDeleteTypeButtonClicked();
    const auto removals = peer->requestsTo("/service/events/remove_virtual_event_type");
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_NE(removals[0].query.find("4"), std::string::npos) << removals[0].query;
    EXPECT_EQ(categoryTexts(), QStringList{QStringLiteral("Fire")});
    // The message of the creation is still in the list, so only the last one is looked at.
    EXPECT_EQ(presenter.informations.last(), QStringLiteral("This category was successfully deleted."));
}

// The server's refusals of each event route: the permission text for 401 and
// 403, the general one for 500; a refused category change reloads nothing and
// leaves the lists as they were, a refused registration keeps the text typed.
TEST_F(ControlBarBookmarks, EachEventRouteRefusalShowsItsMessageAndChangesNothing)
{
    // Each row is a route, the status the peer answers with, and the one message the user must
    // see. The loop picks the action from the route's name, so a new route needs a branch of its
    // own there.
    const struct {
        const char *route;
        int status;
        const char *message;
    } cases[] = {
        {"/service/events/register_event", 401, "You do not have permissions to do this action."},
        {"/service/events/register_event", 403, "You do not have permissions to do this action."},
        {"/service/events/register_event", 500, "An error occurs"},
        {"/service/events/add_virtual_event_type", 401, "You do not have permissions to do this action."},
        {"/service/events/add_virtual_event_type", 500, "An error occurs"},
        {"/service/events/remove_virtual_event_type", 401, "You do not have permissions to do this action."},
        {"/service/events/remove_virtual_event_type", 500, "An error occurs"},
    };
    addStream(11, {{4, QStringLiteral("Theft")}}, true);
    for (const auto &c : cases) {
        // Names the route and status in a failure, since all rows share the same checks.
        const std::string what = std::string(c.route) + " " + std::to_string(c.status);
        // Rows repeat the same route, so without the reset the count of one request per row would
        // not hold.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer(c.route, c.status, "refused"));
        // One displayed stream is selected again at each filling, so every row gets as far as the
        // server and none stops at the missing selection.
        refill();
        presenter.criticals.clear();
        presenter.informations.clear();
        dialog()->getMessageTextEdit()->setPlainText(QStringLiteral("Blue van"));
        const std::string route(c.route);
        // "register_event" occurs in the first route only and "add_" in the second only, so what
        // is left for the last branch is the removal.
        if (route.find("register_event") != std::string::npos) {
            controller->bookMarkDialogAccepted();
            EXPECT_TRUE(dialog()->isVisible()) << what;
            EXPECT_EQ(dialog()->getMessageTextEdit()->toPlainText(), QStringLiteral("Blue van")) << what;
        } else if (route.find("add_") != std::string::npos) {
            presenter.typed = QStringLiteral("Fire");
            controller->bookMarkNewTypeButtonClicked();
        } else {
            controller->bookMarkDeleteTypeButtonClicked();
        }
        EXPECT_EQ(peer->requestsTo(c.route).size(), 1u) << what;
        EXPECT_EQ(presenter.criticals, QStringList{QString::fromLatin1(c.message)}) << what;
        EXPECT_TRUE(presenter.informations.isEmpty()) << what;
        // A reload would ask for the properties, so no request there means that the refused change
        // left the stream's description alone.
        EXPECT_TRUE(peer->requestsTo("/service/properties").empty()) << what;
        EXPECT_EQ(categoryTexts(), QStringList{QStringLiteral("Theft")}) << what;
        // This counter is not cleared between rows, so it must stay at 0 over the whole table.
        EXPECT_EQ(search.filterUpdates, 0) << what;
    }
}

} // namespace
