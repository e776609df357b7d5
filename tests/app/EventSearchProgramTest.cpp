// The event search in the real program on a virtual X server with openbox: a
// recording server (the scriptable fake on 127.0.0.1, with credentials)
// seeded through the database layer with two imported streams that the
// start-up items play, the doubt-removal search mode offered by its
// preference and a hot key for the cash-register mode. "Doubt removal" is
// picked from the control bar's "Search mode" menu with xdotool clicks at
// the places an in-process run of the same window found; the overview list
// shows the thumbnails the fake serves (pixel probes on a root grab, kept as
// artefacts); the hot key switches to cash mode, a click on a cash result
// fetches its detail and the ticket's text shows; SIGTERM ends the program
// in order with status 0.

#include "ProgramSupport.h"
#include "StartupFixture.h"

#include "ConfigTestFixtures.h"

#include "devices/server/ModelController.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/views/QSearchEventListView.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "model/DeviceAction.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/QMediaItemsIdentifier.h"
#include "support/TestSecrets.h"
#include "support/devices/DevicePeer.h"
#include "support/gui/Eventually.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QTreeView>
#include <QUrlQuery>

#include <csignal>

namespace
{

// Exact window name: xdotool and xwininfo look the window up by it, and waitForWindow() gets it in
// quotes. If the program's title changes, the waits and lookups find nothing.
constexpr const char *WindowTitle = "Talvenor - Talvenor Viewer - v4.4.1";
constexpr const char *User = "admin";
constexpr uint32_t ServerId = 5;
// Ids of the streams in the configuration only. The fake's XML names streams by channel, 11 and
// 12, which seed() puts in each stream's device context.
constexpr uint32_t FirstStreamId = 51;
constexpr uint32_t SecondStreamId = 52;
// Upper limit of each eventually() poll, not a fixed wait.
constexpr int WithinMs = 20000;
constexpr int ClickGapMs = 600;
// The same constants serve for scripting an answer and for counting the requests to it, so the two
// cannot drift apart.
constexpr const char *EventsPath = "/service/list_recording_events";
constexpr const char *CashListPath = "/service/cash/list_events";
constexpr const char *CashShowPath = "/service/cash/show_event";
constexpr const char *PicturePath = "/stream/image.jpg";
// Occurs only in the detail answer. The list answer says "Lane 4" and "Lane 5", so finding this
// text in the details area shows that the detail arrived and not just the list.
constexpr const char *TicketTitle = "Ticket of lane 4";
// The thumbnails the fake serves: one flat colour, far from the theme's.
const QRgb ThumbnailColour = qRgb(230, 20, 20);

using TvTest::eventually;

// Compares channel by channel, since JPEG coding and scaling shift a flat colour slightly. With
// the default tolerance, 230,20,20 accepts red from 190 up and green and blue up to 60.
bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of the area's pixels near the colour.
double shareOf(const QImage &shot, const QRect &area, QRgb colour)
{
    // Clipping keeps pixel() within the image. A null screenshot has an empty rectangle, so it
    // ends in the 0 below rather than in a division by zero.
    const QRect inside = area.intersected(shot.rect());
    if (inside.isEmpty())
        return 0;
    qint64 hits = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            hits += near(shot.pixel(x, y), colour) ? 1 : 0;
    return double(hits) / (double(inside.width()) * inside.height());
}

// Pixels of the area darker than mid-grey: the text of a light text field.
int darkPixels(const QImage &shot, const QRect &area)
{
    // An area wholly outside the image gives an empty intersection, the loops do not run and the
    // count is 0.
    int dark = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

// Declared ahead because matchesGrab() uses it in its messages before the definition further down.
QString rectText(const QRect &r);

// The area of the screenshot against a grab of the same widget: of the pixels
// that are not the background (the grab's corner) in either, nearly all alike.
::testing::AssertionResult matchesGrab(const QImage &shot, const QRect &area, const QImage &grab)
{
    // The comparison goes pixel by pixel without scaling, so the grab must have exactly the size
    // of the area.
    if (grab.size() != area.size())
        return ::testing::AssertionFailure()
               << "grab of " << grab.width() << "x" << grab.height() << " for " << rectText(area).toStdString();
    if (!shot.rect().contains(area))
        return ::testing::AssertionFailure() << rectText(area).toStdString() << " is off the screenshot";
    const QRgb background = grab.pixel(0, 0);
    qint64 drawn = 0;
    qint64 alike = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb seen = shot.pixel(area.x() + x, area.y() + y);
            const QRgb wanted = grab.pixel(x, y);
            // Only pixels that are background in both pictures are left out. Counting them would
            // let a blank area pass, as most of a text field is background. A pixel drawn in just
            // one picture still counts, so missing or extra text lowers the share.
            if (near(seen, background, 24) && near(wanted, background, 24))
                continue;
            ++drawn;
            alike += near(seen, wanted, 48) ? 1 : 0;
        }
    const double share = drawn ? double(alike) / double(drawn) : 0;
    // The lower limit on drawn pixels rejects two nearly blank pictures that agree by chance. With
    // 1000 drawn pixels 900 must be alike; with 150 the match fails even if all of them are.
    if (drawn > 200 && share >= 0.9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << share * 100 << " % of " << drawn << " drawn pixels of "
                                         << rectText(area).toStdString() << " look like the in-process details";
}

QString rectText(const QRect &r)
{
    // QRect(10, 20, 300, 40) becomes "10,20 300x40".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where things are, relative to the window, from the in-process run.
struct Spots {
    // The other rectangles hold only for a window of this size, so the test insists that the
    // program's window has the same one.
    QSize window;
    QRect searchButton;
    // The menu is a popup of its own and has no place relative to the window. The test works out
    // its position from the button and this size.
    QSize menuSize;
    QRect doubtRemovalEntry; // in the menu
    QList<QRect> tiles;      // the first two overview tiles
    // Whether the results stood in the list view, the one that the tile rectangles are taken from.
    bool overview = false;
    QRect cashRow;
    QRect details;
    QString detailsText;
    // What the details area looked like with the ticket in it; the expected picture for
    // matchesGrab().
    QImage detailsImage;
    // The event_id of the in-process run's own detail request. The test compares the program's
    // request with it, so the order in which results are listed need not be known here.
    QString cashEventId;
    // Why spotsOf() stopped early; empty when it got through. Fields filled after the stopping
    // point keep their defaults, so check this one first.
    QString missing;
};

// The window must be an ancestor of the widget, as mapTo() requires. Only the position is
// translated; the size stays.
QRect inWindow(QWidget *widget, const QRect &rect, QWidget *window)
{
    return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
}

// Holds the fake server and the steps that prepare a run. The test calls them in order:
// makePictures() writes the files that scriptServer() names in its routes, and seed() writes the
// configuration with the running fake's port. spotsOf() needs all three done.
class EventSearchProgram : public AppTest::StartupTest
{
protected:
    void SetUp() override
    {
        AppTest::StartupTest::SetUp();
        DeviceTest::DevicePeer::Options options;
        options.user = User;
        options.password = TvTest::Secrets::ServerPassword;
        options.fixtures = {"model_controller.json"};
        // Only recorded here; the test body asserts it after its checks of the display and the
        // tools.
        peerStarted = peer.start(options);
    }

    // A flat picture, or a few frames of test pattern, made by ffmpeg.
    bool makePictures()
    {
        const QString dir = QString::fromStdString(temp.path());
        QProcess ffmpeg;
        // The alpha byte is masked off and the rest padded to six hex digits, so 230,20,20 gives
        // 0xe61414. Taking it from ThumbnailColour keeps the served picture and the pixel probe in
        // step.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("color=c=0x%1:s=320x200")
                          .arg(QString::number(ThumbnailColour & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0'))),
                      QStringLiteral("-frames:v"), QStringLiteral("1"), dir + QStringLiteral("/thumbnail.jpg")});
        // waitForFinished() is also false when ffmpeg cannot be started or overruns 30 seconds.
        // The process object is reused below, which needs the first run to be over.
        if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
            return false;
        // The %d makes ffmpeg number its output: frame1.jpg to frame3.jpg, the names
        // scriptServer() puts in the video route.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x180:rate=5"),
                      QStringLiteral("-frames:v"), QStringLiteral("3"), dir + QStringLiteral("/frame%d.jpg")});
        return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
    }

    // The fake's answers: live video of both streams, motion events and cash
    // events in the last minutes, the thumbnails and the ticket's detail.
    bool scriptServer()
    {
        const std::string dir = temp.path();
        std::string frames;
        // Builds the inside of a JSON array: three quoted paths, with a comma before the second
        // and the third.
        for (int i = 1; i <= 3; ++i)
            frames += std::string(i > 1 ? "," : "") +
                      DeviceTest::DevicePeer::quoted(dir + "/frame" + std::to_string(i) + ".jpg");
        if (!peer.route("{\"path\":\"/stream/video.mjpeg\",\"replay\":{\"frames\":[" + frames +
                        "],\"frame_ms\":200,\"step_us\":200000}}"))
            return false;
        if (!peer.route(std::string("{\"path\":\"") + PicturePath +
                        "\",\"status\":200,\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                        DeviceTest::DevicePeer::quoted(dir + "/thumbnail.jpg") + "}"))
            return false;
        // Event times are counted back from now so that they stay recent whenever the test runs.
        // The test calls this method again before the second program, which renews them.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QByteArray events("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
        // Four events, 7001 to 7004, alternate between channels 11 and 12. They start 900, 840,
        // 780 and 720 seconds ago and last 5 seconds each, so both streams have results and the
        // two probed tiles have events to show.
        for (int i = 0; i < 4; ++i)
            events += QStringLiteral("<recording_event id=\"%1\" stream_id=\"%2\" first_frame_time=\"%3,0\" "
                                     "last_frame_time=\"%4,0\" type=\"2\" origin_stream_id=\"0\" "
                                     "overview_stream_id=\"0\" provider_type=\"axis\" subtype=\"0\" data=\"\" "
                                     "source=\"camera\"/>\n")
                          .arg(7001 + i)
                          .arg(i % 2 ? QStringLiteral("12") : QStringLiteral("11"))
                          .arg(now - 900 + 60 * i)
                          .arg(now - 895 + 60 * i)
                          .toUtf8();
        events += "</recording_events>\n";
        if (!peer.answer(EventsPath, 200, events.toStdString()))
            return false;
        // Two results, one per channel, because spotsOf() waits for at least two rows. Their
        // type_event of 3 is what the program's detail request has to carry back.
        const std::string cash =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cash_events>"
            "<cash_event type_event=\"3\" id=\"81\" stream_id=\"11\"><time_event>" +
            std::to_string(now - 600) +
            ",0</time_event><title>Lane 4</title><total_price>9.5</total_price></cash_event>"
            "<cash_event type_event=\"3\" id=\"82\" stream_id=\"12\"><time_event>" +
            std::to_string(now - 500) +
            ",0</time_event><title>Lane 5</title><total_price>3</total_price></cash_event></cash_events>";
        if (!peer.answer(CashListPath, 200, cash))
            return false;
        const std::string ticket = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cash_events>"
                                               "<cash_event type_event=\"3\" id=\"82\" stream_id=\"12\"><title>") +
                                   TicketTitle +
                                   "</title><ticket_line id=\"1\"><definition>soap</definition>"
                                   "<total_price>2</total_price></ticket_line></cash_event></cash_events>";
        return peer.answer(CashShowPath, 200, ticket);
    }

    // The recording server at the fake with its two imported streams, start-up
    // items playing both, the overview list, doubt removal offered and F8 for
    // the cash-register mode.
    void seed()
    {
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        set.preferences->setServicePort(servicePort);
        set.preferences->setValue(QStringLiteral("settings.gui.searchmode.motiondetection.visible"),
                                  QStringLiteral("true"));
        set.preferences->setSearchView(2);
        auto server = NamedDevice::create();
        server->setId(ServerId);
        server->setName(QStringLiteral("Recorder"));
        server->setCategory(NamedDevice::CategoryRecordingServer);
        QSharedPointer<TkDevice::Device> driver = ModelController::createDevice(ModelController::CategoryServer, 0);
        // A failed ASSERT only leaves seed(), not the test, so the caller has to check
        // HasFatalFailure() afterwards.
        ASSERT_TRUE(driver);
        driver->setAccessProtocol(1);
        driver->setAccessHostname(TkCore::String("127.0.0.1"));
        driver->setAccessPort(peer.port());
        // User and password must be the ones SetUp() started the fake with.
        driver->setAccessUsername(TkCore::String(User));
        driver->setAccessPassword(TkCore::String(TvTest::Secrets::ServerPassword));
        server->setDevice(driver);
        QMediaItemsIdentifier items;
        int channel = 11;
        // Stream 51 becomes "Lane 4" on channel 11 and stream 52 "Lane 5" on channel 12. The name
        // is made before the channel is incremented further down, so the order of these lines
        // matters. The lanes agree with the titles in the cash list.
        for (uint32_t id : {FirstStreamId, SecondStreamId}) {
            auto stream = NamedStreamDevice::create(server);
            stream->setId(id);
            stream->setName(QStringLiteral("Lane %1").arg(channel - 7));
            stream->setType(NamedStreamDevice::TypeVideo);
            auto context = QSharedPointer<TkDevice::DeviceContext>::create();
            context->setChannelId(TkCore::String::number(channel++));
            context->setAccessProtocol(1);
            context->setAccessPort(peer.port());
            stream->setDeviceContext(context);
            stream->setImported(true);
            server->addStream(stream);
            // The start-up items refer to the streams by configuration id, not by channel.
            items.addStream(int(id));
        }
        set.preferences->setStartupItemsMode(1);
        set.preferences->setStartupItems(items);
        set.devices->append(server);
        auto action = DeviceAction::create();
        action->setId(1);
        action->setEventType(DeviceAction::EventTypeTrigger);
        action->setEventId(QStringLiteral("F8"));
        action->updateKeySequence();
        action->setActionType(DeviceAction::ActionSearchMode);
        // The same mode number that spotsOf() passes to setSearchMode(), so the hot key and the
        // in-process run reach the same mode.
        action->setActionId(3);
        set.deviceActions->append(action);
        ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
        set.release();
    }

    // The same window in this process: the search-mode button and its menu's
    // entry, the overview tiles of the doubt-removal results, a cash result's
    // row and the details area, with the text it shows.
    Spots spotsOf(const QSize &size)
    {
        Spots spots;
        // The callback leaves early with spots.missing set when something does not turn up. It
        // uses no ASSERT, so the caller decides how to fail.
        EXPECT_TRUE(run([&](ApplicationRunView &view) {
            QWindowMain *window = view.window;
            // A maximised window would not keep the size asked for, so the state is cleared before
            // the resize. The size really reached is recorded afterwards and checked by the test.
            window->setWindowState(Qt::WindowNoState);
            window->resize(size);
            QTest::qWait(300);
            spots.window = window->size();
            QApplicationActions *actions = window->getApplicationActions();
            QMenu *menu = window->getStreamCtrlView()->getImageCtrlBar()->getSearchModeMenu();
            // The button is found as the menu's parent; the cast gives null if the parent is
            // something else, which the next check reports.
            auto *button = qobject_cast<QToolButton *>(menu->parentWidget());
            if (!button || !button->isVisible() ||
                !menu->actions().contains(actions->getActionSearchModeDoubtRemoval())) {
                spots.missing = QStringLiteral("no visible search-mode button offering Doubt removal");
                return;
            }
            spots.searchButton = inWindow(button, button->rect(), window);
            // The menu is never popped up here, so it has to be styled first; otherwise its size
            // and the entry's place could differ from those of the menu on screen.
            menu->ensurePolished();
            spots.menuSize = menu->sizeHint();
            spots.doubtRemovalEntry = menu->actionGeometry(actions->getActionSearchModeDoubtRemoval());
            // The cash-register mode comes from its hot key only.
            if (menu->actions().contains(actions->getActionSearchModeCashRegister())) {
                spots.missing = QStringLiteral("the search-mode menu offers the cash-register mode");
                return;
            }

            actions->getActionSearchModeDoubtRemoval()->trigger();
            QSearchPanelView *panel = window->getSearchPanelView();
            QListView *list = panel->getEventListView()->getListView();
            QAbstractItemModel *model = list->model();
            // Two rows are needed because rows 0 and 1 are measured below. The panel must be
            // visible too, or its geometry would mean nothing.
            if (!eventually([&] { return panel->isVisible() && model && model->rowCount() >= 2; }, WithinMs)) {
                spots.missing = QStringLiteral("no doubt-removal results in the in-process run");
                return;
            }
            spots.overview = list->isVisible();
            QTest::qWait(500);
            // Each tile is cut to the visible part of the list, so its centre is a point that can
            // be seen on the screenshot.
            for (int row : {0, 1})
                spots.tiles << inWindow(list->viewport(),
                                        list->visualRect(model->index(row, 0)).intersected(list->viewport()->rect()),
                                        window);

            // Set through the manager because the menu, as just checked, has no entry for this
            // mode.
            QApplicationGUIManagers::getSearchModeManager()->setSearchMode(3);
            QTreeView *tree = panel->getEventListView()->getTreeView();
            QAbstractItemView *shown = nullptr;
            // The view is chosen anew at each poll, as the mode change may swap the list for the
            // tree. The wait also asks for text in the first row, not just for rows. The last
            // choice stays in "shown" for the click below.
            if (!eventually(
                    [&] {
                        shown = list->isVisible() ? static_cast<QAbstractItemView *>(list)
                                                  : static_cast<QAbstractItemView *>(tree);
                        return shown->model() && shown->model()->rowCount() >= 2 &&
                               shown->model()->index(0, 0).data().toString() != QString();
                    },
                    WithinMs)) {
                spots.missing = QStringLiteral("no cash results in the in-process run");
                return;
            }
            QTest::qWait(500);
            const QRect row = shown->visualRect(shown->model()->index(0, 0));
            spots.cashRow = inWindow(shown->viewport(), row, window);
            QTextEdit *details = panel->getDetailsTextEdit();
            spots.details = inWindow(details->viewport(), details->viewport()->rect(), window);
            // Item views take mouse events on their viewport, and the row's rectangle is in
            // viewport coordinates as well.
            QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, row.center());
            // The outcome is not checked here: the text is copied either way, and the test asserts
            // that it holds the ticket's title.
            eventually([&] { return details->toPlainText().contains(QLatin1String(TicketTitle)); }, WithinMs);
            spots.detailsText = details->toPlainText();
            QTest::qWait(300);
            // Grabs the same viewport whose rectangle went into spots.details, so that sizes agree
            // in matchesGrab(). The format is the one the screenshots are converted to.
            spots.detailsImage = details->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The last request belongs to the click above. Without any, cashEventId stays empty
            // and the test stops on that.
            const auto asked = peer.requestsTo(CashShowPath);
            if (!asked.empty())
                spots.cashEventId =
                    QUrlQuery(QString::fromStdString(asked.back().query)).queryItemValue(QStringLiteral("event_id"));
        }));
        return spots;
    }

    CfgTest::DeviceFactoryScope factory;
    DeviceTest::DevicePeer peer;
    bool peerStarted = false;
};

// Takes screen coordinates, not window ones, so callers add the window's origin first. The pause
// gives the program time to open a menu or react before the next step.
void clickAt(const AppTest::VirtualDisplay &x, const QPoint &at)
{
    x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                      QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(ClickGapMs);
}

TEST_F(EventSearchProgram, DoubtRemovalShowsThumbnailsAndTheCashHotKeyShowsATicket)
{
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    // Checked up front so that a missing tool is named at once instead of showing up later as a
    // timeout.
    for (const char *tool : {"xdotool", "xprop", "import", "openbox", "ffmpeg"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    // Declared after the display, so it is destroyed before it.
    AppTest::WindowManager windowManager(x);
    ASSERT_TRUE(windowManager.running) << windowManager.why.toStdString();
    ASSERT_TRUE(peerStarted);
    ASSERT_TRUE(makePictures());
    ASSERT_TRUE(scriptServer());
    seed();
    ASSERT_FALSE(HasFatalFailure());

    // The window manager maximises the window: its size, from a first run of the program, is the in-process run's.
    QSize size;
    {
        // The block ends this process before the in-process run starts, so the two do not work on
        // the same configuration at once.
        AppTest::ProgramProcess first(QStringLiteral(TV_VIEWER_PROGRAM), programEnvironment(x.display));
        ASSERT_TRUE(first.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << first.output.toStdString();
        ASSERT_TRUE(AppTest::waitForWindow(x, QStringLiteral("\"%1\"").arg(QString::fromLatin1(WindowTitle))));
        QThread::msleep(800);
        size = AppTest::settledWindowGeometry(x, QString::fromLatin1(WindowTitle)).size();
        ASSERT_EQ(first.terminate(), 0) << first.output.toStdString();
    }
    ASSERT_FALSE(size.isEmpty());
    const Spots spots = spotsOf(size);
    ASSERT_TRUE(spots.missing.isEmpty()) << spots.missing.toStdString();
    // With another size the layout would differ and the clicks and probes would land elsewhere.
    ASSERT_EQ(spots.window, size);
    ASSERT_TRUE(spots.overview) << "the results are not in the overview list";
    ASSERT_FALSE(spots.cashEventId.isEmpty());
    ASSERT_TRUE(spots.detailsText.contains(QLatin1String(TicketTitle))) << spots.detailsText.toStdString();
    // The in-process run has already asked for the same paths. The fake is reset and scripted
    // again so that the request checks below speak of the program started next.
    ASSERT_TRUE(peer.reset());
    ASSERT_TRUE(scriptServer());

    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), programEnvironment(x.display));
    ASSERT_TRUE(viewer.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << viewer.output.toStdString();
    ASSERT_TRUE(AppTest::waitForWindow(x, QStringLiteral("\"%1\"").arg(QString::fromLatin1(WindowTitle))));
    // The window needs the keyboard focus for the F8 key sent later.
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
           QString::fromLatin1(WindowTitle), QStringLiteral("windowactivate"), QStringLiteral("--sync")});
    QThread::msleep(800);
    const QRect window = AppTest::settledWindowGeometry(x, QString::fromLatin1(WindowTitle));
    ASSERT_EQ(window.size(), spots.window);
    // xdotool counts the frame's offset twice under a reparenting window manager: xwininfo tells where the window is.
    QPoint origin = window.topLeft();
    const QString info = x.run(QStringLiteral("xwininfo"), {QStringLiteral("-name"), QString::fromLatin1(WindowTitle)});
    // A line such as "Absolute upper-left X:  12" yields 12, the part after the colon. If xwininfo
    // prints no such line, the origin stays at the settled geometry's corner.
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("Absolute upper-left X:")))
            origin.setX(t.section(QLatin1Char(':'), 1).trimmed().toInt());
        if (t.startsWith(QLatin1String("Absolute upper-left Y:")))
            origin.setY(t.section(QLatin1Char(':'), 1).trimmed().toInt());
    }
    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);
    SCOPED_TRACE(QStringLiteral("window %1, button %2, entry %3, tiles %4 %5, cash row %6")
                     .arg(rectText(window), rectText(spots.searchButton), rectText(spots.doubtRemovalEntry),
                          rectText(spots.tiles.value(0)), rectText(spots.tiles.value(1)), rectText(spots.cashRow))
                     .toStdString());

    // The menu pops below the button, or above it when the screen has no room below.
    const QRect button = spots.searchButton.translated(origin);
    clickAt(x, button.center());
    x.grabRoot(artefacts + QStringLiteral("/program-search-menu.png"));
    const int screenHeight = 1024;
    // bottom() is the last row inside the button, hence the + 1. With a button from 976 to 1000
    // and a menu 120 high, 1000 + 1 + 120 = 1121 exceeds 1024, so the menu is expected above, at
    // 976 - 120 = 856.
    const QPoint menuAt(button.left(), button.bottom() + 1 + spots.menuSize.height() <= screenHeight
                                           ? button.bottom() + 1
                                           : button.top() - spots.menuSize.height());
    // The entry's rectangle is relative to the menu's corner, so adding that corner gives the
    // screen position.
    clickAt(x, menuAt + spots.doubtRemovalEntry.center());

    // The search reaches the fake and the overview tiles show its thumbnails.
    EXPECT_TRUE(eventually([&] { return !peer.requestsTo(EventsPath).empty(); }, WithinMs))
        << "no search after Doubt removal\n"
        << viewer.output.toStdString();
    const QString thumbnails = artefacts + QStringLiteral("/program-search-thumbnails.png");
    QImage shot;
    const auto tilesShowThumbnails = [&] {
        // Every poll overwrites the file, so the artefact kept is the last look taken. A failed
        // grab counts as not yet shown.
        shot = x.grabRoot(thumbnails) ? QImage(thumbnails).convertToFormat(QImage::Format_RGB32) : QImage();
        if (shot.isNull())
            return false;
        for (const QRect &tile : spots.tiles) {
            // The middle of the tile, between the text bands.
            const QRect centre(tile.translated(origin).center() - QPoint(10, 5), QSize(20, 10));
            // The probe is 20 by 10 pixels, so at least 180 of its 200 must be near the
            // thumbnail's colour. A tile without its picture fails this and the poll goes on.
            if (shareOf(shot, centre, ThumbnailColour) < 0.9)
                return false;
        }
        return true;
    };
    // These checks are EXPECTs, so a wrong picture does not keep the later steps, the shutdown
    // among them, from being tested.
    EXPECT_TRUE(eventually(tilesShowThumbnails, WithinMs)) << "the overview tiles show no downloaded thumbnail";
    EXPECT_GE(peer.requestsTo(PicturePath).size(), 2u);

    // F8: the cash-register mode and its search; a click on the first result fetches and shows its ticket.
    const QRect details = spots.details.translated(origin);
    x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F8")});
    EXPECT_TRUE(eventually([&] { return !peer.requestsTo(CashListPath).empty(); }, WithinMs))
        << "no cash search after F8\n"
        << viewer.output.toStdString();
    // The request having reached the fake does not mean that the results are painted. The pause
    // lets the list settle before the grab that serves as the baseline.
    QThread::msleep(1500);
    const QString cashList = artefacts + QStringLiteral("/program-search-cash-list.png");
    ASSERT_TRUE(x.grabRoot(cashList));
    // The details area may hold dark pixels before any ticket is shown, so only the increase
    // counts: with 50 before, more than 250 are needed after the click.
    const int darkBefore = darkPixels(QImage(cashList).convertToFormat(QImage::Format_RGB32), details);
    clickAt(x, spots.cashRow.translated(origin).center());
    EXPECT_TRUE(eventually([&] { return !peer.requestsTo(CashShowPath).empty(); }, WithinMs))
        << "no detail request for the selected cash result";
    const auto requests = peer.requestsTo(CashShowPath);
    if (!requests.empty()) {
        const QUrlQuery query(QString::fromStdString(requests.back().query));
        // The click must have hit the same result as in the in-process run, not just any row.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("event_id")), spots.cashEventId);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("type_event")), QStringLiteral("3"));
    }
    const QString ticket = artefacts + QStringLiteral("/program-search-cash-ticket.png");
    EXPECT_TRUE(eventually(
        [&] {
            const QImage s = x.grabRoot(ticket) ? QImage(ticket).convertToFormat(QImage::Format_RGB32) : QImage();
            return !s.isNull() && darkPixels(s, details) > darkBefore + 200;
        },
        WithinMs))
        << "no ticket text in the details area " << rectText(details).toStdString();

    // The same text as in the in-process run, where the details area's text was read.
    const QImage shown = QImage(ticket).convertToFormat(QImage::Format_RGB32);
    // Kept beside the program's own screenshot so that the two can be compared by eye after a
    // failure.
    spots.detailsImage.save(artefacts + QStringLiteral("/program-search-cash-ticket-expected.png"));
    EXPECT_TRUE(matchesGrab(shown, details, spots.detailsImage));

    // SIGTERM: the ordered shutdown, status 0.
    EXPECT_EQ(viewer.terminate(), 0) << viewer.output.toStdString();
    // The output is read only after terminate() has returned, so the shutdown lines can be in it.
    // inOrder() reports through this string what it did not find.
    QString missing;
    EXPECT_TRUE(inOrder(viewer.lines(), AppTest::ShutdownLines, &missing)) << missing.toStdString() << "\n"
                                                                           << viewer.output.toStdString();
    // A normal session: no critical line.
    QStringList critical;
    // Goes through the whole session's output, from start-up to shutdown, and collects the
    // offending lines so that the failure message shows them all.
    for (const QString &line : viewer.output.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("CRITICAL")))
            critical << line;
    EXPECT_TRUE(critical.isEmpty()) << critical.join(QLatin1Char('\n')).toStdString();
}

} // namespace
