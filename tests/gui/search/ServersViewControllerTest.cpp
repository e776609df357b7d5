// The servers view controller against the fake recording server: the servers
// list, the retrieval of exports, recorded streams and used space, the quiet
// refresh in place, the events-log pages and the buttons of both lists.

#include "ServersTestSupport.h"

#include "app/controller/ApplicationController.h"
#include "app/texts/TsHelper.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QMediaItemWindow.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QFrameOverview.h"
#include "gui/stream/QMediaGridView.h"
#include "model/NamedStreamDevice.h"

#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QRecordingStreamDataItem.h"
#include "gui/widgets/QExtendedTreeView.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "records/RecordingStreamData.h"
#include "support/QtMessageCapture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace ServersTest;
using namespace ServersViewConstants;

namespace
{

// Drives the servers view controller for the tests below. tick() runs one quiet refresh on demand;
// queueClick() puts input into the window system's queue, so it acts only when some event loop
// accepts user input; silenceExports() leaves a request hanging until the server is reset.
// streamIds() and buttons() turn model and widget state into plain values that a test compares in
// one expectation. Retrievals run their own event loop, so a test that wants to act during one
// arms a timer first and then makes the blocking call.
class ServersViewController : public ServersFixture
{
protected:
    // What the single-shot timer does when it fires.
    void tick()
    {
        // A single-shot timer is inactive once it has fired. Stopping it here gives the same
        // state, so an active timer after tick() means that the refresh itself restarted it.
        controller->getRefreshTimer()->stop();
        // The controller lives in the test's thread, so the default connection type calls the slot
        // directly: tick() returns when the refresh has ended, and its results can be checked on
        // the next line.
        QMetaObject::invokeMethod(controller.get(), "updateCurrentServerInfos");
    }
    // A click as the operator's: queued by the window system, delivered when a loop takes input.
    static void queueClick(QWidget *widget)
    {
        // A top-level widget has a window handle only once its native window exists, so the
        // widget's window must have been shown. The assertion leaves only this helper; the calling
        // test goes on.
        QWindow *window = widget->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        // The event goes to the top-level window, so the widget's centre is expressed in that
        // window's coordinates, and the global position is derived from the same point.
        const QPointF at = widget->mapTo(widget->window(), widget->rect().center());
        // Asynchronous delivery only queues the event and returns. Synchronous delivery would act
        // at once and could not show whether a waiting loop holds input back.
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        // The release names the left button as the one that changed but reports none as still
        // held; press and release together make the button emit clicked.
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    // Another window of the program, which the box does not block (a detached window, say).
    struct OtherWindow {
        OtherWindow()
        {
            // The handler captures this, so the struct has to stay where it was built; the tests
            // keep it as a local variable.
            QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
            button.resize(120, 40);
            button.show();
        }
        QPushButton button{QStringLiteral("Other")};
        int clicks = 0;
    };
    static QProgressDialog *shownProgressDialog()
    {
        // Hidden dialogs are skipped because a progress dialog can exist without being on screen.
        // The result is null when none is shown, which callers check before they use it.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QProgressDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // A server that accepts the exports request and then says nothing for longer than any check waits.
    void silenceExports()
    {
        // The number is spliced into the JSON text, giving
        // {"path":"/service/list_exports","stall":true,"stall_ms":30000}. Only the exports path is
        // scripted, and the tests end the silence with peer->reset().
        ASSERT_TRUE(peer->route(R"({"path":"/service/list_exports","stall":true,"stall_ms":)" +
                                std::to_string(SilenceMs) + "}"));
    }
    static constexpr int SilenceMs = 30000;
    // A Cancel ends the retrieval within a second when idle; the bound leaves room for a loaded machine and stays
    // well under the quiet refresh's own limit and far from the server's silence.
    static constexpr int CancelBoundMs = 3000;
    // What a loaded machine may add to the quiet refresh's limit before it gives up.
    static constexpr int RefreshLimitMarginMs = 4000;
    std::vector<int> streamIds() const
    {
        std::vector<int> ids;
        // Ids come in the order of the source model's rows. Each row must hold a recorded-stream
        // item in column 0, since the cast result is used without a null check.
        for (int row = 0; row < controller->getStreamsModel()->rowCount(); ++row)
            ids.push_back(dynamic_cast<QRecordingStreamDataItem *>(controller->getStreamsModel()->item(row, 0))
                              ->getRecordingStreamData()
                              ->getStreamId());
        return ids;
    }
    // Visible and enabled state of the named buttons of a list, "V"/"h" and "E"/"d".
    static std::string buttons(QExportsListView *list)
    {
        // Each button gives three characters and a space. "DVE " is a download button that is
        // visible and enabled, "Shd " a stop button that is hidden and disabled. The trailing
        // space stays, so expected strings end with one too.
        std::string out;
        // The order of this table is the order of the groups in the expected strings; moving an
        // entry means rewriting them.
        const std::pair<char, QPushButton *> all[] = {
            {'D', list->getDownloadButton()},       {'S', list->getStopDownloadButton()},
            {'P', list->getPlayButton()},           {'O', list->getOpenFolderButton()},
            {'R', list->getRenameButton()},         {'X', list->getDeleteButton()},
            {'C', list->getCopyWithPlayerButton()},
        };
        for (const auto &[name, button] : all) {
            out += name;
            // isVisibleTo() asks whether the button would show if its list did. isVisible() would
            // also be false when the list sits on a tab that is not current, and would hide the
            // button's own state.
            out += button->isVisibleTo(list) ? 'V' : 'h';
            out += button->isEnabled() ? 'E' : 'd';
            out += ' ';
        }
        return out;
    }
};

TEST_F(ServersViewController, OnlyServersAreListedAndTheFilterIsACaseInsensitivePattern)
{
    // The media model gets two more rows, a camera and a plain text item, next to the server that
    // the fixture added. One row left in the proxy shows that both kinds are filtered out.
    QSharedPointer<NamedDevice> camera = NamedDevice::create();
    camera->setCategory(NamedDevice::CategoryCamera);
    camera->setName(QStringLiteral("Camera"));
    models->getMediaModel()->appendRow(new QMediaStreamItem(camera));
    models->getMediaModel()->appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
    QDeviceSortFilterProxyModel *proxy = controller->getServersProxyModel();
    ASSERT_EQ(proxy->rowCount(), 1);
    EXPECT_EQ(proxy->index(0, 0).data().toString(), QStringLiteral("Recorder"));

    // "REC.*er" matches "Recorder" only as a pattern and without regard to case: "Rec", then "ord"
    // for the wildcard, then "er". A plain substring search would find nothing.
    view->getFilterEdit()->setText(QStringLiteral("REC.*er"));
    EXPECT_EQ(proxy->rowCount(), 1);
    view->getFilterEdit()->setText(QStringLiteral("nomatch"));
    EXPECT_EQ(proxy->rowCount(), 0);
    view->getFilterEdit()->setText(QString());
    EXPECT_EQ(proxy->rowCount(), 1);
    camera.reset();
}

TEST_F(ServersViewController, ShowingTheViewWithOneServerSelectsItAndRetrievesEverything)
{
    TvTest::ModalBoxFixture boxes;
    view->show();
    // The flags are a bit set, so the wait tests the exports bit alone. qWaitFor() keeps
    // processing events and gives up after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    EXPECT_EQ(serversTree()->currentIndex().row(), 0);
    EXPECT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    EXPECT_EQ(streamIds(), (std::vector<int>{11, 12}));
    // One request for each path: selecting the server and showing the view must not lead to two
    // retrievals.
    EXPECT_EQ(peer->requestsTo("/service/list_exports").size(), 1u);
    EXPECT_EQ(peer->requestsTo("/service/list_recordings").size(), 1u);
    EXPECT_TRUE(controller->getRefreshTimer()->isActive());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
    // The begin edit starts half an hour before the end edit.
    QServersCreateExportView *page = view->getCreateExportView();
    EXPECT_EQ(page->getBeginDateTimeEdit()->getDateTime().secsTo(page->getEndDateTimeEdit()->getDateTime()),
              DefaultExportRangeSeconds);
}

TEST_F(ServersViewController, HeaderTextsAndColumnWidthsFromTheSamples)
{
    const char *const texts[] = {"", "Date", "Label", "Stream", "Start date", "End date", "Duration", "Status", "Size"};
    for (QExportsListView *list : {serverList(), localList()}) {
        QHeaderView *header = list->getTreeView()->header();
        // Expected widths are measured with the header's own font, so the test fixes no pixel
        // values. A sample narrower than the smallest allowed section gives that minimum instead,
        // hence the maximum taken below.
        const QFontMetrics metrics(header->font());
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(list->getTreeView()->model()->headerData(column, Qt::Horizontal).toString(),
                      QString::fromLatin1(texts[column]));
            // The last section stretches over what is left.
            if (column < 8)
                EXPECT_EQ(header->sectionSize(column),
                          std::max(header->minimumSectionSize(),
                                   metrics.horizontalAdvance(
                                       QServersViewController::exportColumnSample(column, list == localList()))))
                    << column;
        }
    }
    EXPECT_EQ(QServersViewController::exportColumnSample(8, false), QStringLiteral("B0000 AAAB"));
    // The size column of the local list has a longer sample with two sizes and a slash between
    // them, so it differs from the server list's sample for the same column.
    EXPECT_EQ(QServersViewController::exportColumnSample(8, true), QStringLiteral("B0000 AAA / 0000 AAAB"));
    // The columns run from 0 to 8; an index past the last one gives an empty sample.
    EXPECT_EQ(QServersViewController::exportColumnSample(9, true), QString());
}

TEST_F(ServersViewController, UsedSpaceInMegabytesAndAZeroTotalHidesBothBars)
{
    TvTest::ModalBoxFixture boxes;
    // The helper takes the used bytes before the total. 1500000 of 3000000 is half, so the bars
    // stand at 50, and the text counts a megabyte as 1000000 bytes: 1.50 of 3.00.
    ASSERT_TRUE(
        peer->answer("/service/list_recordings", 200, recordingsXml(recordingXml(11, 0, 10), 1500000, 3000000)));
    view->show();
    // There is no wait here: the retrieval has to be complete when show() returns.
    ASSERT_TRUE(controller->getRetrievedFlags() & RetrievedExports);
    for (QProgressBar *bar : {serverList()->getUsedSpaceBar(), view->getCreateExportView()->getUsedSpaceBar()}) {
        // isHidden() reflects the bar's own state. One of the two bars is on a page that need not
        // be the current tab, where isVisible() would be false in either case.
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(bar->value(), 50);
    }
    EXPECT_TRUE(serverList()->getUsedSpaceBar()->format().endsWith(QStringLiteral("1.50 MB/3.00 MB")))
        << serverList()->getUsedSpaceBar()->format().toStdString();

    // With both storage numbers left at 0 the helper writes no storage_export element at all, so
    // the refresh has to hide bars that the previous answer had filled.
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, recordingsXml(recordingXml(11, 0, 10))));
    tick();
    EXPECT_TRUE(serverList()->getUsedSpaceBar()->isHidden());
    EXPECT_TRUE(view->getCreateExportView()->getUsedSpaceBar()->isHidden());
}

TEST_F(ServersViewController, QuietRefreshUpdatesRowsInPlaceAndKeepsTheSelection)
{
    TvTest::ModalBoxFixture boxes;
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    ASSERT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    // Row 1 is export 32, the one that survives the next answer. The row above it will vanish, so
    // the selection has to move with its item.
    selectRows(serverList(), {1}, 1);
    // The plain pointers are kept for comparing identity after the refresh: a model that was
    // cleared and filled again with equal data would hold different items.
    QRecordingExportItem *selected = remoteRow(1);
    QRecordingStreamDataItem *keptStream =
        dynamic_cast<QRecordingStreamDataItem *>(controller->getStreamsModel()->item(1, 0));

    // 31 vanished, 32 is done now, 33 is new; stream 11 vanished, 12 stays, 13 is new.
    ASSERT_TRUE(
        peer->answer("/service/list_exports", 200, exportsXml(exportXml(32, "DONE") + exportXml(33, "WAITING"))));
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200,
                             recordingsXml(recordingXml(12, 100, 200) + recordingXml(13, 300, 400))));
    tick();
    EXPECT_EQ(remoteIds(), (std::vector<uint32_t>{32, 33}));
    EXPECT_EQ(remoteRow(0), selected) << "the row item itself took the new data";
    EXPECT_EQ(selected->getRecordingExport()->getStatus(), RecordingExport::StatusDone);
    const QModelIndexList rows = serverList()->getTreeView()->selectionModel()->selectedRows(0);
    ASSERT_EQ(rows.size(), 1);
    // Removing export 31 moves export 32 from row 1 to row 0, and the selection follows it there.
    // A selection restored by row number would now sit on export 33.
    EXPECT_EQ(rows.first().row(), 0);
    EXPECT_EQ(streamIds(), (std::vector<int>{12, 13}));
    EXPECT_EQ(controller->getStreamsModel()->item(0, 0), keptStream);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(controller->getRefreshTimer()->isActive());
}

TEST_F(ServersViewController, FailuresAreShownOnlyWhenInteractiveAndStopTheRefresh)
{
    // Each case makes one request fail and names the tab that sends it and the message expected.
    // The first two share a tab, because the exports page needs both the exports and the
    // recordings.
    const struct {
        const char *path;
        int tab;
        const char *message;
    } cases[] = {
        {"/service/list_exports", TabExports, "Cannot import exports for device."},
        {"/service/list_recordings", TabExports, "Cannot import recording data for streams."},
        {"/service/events_log", TabEventsLog, "Cannot import events log for device."},
    };
    view->show();
    for (const auto &c : cases) {
        // Takes back the failure scripted by the previous case, so that only the path of this case
        // answers with an error.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer(c.path, 500, "no"));
        TvTest::ModalBoxFixture boxes;
        QtMessageCapture log;
        // Setting the tab retrieves too.
        view->setCurrentTab(c.tab);
        // Drops the box that the tab change may have raised; the count below then belongs to the
        // explicit retrieval alone.
        boxes.clear();
        // The slot takes an index of the proxy, not of the media model behind it. Called this way
        // the retrieval is interactive, and its failure is shown in a box, unlike that of tick().
        QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                                  Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
        ASSERT_EQ(boxes.count(), 1) << c.path << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.records().first().title, QStringLiteral("Error dialog"));
        EXPECT_EQ(boxes.records().first().text, QString::fromLatin1(c.message));
        // Messages can carry a server's text: never taken for markup.
        EXPECT_EQ(boxes.records().first().textFormat, int(Qt::PlainText));
        EXPECT_FALSE(controller->getRefreshTimer()->isActive()) << c.path;
        EXPECT_FALSE(controller->isBusy());
        if (c.tab == TabExports) {
            // A quiet refresh fails silently.
            controller->getRefreshTimer()->start();
            boxes.clear();
            tick();
            EXPECT_EQ(boxes.count(), 0) << c.path;
            // tick() stopped the timer before the refresh, so an inactive timer here means that
            // the failed refresh did not start it again.
            EXPECT_FALSE(controller->getRefreshTimer()->isActive()) << c.path;
        }
    }
}

// Nothing on screen can cancel a quiet refresh: against a silent server it gives up on its own, well before the
// server's silence ends, keeps the list as it is, and the click queued meanwhile then acts.
TEST_F(ServersViewController, QuietRefreshGivesUpOnASilentServerAndTheQueuedClickThenActs)
{
    TvTest::ModalBoxFixture boxes;
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    ASSERT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    const std::vector<int> streams = streamIds();
    // This window stands for the rest of the program. It has to be exposed before the click is
    // queued, because the click is addressed to its native window.
    OtherWindow other;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other.button));

    silenceExports();
    // Queued before the refresh starts, so the click is already waiting when the refresh enters
    // its event loop. A loop that took user input would deliver it there, and the zero expected
    // after tick() would fail.
    queueClick(&other.button);
    QElapsedTimer elapsed;
    elapsed.start();
    tick();
    // The allowed time is the refresh's own limit plus 4000 ms for a loaded machine. An answer
    // from the stalled server would take 30000 ms.
    EXPECT_LT(elapsed.elapsed(), RefreshLimitMs + RefreshLimitMarginMs) << "the refresh waited for the server";
    EXPECT_EQ(other.clicks, 0) << "input waits while the refresh runs";
    // The exports request failed, so neither model may have been touched: a refresh that cleared
    // its rows before asking would leave the lists empty here.
    EXPECT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    EXPECT_EQ(streamIds(), streams);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(controller->getRefreshTimer()->isActive());
    EXPECT_FALSE(controller->isBusy());
    // A normal pass of the event loop now delivers the held click. Exactly one is expected: it was
    // neither lost nor acted on twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(other.clicks, 1);
}

TEST_F(ServersViewController, EventsLogTabStopsTheRefreshAndExportsTabRetrievesAgain)
{
    TvTest::ModalBoxFixture boxes;
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    view->setCurrentTab(TabEventsLog);
    EXPECT_EQ(peer->requestsTo("/service/events_log").size(), 1u);
    EXPECT_EQ(controller->getEventsLogModel()->rowCount(), 3);
    // Loading the events log starts the timer as the exports page does. Only the next tick finds
    // nothing to fetch and leaves it stopped, which the checks below follow in that order.
    ASSERT_TRUE(controller->getRefreshTimer()->isActive());
    // The reset also empties the request log, so the checks that follow count only what was sent
    // after this point.
    peer->reset();
    tick();
    EXPECT_TRUE(peer->log().empty()) << "the tick found the page retrieved";
    EXPECT_FALSE(controller->getRefreshTimer()->isActive());
    view->setCurrentTab(TabExports);
    // Exports had been retrieved before the tab change, yet coming back asks again: the list may
    // have changed while no refresh was running.
    EXPECT_EQ(peer->requestsTo("/service/list_exports").size(), 1u);
    EXPECT_TRUE(controller->getRefreshTimer()->isActive());
}

TEST_F(ServersViewController, EventsLogPagesAndFilters)
{
    TvTest::ModalBoxFixture boxes;
    // The tab is set before the view is shown, so the first retrieval is already one of the events
    // log.
    view->setCurrentTab(TabEventsLog);
    view->show();
    selectServer();
    QServersEventsLogView *page = view->getEventsLogView();
    auto lastQuery = [&] {
        const auto requests = peer->requestsTo("/service/events_log");
        return requests.empty() ? std::string("<none>") : requests.back().query;
    };
    EXPECT_EQ(lastQuery(), "");
    page->getPreviousButton()->click();
    EXPECT_EQ(lastQuery(), "") << "previous on page 1 stays on 1";
    page->getNextButton()->click();
    // The page number enters the query only from page 2 on; page 1 is asked for by leaving it out.
    EXPECT_EQ(lastQuery(), "page=2");
    page->getSearchButton()->click();
    EXPECT_EQ(lastQuery(), "page=2") << "Search keeps the page";
    EXPECT_EQ(controller->getEventsLogPage(), 2);

    page->getEventTypeComboBox()->setCurrentIndex(1);
    page->getUserEdit()->setText(QStringLiteral("ann lee"));
    page->getSearchButton()->click();
    // The comparison is on the raw text, so the order of the parameters counts, and the space in
    // the name has to arrive as %20.
    EXPECT_EQ(lastQuery(), "page=2&event_type=1&event_username=ann%20lee");

    page->getEventTypeComboBox()->setCurrentIndex(0);
    page->getUserEdit()->clear();
    page->getDateFilterCheckBox()->setChecked(true);
    // Beyond 2038: the bounds are 64-bit.
    const QDateTime begin(QDate(2040, 1, 2), QTime(3, 4, 5));
    const QDateTime end(QDate(2040, 1, 3), QTime(3, 4, 5));
    page->getBeginDateTimeEdit()->setDateTime(begin);
    page->getEndDateTimeEdit()->setDateTime(end);
    page->getSearchButton()->click();
    // The begin bound gets 000000 microseconds and the end bound 999999, so an event within the
    // last chosen second still falls inside. Both seconds values come from the same QDateTime
    // objects as the edits, so the test does not depend on the machine's time zone.
    EXPECT_EQ(lastQuery(), "page=2&timeval_begin=" + std::to_string(begin.toSecsSinceEpoch()) +
                               ",000000&timeval_end=" + std::to_string(end.toSecsSinceEpoch()) + ",999999");

    // Another server starts again at page 1.
    QSharedPointer<NamedDevice> other = ModelTest::makeServer(peer->port(), false, 6);
    other->setName(QStringLiteral("Second"));
    models->getMediaModel()->appendRow(new QMediaStreamItem(other));
    // The filters stay when the server changes. Type and user were cleared above; with the date
    // box still checked, the query for the second server would carry both bounds and not be empty.
    page->getDateFilterCheckBox()->setChecked(false);
    serversTree()->selectionModel()->setCurrentIndex(controller->getServersProxyModel()->index(1, 0),
                                                     QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(controller->getEventsLogPage(), 1);
    EXPECT_EQ(lastQuery(), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServersViewController, RetrievalAskedForWhileOneRunsIsDropped)
{
    TvTest::ModalBoxFixture boxes;
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    peer->reset();
    // The answer comes 400 ms late, which keeps the refresh waiting while the timer below fires at
    // 100 ms. The body is quoted because the XML travels inside a JSON string.
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_exports\",\"delay_ms\":400,\"headers\":{\"Content-Type\":"
                            "\"application/xml\"},\"body\":" +
                            DeviceTest::DevicePeer::quoted(exportsXml(exportXml(31, "DONE"))) + "}"));
    bool nestedReturned = false;
    // This runs inside the event loop of the refresh that tick() starts. The nested call has to
    // return at once without a request, while the outer one goes on, takes its answer and restarts
    // the timer.
    QTimer::singleShot(100, [&] {
        QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                                  Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
        nestedReturned = true;
        EXPECT_TRUE(controller->isBusy());
        EXPECT_FALSE(controller->getRefreshTimer()->isActive()) << "the dropped call stopped the timer";
    });
    tick();
    EXPECT_TRUE(nestedReturned);
    EXPECT_EQ(peer->requestsTo("/service/list_exports").size(), 1u);
    EXPECT_TRUE(controller->getRefreshTimer()->isActive()) << "the running one restarted it";
}

TEST_F(ServersViewController, ButtonsFollowTheSelection)
{
    using R = RecordingExport;
    // The two states that decide the buttons of a server export: how far the server is with it,
    // and how far its local copy is, if there is one.
    struct Row {
        int serverStatus;
        int download; // -1: no local export
    };
    // Download shows for a finished export, but is enabled only if every selected row can still be
    // fetched: one row in error with one already downloaded gives "DVd", error with stopped gives
    // "DVE". A running download swaps it for the stop button and disables delete. Rename is
    // enabled for one selected server export, not for two.
    const struct {
        const char *name;
        std::vector<Row> rows;
        std::vector<int> selected;
        std::string server;
    } cases[] = {
        {"nothing", {{R::StatusDone, -1}}, {}, "DVd Shd Phd Ohd RVd XVd Chd "},
        {"downloading", {{R::StatusDone, R::DownloadRunning}}, {0}, "Dhd SVE Phd Ohd RVE XVd Chd "},
        {"downloaded", {{R::StatusDone, R::DownloadDone}}, {0}, "DVd Shd Phd Ohd RVE XVE Chd "},
        {"stopped", {{R::StatusDone, R::DownloadStopped}}, {0}, "DVE Shd Phd Ohd RVE XVE Chd "},
        {"done on the server", {{R::StatusDone, -1}}, {0}, "DVE Shd Phd Ohd RVE XVE Chd "},
        {"processing", {{R::StatusProcessing, -1}}, {0}, "Dhd Shd Phd Ohd RVE XVE Chd "},
        {"error and downloaded",
         {{R::StatusDone, R::DownloadError}, {R::StatusDone, R::DownloadDone}},
         {0, 1},
         "DVd Shd Phd Ohd RVd XVE Chd "},
        {"both in error",
         {{R::StatusDone, R::DownloadError}, {R::StatusDone, R::DownloadStopped}},
         {0, 1},
         "DVE Shd Phd Ohd RVd XVE Chd "},
    };
    serverList()->setRemote(true);
    view->show();
    for (const auto &c : cases) {
        controller->getRemoteExportsModel()->clear();
        uint32_t id = 40;
        for (const Row &row : c.rows) {
            QSharedPointer<RecordingExport> record = RecordingExport::create();
            // Ids start at 41 in each case; they only have to differ between the rows.
            record->setRemoteId(++id);
            record->setStatus(row.serverStatus);
            auto *item = new QRecordingExportItem(record, false);
            if (row.download >= 0) {
                // The local record is a separate object, so the download state is set on it alone
                // and the server's record keeps its own.
                QSharedPointer<RecordingExport> local = RecordingExport::clone(*record);
                local->setDownloadStatus(row.download);
                item->setDownloadExport(local);
            }
            controller->getRemoteExportsModel()->appendRow(item);
        }
        serverList()->setActions(0x7F0, false, false);
        selectRows(serverList(), QList<int>(c.selected.begin(), c.selected.end()));
        // An explicit call is needed for the case without a selection: nothing changes there, so
        // no selection signal would refresh the buttons. The argument picks the list, false for
        // the server's and true for the local one.
        controller->refreshExportActions(false);
        EXPECT_EQ(buttons(serverList()), c.server) << c.name;
    }

    // The last argument keeps the record out of the database; the buttons depend only on the list
    // and its rows.
    addLocalExport(1, RecordingExport::DownloadDone, {}, false);
    addLocalExport(2, RecordingExport::DownloadDone, {}, false);
    localList()->setActions(0x7F0, false, false);
    selectRows(localList(), {});
    controller->refreshExportActions(true);
    EXPECT_EQ(buttons(localList()), "Dhd Shd PVd Ohd RVd XVd Chd ");
    selectRows(localList(), {0});
    EXPECT_EQ(buttons(localList()), "Dhd Shd PVE OVE RVE XVE CVE ") << "the selection signal refreshes";
    selectRows(localList(), {0, 1});
    // With two local exports selected, play and copy are disabled, as they work on a single
    // export. Opening the folder, renaming and deleting stay enabled.
    EXPECT_EQ(buttons(localList()), "Dhd Shd PVd OVE RVE XVE CVd ");
}

TEST_F(ServersViewController, ServerExportIsLinkedOnlyToALocalExportOfTheSameDevice)
{
    TvTest::ModalBoxFixture boxes;
    // Both local exports carry ids that the server will report, 31 and 32, and both exist before
    // the view is shown, because the links are made while the exports are retrieved.
    QSharedPointer<RecordingExport> same = addLocalExport(31, RecordingExport::DownloadDone, {}, false);
    QSharedPointer<RecordingExport> other = addLocalExport(32, RecordingExport::DownloadDone, {}, false);
    // Only the device differs now. Remote ids are unique within one server, so matching by id
    // alone would tie this server's export 32 to a file that came from another one.
    other->setDeviceUuid(QStringLiteral("another-server"));
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    ASSERT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    EXPECT_EQ(remoteRow(0)->getDownloadExport(), same);
    EXPECT_TRUE(remoteRow(1)->getDownloadExport().isNull());
}

TEST_F(ServersViewController, HoverOnARecordedStreamShowsItsOverview)
{
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
    stream->setId(77);
    QSharedPointer<RecordingStreamData> data = RecordingStreamData::create();
    data->setStreamId(11);
    data->setStream(stream);
    // The path comes from the same function and size that the program uses for overview pictures,
    // so the file saved here is the one the controller finds.
    const QString path = ApplicationController::getPictureOverviewSizedPath(stream, OverviewWidth, OverviewHeight);
    // Saving a picture does not create folders, so the target folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(OverviewWidth, OverviewHeight, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The loader reads the content, whatever the name says.
    ASSERT_TRUE(picture.save(path, "PNG"));
    TvTest::ModalBoxFixture boxes;
    view->show();
    // After the retrieval that showing the view makes.
    controller->getStreamsModel()->clear();
    controller->getStreamsModel()->appendRow(new QRecordingStreamDataItem(data));
    // The streams tree must be on the current tab and laid out before its row has a usable
    // rectangle; the event pass below completes that, and the position is checked before it is
    // used.
    view->getExportsTabWidget()->setCurrentWidget(view->getCreateExportView());
    QTreeView *tree = view->getCreateExportView()->getStreamsTreeView();
    QCoreApplication::processEvents();
    const QPoint position = tree->visualRect(tree->model()->index(0, 0)).center();
    ASSERT_TRUE(tree->indexAt(position).isValid()) << position.x() << "," << position.y();
    QMetaObject::invokeMethod(controller.get(), "showOverview", Q_ARG(QPoint, position), Q_ARG(QPoint, position));
    QFrameOverview *overview = view->getFrameOverview();
    EXPECT_TRUE(overview->isVisible());
    EXPECT_FALSE(overview->picture().isNull());
    // Hidden by hand, so that the next check tells whether the second call shows it again.
    overview->hide();
    // A point far below the single row, where the tree has no item.
    QMetaObject::invokeMethod(controller.get(), "showOverview", Q_ARG(QPoint, QPoint(5, 5000)),
                              Q_ARG(QPoint, QPoint(5, 5000)));
    EXPECT_FALSE(overview->isVisible()) << "nothing under the mouse";
    controller->getStreamsModel()->clear();
}

} // namespace

namespace
{

// The progress window shows before the request and its Cancel aborts it (a slow server).
TEST_F(ServersViewController, CancelOfTheProgressWindowAbortsTheRetrieval)
{
    TvTest::ModalBoxFixture boxes;
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    // Every answer now takes three seconds, longer than the 2500 ms allowed below, so a retrieval
    // that sat out the answer cannot pass.
    ASSERT_TRUE(peer->setLatency(3000));
    bool sawDialog = false;
    // The retrieval call further down blocks, so the operator's part is scheduled ahead and runs
    // 300 ms into its wait.
    QTimer::singleShot(300, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QProgressDialog *>(widget); dialog && dialog->isVisible()) {
                sawDialog = dialog->labelText() == QStringLiteral("Retrieving server infos...");
                // As the operator does: its Cancel button.
                if (QPushButton *cancel = dialog->findChild<QPushButton *>())
                    cancel->click();
            }
        }
    });
    QElapsedTimer elapsed;
    elapsed.start();
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    ASSERT_TRUE(peer->setLatency(0));
    EXPECT_TRUE(sawDialog);
    EXPECT_LT(elapsed.elapsed(), 2500) << "the request did not wait for the slow answer";
    // A cancelled retrieval is reported like a failed one, and only once: after the exports
    // request ends this way, no second message follows for the recordings.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Cannot import exports for device.")});
    EXPECT_FALSE(controller->isBusy());
}

// A silent server: the box's Cancel, clicked as the operator does (through the window system's input queue), ends
// the retrieval at once, as a failed one; a click on another window meanwhile reaches nothing.
TEST_F(ServersViewController, CancelClickedOnTheBoxEndsTheRetrievalFromASilentServer)
{
    TvTest::ModalBoxFixture boxes;
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    OtherWindow other;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other.button));

    silenceExports();
    // Stays invalid until the timer's handler has queued the Cancel. An assertion inside the
    // handler leaves only the handler, so the validity check after the retrieval is what reveals
    // that it never got that far.
    QElapsedTimer sinceCancel;
    // The starting value differs from any real count, so a box that was never destroyed is not
    // mistaken for zero clicks.
    int clicksDuringWait = -1;
    QTimer::singleShot(300, [&] {
        QProgressDialog *box = shownProgressDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->labelText(), QStringLiteral("Retrieving server infos..."));
        // The count is read at the moment the box goes away. Later the held click may be delivered
        // normally, and that would say nothing about the wait.
        QObject::connect(box, &QObject::destroyed, [&] { clicksDuringWait = other.clicks; });
        // The other window's click is queued ahead of the Cancel. If the wait let it through, it
        // would be counted before the box closes.
        queueClick(&other.button);
        queueClick(box->findChild<QPushButton *>());
        sinceCancel.start();
    });
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    ASSERT_TRUE(sinceCancel.isValid());
    EXPECT_LT(sinceCancel.elapsed(), CancelBoundMs) << "the retrieval waited for the server";
    EXPECT_EQ(clicksDuringWait, 0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Cannot import exports for device.")});
    EXPECT_FALSE(controller->getRefreshTimer()->isActive());
    EXPECT_FALSE(controller->isBusy());

    // Answering again, the server's exports come as before.
    ASSERT_TRUE(peer->reset());
    boxes.clear();
    // The same controller has to work again: a busy state left behind by the cancelled run would
    // make it drop this call, and no rows would come.
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    EXPECT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(controller->getRefreshTimer()->isActive());
}

// Counts the presses and keys that reach a window (after the application's own filters).
class InputProbe : public QObject
{
public:
    // Queued input reaches the native window before any widget, so the filter sits on the window
    // handle. The window therefore has to be shown before the probe is made.
    explicit InputProbe(QWidget *window) { window->windowHandle()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only presses count, so a full click adds one and not two.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            ++count;
        // Nothing is consumed: the window gets its input as it would without the probe.
        return false;
    }
};

// The servers view in its main window, with a detached window beside it.
class ServersViewInWindow : public ServersViewController
{
protected:
    void SetUp() override
    {
        // Set before the base set-up, which reads it to choose between the main window's servers
        // view and one of its own.
        withWindow = true;
        ServersViewController::SetUp();
    }
    // An Esc as the operator's, through the window system's queue.
    static void queueEscape(QWidget *widget)
    {
        QWindow *window = widget->window()->windowHandle();
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    }
    // An answer that reaches a box ends it at once; a box still open this long after it opened took none.
    static constexpr int AnswerLimitMs = 5000;
};

// A box that opens by itself while the retrieval waits on a silent server (a failed cycle step's message, the view
// session's count-down) runs, and takes the operator's click or Esc; the retrieval box's Cancel then ends the wait.
// Meanwhile the main window and a detached window take nothing.
TEST_F(ServersViewInWindow, BoxOpenedDuringTheWaitTakesItsAnswerAndCancelThenEndsTheRetrieval)
{
    enum class Box { Critical, CountDown };
    // Each of the two boxes is answered once by a click and once by Esc, since mouse and keyboard
    // input could be blocked separately.
    const struct {
        Box box;
        bool escape;
        const char *title;
    } cases[] = {
        {Box::Critical, false, "Error dialog"},
        {Box::Critical, true, "Error dialog"},
        {Box::CountDown, false, "Aborting session"},
        {Box::CountDown, true, "Aborting session"},
    };
    QWindowMainController session;
    QWindowMainController::Intervals intervals = QWindowMainController::defaultIntervals();
    // The count-down must not end by itself while the test waits for its answer.
    intervals.abortCountdownSecs = 60;
    // The count-down is given 60 seconds, far more than the 5000 ms after which the test closes an
    // unanswered box, and is set before init().
    session.setIntervals(intervals);
    session.init(window.get());
    int stops = 0;
    QAction *stop = window->getApplicationActions()->getActionVideoStop();
    // A disabled action does not emit triggered, so without this the count of stops would stay at
    // zero whatever happened.
    stop->setEnabled(true);
    QObject::connect(stop, &QAction::triggered, [&] { ++stops; });
    {
        // The recorder of modal boxes lives only in this block. In the cases below the box under
        // test has to open for real on screen, so no recorder may be in place at that time.
        TvTest::ModalBoxFixture boxes;
        window->show();
        window->setViewMode(ViewMode::Servers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
    }
    QMediaItemWindow detached(window.get(), 10, nullptr);
    detached.resize(200, 150);
    detached.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detached));
    InputProbe mainInput(window.get());
    InputProbe detachedInput(&detached);
    // One click for each of the two windows that must stay blocked. It is used twice per case,
    // while the box is open and again when only the progress window is left.
    auto clickOtherWindows = [&] {
        queueClick(serversTree()->viewport());
        queueClick(detached.getMediaGridView());
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.escape ? ", Esc" : ", click"));
        mainInput.count = detachedInput.count = 0;
        silenceExports();
        std::optional<TvTest::ModalBoxFixture> errorBoxes;
        QString title;
        bool takenByTheBox = false;
        bool closedByTheTest = false;
        int inputDuringWait = -1;
        QElapsedTimer sinceCancel;
        // Answers the box once it is on screen, as the operator does.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // The cast gives null while the progress window is the active modal one. The timer
            // then tries again 10 ms later, until a message box is up and exposed and can take
            // input.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            answer.stop();
            title = box->windowTitle();
            ASSERT_EQ(box->buttons().size(), 1);
            // Tells an answer that came through the input queue from a box closed by the time
            // limit: the limit sets its flag before it ends the box, so the handler already sees
            // it.
            QObject::connect(box, &QDialog::finished, [&] { takenByTheBox = !closedByTheTest; });
            clickOtherWindows();
            if (c.escape)
                queueEscape(box);
            else
                queueClick(box->buttons().first());
        });
        // A box that took no answer is closed by the test, which then goes on.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                closedByTheTest = true;
                // Ending the box lets its blocking call return, so a box that takes no input
                // becomes a failed expectation and not a test that hangs.
                box->done(QMessageBox::Cancel);
            }
        });
        // Three loops are nested here. The retrieval waits on the silent server, its loop runs
        // this handler, and the handler opens a box with a loop of its own, in which the answer
        // timer fires. Once the box has closed, the handler goes on and queues the Cancel, and the
        // retrieval's loop takes that after the handler returns.
        QTimer::singleShot(300, [&] {
            QProgressDialog *progress = shownProgressDialog();
            ASSERT_NE(progress, nullptr);
            QObject::connect(progress, &QObject::destroyed,
                             [&] { inputDuringWait = mainInput.count + detachedInput.count; });
            // Both timers start before the box opens, because the call that opens it returns only
            // when the box has been closed.
            answer.start(10);
            limit.start(AnswerLimitMs);
            if (c.box == Box::Critical)
                QMediaItemManagerPresenter().showCritical(window.get(), TsHelper::getErrorDialogTitle(),
                                                          QStringLiteral("Unknown type item in cycle."));
            else
                session.abortViewSession();
            limit.stop();
            // The retrieval still waits: its box's Cancel, clicked as before.
            errorBoxes.emplace();
            // A second round of clicks, again queued ahead of the Cancel, with just the progress
            // window left to block them.
            clickOtherWindows();
            queueClick(progress->findChild<QPushButton *>());
            sinceCancel.start();
        });
        QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                                  Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_TRUE(takenByTheBox) << "the box took no answer in " << AnswerLimitMs << " ms";
        ASSERT_TRUE(sinceCancel.isValid());
        EXPECT_LT(sinceCancel.elapsed(), CancelBoundMs) << "the retrieval waited for the server";
        // Zero for both windows over the whole wait. The value would still be -1 if the progress
        // window had never been destroyed.
        EXPECT_EQ(inputDuringWait, 0);
        // The recorder exists only if the handler ran to its end, so this is checked before it is
        // used below.
        ASSERT_TRUE(errorBoxes);
        EXPECT_EQ(errorBoxes->texts(), QStringList{QStringLiteral("Cannot import exports for device.")});
        // A count-down that was not cancelled would trigger the stop action; the operator's click
        // or Esc has to prevent that.
        EXPECT_EQ(stops, 0) << "the count-down was not cancelled";
        EXPECT_FALSE(controller->isBusy());
        ASSERT_TRUE(peer->reset());
    }
}

} // namespace
