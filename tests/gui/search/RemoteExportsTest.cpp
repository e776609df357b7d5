// Export operations on the recording server, each request read back from the
// fake's log: creation through the real options dialog, download with its
// local records (database or user session) and the long task thread, stop,
// rename and delete.

#include "ServersTestSupport.h"

#include "app/events/ServiceEvents.h"
#include "gui/search/views/QExportCreationOptionsDialog.h"
#include "gui/widgets/QExtendedTreeView.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "services/threads/TaskThread.h"
#include "support/NginxPeer.h"
#include "support/QEventHandOver.h"
#include "support/QtMessageCapture.h"
#include "support/database/DatabaseTestSupport.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QThread>

#include <fstream>
#include <functional>

using namespace ServersTest;
using namespace ServersViewConstants;

namespace
{

// Beyond 2038: the range is 64-bit seconds.
const QDate Day(2040, 6, 1);

// The time is taken in the local zone, so the number itself depends on the machine. That does no
// harm, because ranges, recordings and expected values are all built with this one function.
qint64 at(int hour, int minute = 0, int second = 0)
{
    return QDateTime(Day, QTime(hour, minute, second)).toSecsSinceEpoch();
}

// Gives the first value under the name. The marker "<absent>" keeps a parameter that was not sent
// apart from one sent empty, such as the empty security_password expected of an unsecured export.
std::string item(const ModelTest::Items &items, const std::string &name)
{
    for (const auto &[key, value] : items)
        if (key == name)
            return value;
    return "<absent>";
}

// Collects the values of a repeated parameter in request order, as with stream_id or id, which
// occur once per stream or export. A name that never occurs gives an empty vector.
std::vector<std::string> all(const ModelTest::Items &items, const std::string &name)
{
    std::vector<std::string> values;
    for (const auto &[key, value] : items)
        if (key == name)
            values.push_back(value);
    return values;
}

// Common ground of the export tests: a recording server whose first answers are already loaded, a
// log emptied of the start-up requests, and a box fixture that answers modal dialogs. Answers are
// queued before the action that opens the dialogs, because such an action returns only after they
// are closed.
class RemoteExports : public ServersFixture
{
protected:
    void SetUp() override
    {
        ServersFixture::SetUp();
        // A failed ASSERT in the base SetUp() leaves just that function. Without this check the
        // lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // Two streams recorded 10:00-12:00 and 11:00-13:00.
        ASSERT_TRUE(peer->answer("/service/list_recordings", 200,
                                 recordingsXml(recordingXml(11, at(10), at(12)) + recordingXml(12, at(11), at(13)))));
        boxes = std::make_unique<TvTest::ModalBoxFixture>();
        view->show();
        // The flags are a bit set that fills as answers arrive. Waiting for the exports bit means
        // the tests start with the server's list already in the model.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getRetrievedFlags() & RetrievedExports; }, 10000));
        // With the timer stopped, no periodic refresh can add requests to the log or change rows
        // in the middle of a test.
        controller->getRefreshTimer()->stop();
        peer->reset();
        // Given again after the reset, so that a later updateServerInfos reads the same two
        // periods as the first retrieval.
        ASSERT_TRUE(peer->answer("/service/list_recordings", 200,
                                 recordingsXml(recordingXml(11, at(10), at(12)) + recordingXml(12, at(11), at(13)))));
    }
    void TearDown() override
    {
        // The box fixture goes first, while the view and controller of the base fixture still
        // exist.
        boxes.reset();
        ServersFixture::TearDown();
    }
    // Converts back through the local zone, the reverse of at(), so the edits show the hours the
    // test names.
    void setRange(qint64 begin, qint64 end)
    {
        view->getCreateExportView()->getBeginDateTimeEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(begin));
        view->getCreateExportView()->getEndDateTimeEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(end));
    }
    // Replaces the whole selection. An empty list therefore leaves no stream selected, which the
    // "No valid stream selected." check relies on.
    void selectStreams(const QList<int> &rows)
    {
        QTreeView *tree = view->getCreateExportView()->getStreamsTreeView();
        tree->selectionModel()->clearSelection();
        for (int row : rows)
            tree->selectionModel()->select(tree->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Fills the options dialog and accepts it; level 0 leaves the security rows alone.
    void answerOptions(const QString &name, int level = 0, const QString &password = QString(), int codec = 0)
    {
        // The function runs later, when create() opens the dialog and answerOptions() has long
        // returned. The arguments are captured by value for that reason; references to them would
        // dangle.
        boxes->answerNextWith([=](QWidget *box) {
            auto *dialog = qobject_cast<QExportCreationOptionsDialog *>(box);
            ASSERT_NE(dialog, nullptr);
            // Noted while the dialog is open, since it is out of reach once create() returns. A
            // null level box means that the dialog offers no security at all.
            optionsHadSecurity = dialog->getSecurityLevelBox() != nullptr;
            dialog->getNameEdit()->setText(name);
            dialog->getFrameRateEdit()->setText(QStringLiteral("25"));
            dialog->getCompressionBox()->setCurrentIndex(codec);
            // Both conditions count: a test may ask for level 3 from a dialog without security
            // rows, and the request then keeps the default level.
            if (level > 0 && dialog->getSecurityLevelBox()) {
                QComboBox *levels = dialog->getSecurityLevelBox();
                // Looks the level up by the item's data and not by its position. An unknown level
                // would give -1 and leave the box without a choice.
                levels->setCurrentIndex(levels->findData(level));
                dialog->getPasswordEdit()->setText(password);
                dialog->getPasswordConfirmationEdit()->setText(password);
            }
            dialog->accept();
        });
    }
    // The click runs the whole creation before it returns, dialogs included, so the tests can read
    // the request log on the next line.
    void create() { view->getCreateExportView()->getCreateButton()->click(); }
    // The program's long task thread, its progress followed by the controller.
    QSharedPointer<TaskThread> startTaskThread()
    {
        QSharedPointer<TaskThread> thread(new TaskThread());
        setLongTaskThread(thread);
        controller->connectTaskThread();
        thread->start();
        return thread;
    }
    // Splits the query of each logged creation request into its name and value pairs, oldest
    // request first. After peer->reset() the count starts from zero again.
    std::vector<ModelTest::Items> createRequests() const
    {
        std::vector<ModelTest::Items> out;
        for (const auto &request : peer->requestsTo("/service/create_export"))
            out.push_back(ModelTest::serverItems(request.query));
        return out;
    }
    QStringList messageTexts() const { return ServersTest::messageTexts(*boxes); }
    // Changes one key in a copy of the properties and writes the copy back, so the device's other
    // properties survive.
    void setServerProperty(const char *key, int value)
    {
        TkDevice::DeviceProperties properties = server->getDevice()->properties();
        properties.setInt(TkCore::String(key), value);
        server->getDevice()->setProperties(properties);
    }

    std::unique_ptr<TvTest::ModalBoxFixture> boxes;
    bool optionsHadSecurity = false;
};

// Stream 11 covers 10:00-12:00 and stream 12 covers 11:00-13:00, so of the requested 09:00-14:00
// they share 11:00-12:00. One second is taken off at both ends, giving 11:00:01 to 11:59:59. That
// is still well over thirty minutes, hence the confirmation.
TEST_F(RemoteExports, CreationShrinksTheRangeToWhatEveryStreamRecordedAndAsksForALongOne)
{
    // The server states a single codec, at index 0 of its properties. The test picks index 1 in
    // the compression box and expects "h264", so the box holds one entry ahead of the server's
    // codecs.
    TkDevice::DeviceProperties properties = server->getDevice()->properties();
    properties.setInt(TkCore::String("device.videoencoder.codec.count"), 1);
    properties.setString(TkCore::String("device.videoencoder.codec[0].id"), "h264");
    properties.setString(TkCore::String("device.videoencoder.codec[0].name"), "H.264");
    server->getDevice()->setProperties(properties);
    setRange(at(9), at(14));
    selectStreams({0, 1});
    // Answers are used in the order they are queued: the confirmation comes first, the options
    // dialog second.
    boxes->answerNextWith(QMessageBox::Yes);
    answerOptions(QStringLiteral("Night"), 0, QString(), 1);
    create();
    // An ASSERT, because the next line reads the first record and must not index an empty list.
    ASSERT_GE(boxes->count(), 2);
    EXPECT_EQ(boxes->records()[0].title, QStringLiteral("Confirmation required"));
    EXPECT_FALSE(optionsHadSecurity) << "no export security without interface version 3";
    const auto requests = createRequests();
    ASSERT_EQ(requests.size(), 1u);
    const ModelTest::Items &items = requests[0];
    EXPECT_EQ(all(items, "stream_id"), (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(item(items, "request_begin"), std::to_string(at(11, 0, 1)));
    EXPECT_EQ(item(items, "request_end"), std::to_string(at(11, 59, 59)));
    EXPECT_EQ(item(items, "label"), "Night");
    // The dialog takes the bare number 25; the request carries it with its unit.
    EXPECT_EQ(item(items, "frame_rate"), "25/s");
    EXPECT_EQ(item(items, "video_codec"), "h264");
    // Level 1 and an empty password are sent even though the dialog showed no security rows.
    EXPECT_EQ(item(items, "security_level"), "1");
    EXPECT_EQ(item(items, "security_password"), "");
    // Two boxes opened but one text is expected: the options dialog adds nothing to the message
    // texts, so the single entry is the confirmation.
    EXPECT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
}

// From 10:10, 1800 seconds end at 10:40:00 and 1801 at 10:40:01. Both lie well inside stream 11's
// period, so the range is not shrunk and its length alone decides whether the question appears.
TEST_F(RemoteExports, ThirtyMinutesAskNothingAndOneSecondMoreAsks)
{
    for (const auto &[length, asked] : {std::pair<int, bool>{1800, false}, std::pair<int, bool>{1801, true}}) {
        // Boxes and request log are emptied in each round, so that the first record and the count
        // of one belong to this length alone.
        boxes->clear();
        peer->reset();
        setRange(at(10, 10), at(10, 10) + length);
        selectStreams({0});
        // A Yes is queued only where the question is expected. Otherwise it would be handed to the
        // options dialog and put the queue out of step.
        if (asked)
            boxes->answerNextWith(QMessageBox::Yes);
        answerOptions(QStringLiteral("Short"));
        create();
        ASSERT_FALSE(boxes->records().isEmpty());
        EXPECT_EQ(boxes->records().first().title == QStringLiteral("Confirmation required"), asked) << length;
        EXPECT_EQ(createRequests().size(), 1u) << length;
    }
    // Refusing the long export asks nothing more and sends nothing.
    boxes->clear();
    peer->reset();
    // The stream chosen in the last round is still selected, so the refusal is what stops this
    // export and not a missing stream.
    setRange(at(10, 10), at(10, 10) + 1801);
    boxes->answerNextWith(QMessageBox::No);
    create();
    // A count of one shows that the options dialog was never opened after the No.
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_TRUE(createRequests().empty());
}

TEST_F(RemoteExports, StreamsWithoutACommonPeriodGiveTheRangeErrorAndNoRequest)
{
    // One stream ends at 11:00 and the other starts at 12:00. The common range would begin after
    // its own end, so there is nothing to export.
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200,
                             recordingsXml(recordingXml(11, at(10), at(11)) + recordingXml(12, at(12), at(13)))));
    // The slot is called by name and runs at once in this thread, so the new periods are in place
    // before the creation below.
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    boxes->clear();
    setRange(at(9), at(14));
    selectStreams({0, 1});
    create();
    // The range asked for is five hours, yet the error is the only text. The common period is
    // therefore checked before the question about long exports.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Cannot create export for this time range.")});
    EXPECT_TRUE(createRequests().empty());

    boxes->clear();
    selectStreams({});
    create();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("No valid stream selected.")});
}

// Security is offered when the server states both interface version 3 and a security level. The
// first half sets both, the second takes the level away and expects the plain request again.
TEST_F(RemoteExports, SecuredServerSendsTheChosenLevelAndPasswordAndLogsItMasked)
{
    setServerProperty(ExportsApiVersionKey, 3);
    setServerProperty(ExportSecurityLevelKey, 1);
    // Ten minutes inside the recorded period, so no confirmation comes ahead of the options
    // dialog.
    setRange(at(11, 10), at(11, 20));
    selectStreams({0});
    answerOptions(QStringLiteral("Sealed"), 3, QStringLiteral("Pw-7741-secret"));
    // Opened just before the creation, so that the messages logged while the request is built and
    // sent are captured.
    QtMessageCapture log;
    create();
    EXPECT_TRUE(optionsHadSecurity);
    const auto requests = createRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(item(requests[0], "security_level"), "3");
    // The request must carry the full password, while the loop below searches the log for its
    // first part, so that a password cut short in a message is noticed too.
    EXPECT_EQ(item(requests[0], "security_password"), "Pw-7741-secret");
    for (const auto &message : log.messages())
        EXPECT_FALSE(message.second.contains(QStringLiteral("Pw-7741"))) << message.second.toStdString();

    // Version 3 without a stated level offers no security.
    boxes->clear();
    peer->reset();
    TkDevice::DeviceProperties properties = server->getDevice()->properties();
    // Removes the level and leaves version 3 in place, which separates the two conditions.
    properties.removeKeysStartingWith(TkCore::String(ExportSecurityLevelKey));
    server->getDevice()->setProperties(properties);
    answerOptions(QStringLiteral("Plain"), 3, QStringLiteral("ignored"));
    create();
    // The flag was true from the first half; the second dialog's answer has overwritten it.
    EXPECT_FALSE(optionsHadSecurity);
    ASSERT_EQ(createRequests().size(), 1u);
    EXPECT_EQ(item(createRequests()[0], "security_level"), "1");
}

// Status 507 has a reason of its own, which is put into the message, while 500 ends in the general
// import text. In both cases the list must keep the two exports it had.
TEST_F(RemoteExports, FailedCreationShowsTheServersReasonOrTheImportText)
{
    const struct {
        int status;
        const char *message;
    } cases[] = {
        {507, "Cannot create an export on the server: Insufficient storage."},
        {500, "Cannot import exports for device."},
    };
    for (const auto &c : cases) {
        // Without this the second round would also find the message of the first.
        boxes->clear();
        ASSERT_TRUE(peer->answer("/service/create_export", c.status, "no"));
        setRange(at(11, 10), at(11, 20));
        selectStreams({0});
        answerOptions(QStringLiteral("Full"));
        QtMessageCapture log;
        create();
        EXPECT_EQ(messageTexts(), QStringList{QString::fromLatin1(c.message)}) << c.status;
        EXPECT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    }
}

// The server answers 50, 51, 52 in that order. Each is inserted at the top, so 51 pushes 50 down
// and 52 pushes both down, which gives 52, 51, 50 ahead of the earlier 31 and 32.
TEST_F(RemoteExports, AnsweredExportsGoOnTopInReverseOrderAndTheServerTabShows)
{
    ASSERT_TRUE(peer->answer(
        "/service/create_export", 200,
        exportsXml(exportXml(50, "WAITING", "X") + exportXml(51, "WAITING", "Y") + exportXml(52, "WAITING", "Z"))));
    // Starts from the creation tab, so that the tab index 0 expected at the end shows a real
    // switch.
    view->getExportsTabWidget()->setCurrentWidget(view->getCreateExportView());
    setRange(at(11, 10), at(11, 20));
    selectStreams({0});
    answerOptions(QStringLiteral("Batch"));
    create();
    EXPECT_EQ(remoteIds(), (std::vector<uint32_t>{52, 51, 50, 31, 32}));
    EXPECT_EQ(view->getCurrentExportsTab(), 0);
    EXPECT_TRUE(messageTexts().isEmpty());
}

// Two server exports are downloaded together: 31 has no local record yet, 32 has one from a failed
// attempt. The first gets a new record, the second goes back to waiting in the record it has.
TEST_F(RemoteExports, DownloadMakesOneNewLocalRowSavesBothRecordsAndQueuesBoth)
{
    QSharedPointer<RecordingExport> earlier = addLocalExport(32, RecordingExport::DownloadError);
    // The refresh links the server's row to the local record with the same remote number. The next
    // line makes sure of that link, since the reuse tested below rests on it.
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    ASSERT_EQ(remoteRow(1)->getDownloadExport(), earlier);
    selectRows(serverList(), {0, 1});
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    ASSERT_EQ(localModel()->rowCount(), 2) << "one new row, the earlier one reused";
    const QSharedPointer<RecordingExport> fresh = remoteRow(0)->getDownloadExport();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(localRow(1)->getRecordingExport(), fresh);
    EXPECT_EQ(getRecordingExportDownloadList()->size(), 2);
    EXPECT_EQ(fresh->getDownloadStatus(), RecordingExport::DownloadWaiting);
    EXPECT_EQ(earlier->getDownloadStatus(), RecordingExport::DownloadWaiting);
    // Each row is text of four fields parted by colons, as in "1:77:3:Local 77": id, remote id,
    // status and label. Field 2, counted from zero, is the status, and 1 is what a waiting
    // download stores.
    QStringList rows = databaseRows();
    rows.sort();
    EXPECT_EQ(rows.size(), 2) << rows.join('|').toStdString();
    for (const QString &row : rows)
        EXPECT_EQ(row.section(':', 2, 2), QStringLiteral("1")) << row.toStdString();
}

// The session's list already holds an export numbered 41. New ids go on from the largest, giving
// 42 and 43; counting the entries would have given 2 for the first.
TEST_F(RemoteExports, WithAUserSessionNewIdsFollowTheLargestAndTheConfigurationIsUploadedPerRow)
{
    auto session = QSharedPointer<SessionDouble>::create(true);
    setUserSessionServiceController(session);
    // The last argument keeps this record out of the local database, so the empty table expected
    // at the end speaks for the downloads alone.
    QSharedPointer<RecordingExport> other = addLocalExport(99, RecordingExport::DownloadDone, {}, false);
    other->setId(41);
    selectRows(serverList(), {0, 1});
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    // Two selected rows cause two uploads, one as each record is added, not one for the whole
    // selection.
    EXPECT_EQ(session->calls, 2);
    ASSERT_TRUE(remoteRow(0)->getDownloadExport() && remoteRow(1)->getDownloadExport());
    EXPECT_EQ(remoteRow(0)->getDownloadExport()->getId(), 42u);
    EXPECT_EQ(remoteRow(1)->getDownloadExport()->getId(), 43u);
    EXPECT_EQ(databaseRows(), QStringList()) << "the session keeps the records, not the local database";
}

// Fault: in a user session a download whose record the server refused was
// queued and listed anyway, without a word; and the upload of a new record
// did not carry it. The refusal is named and nothing is queued or listed.
TEST_F(RemoteExports, InASessionTheUploadCarriesTheNewRecordAndARefusalQueuesAndListsNothing)
{
    SessionServer session;
    ASSERT_TRUE(session.start());
    QSharedPointer<RecordingExport> earlier = addLocalExport(32, RecordingExport::DownloadStopped, {}, false);
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    ASSERT_EQ(remoteRow(1)->getDownloadExport(), earlier);
    ASSERT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32}));
    // The list's row of the server's export with this number.
    const auto rowOf = [&](uint32_t remoteId) {
        const QRecordingExportProxyModel *proxy = controller->getRemoteExportsProxyModel();
        for (int row = 0; row < proxy->rowCount(); ++row)
            if (remoteRow(proxy->mapToSource(proxy->index(row, 0)).row())->getRecordingExport()->getRemoteId() ==
                remoteId)
                return row;
        return -1;
    };

    ASSERT_TRUE(session.refuse());
    // The two numbers take different paths: 31 would need a new record, which must not remain, and
    // 32 has a stopped one, which must get its status back. After either refusal the model and the
    // shared list hold just the earlier record.
    for (uint32_t remoteId : {31u, 32u}) {
        SCOPED_TRACE(remoteId);
        boxes->clear();
        selectRows(serverList(), {rowOf(remoteId)});
        QMetaObject::invokeMethod(controller.get(), "downloadExport");
        EXPECT_EQ(messageTexts(), QStringList{ConfigTest::kUploadRefused});
        EXPECT_FALSE(remoteRow(0)->getDownloadExport());
        EXPECT_EQ(earlier->getDownloadStatus(), RecordingExport::DownloadStopped);
        EXPECT_EQ(localModel()->rowCount(), 1);
        EXPECT_EQ(getRecordingExportList()->size(), 1);
        EXPECT_TRUE(getRecordingExportDownloadList()->isEmpty());
    }

    // Lifts the refusal, so the same request for export 31 now goes through.
    ASSERT_TRUE(session.peer.reset());
    boxes->clear();
    selectRows(serverList(), {rowOf(31)});
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    const QSharedPointer<RecordingExport> fresh = remoteRow(0)->getDownloadExport();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(localModel()->rowCount(), 2);
    EXPECT_EQ(getRecordingExportDownloadList()->size(), 1);
    // The upload must already contain the new record, so the record has to be in the list before
    // the configuration is written.
    const QByteArray uploaded = session.uploaded();
    EXPECT_TRUE(uploaded.contains("remote_id=\"31\"")) << uploaded.toStdString();
}

// Fault: in a user session the refusal of an upload was hidden behind the
// "Problem to find the current item." of an earlier row of the same loop. The
// refusal is the last message, so it is the one shown.
TEST_F(RemoteExports, InASessionARefusalAfterAnEarlierRowsFailureIsTheMessageShown)
{
    SessionServer session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.refuse());
    const QString confirmation =
        QStringLiteral("Are you sure you want to delete these exports file? (This cannot be undone)");
    // The proxy row showing this source row of a model.
    const auto proxyRow = [](const QAbstractProxyModel *proxy, int sourceRow) {
        return proxy->mapFromSource(proxy->sourceModel()->index(sourceRow, 0)).row();
    };
    // A case is a name for the trace, the action to run and the full list of texts expected from
    // it, any confirmation included.
    struct Case {
        const char *name;
        std::function<void()> run;
        QStringList messages;
    };
    const Case cases[] = {
        {"downloading server exports",
         [&] {
             // A row without its export, met first.
             controller->getRemoteExportsModel()->insertRow(0, new QStandardItem(QStringLiteral("broken")));
             const QAbstractProxyModel *proxy = controller->getRemoteExportsProxyModel();
             selectRows(serverList(), {proxyRow(proxy, 0), proxyRow(proxy, 1)});
             QMetaObject::invokeMethod(controller.get(), "downloadExport");
             // Takes the broken row out again, so the list is as it was before this case.
             controller->getRemoteExportsModel()->removeRow(0);
         },
         {ConfigTest::kUploadRefused}},
        {"deleting local exports",
         [&] {
             addLocalExport(40, RecordingExport::DownloadDone, {}, false);
             // Below the export: the deletion handles it first.
             localModel()->appendRow(new QStandardItem(QStringLiteral("broken")));
             boxes->answerNextWith(QMessageBox::Yes);
             selectRows(localList(), {0, 1});
             QMetaObject::invokeMethod(controller.get(), "deleteLocalExport");
         },
         {confirmation, ConfigTest::kUploadRefused}},
    };
    // In both cases a broken row is met before the refused one. Its own error must not appear in
    // the texts: the loop goes on, and the later refusal is what the user reads.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        c.run();
        EXPECT_EQ(messageTexts(), c.messages);
    }
    // One upload for each case, which shows that neither loop ended at the broken row.
    EXPECT_EQ(session.uploads(), 2) << "each refused upload was asked";
    EXPECT_TRUE(getRecordingExportDownloadList()->isEmpty());
    EXPECT_EQ(getRecordingExportList()->size(), 1) << "the refused deletion keeps its record";
}

TEST_F(RemoteExports, ADownloadWhoseRecordCannotBeSavedGetsItsPreviousStatusBack)
{
    QSharedPointer<RecordingExport> earlier = addLocalExport(31, RecordingExport::DownloadStopped);
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    {
        // The file still opens but its table is gone, so the failure comes when the record is
        // saved. The braces end this second connection before the controller uses the database.
        TvTest::SqliteFile file(database.getDatabaseFilePath());
        ASSERT_TRUE(file.exec(QStringLiteral("DROP TABLE recording_export")));
    }
    selectRows(serverList(), {0, 1});
    QtMessageCapture log;
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Cannot add export in database.")});
    // The status was set to waiting for the download and has to be put back, otherwise the record
    // would look queued while the download list is empty.
    EXPECT_EQ(earlier->getDownloadStatus(), RecordingExport::DownloadStopped);
    EXPECT_TRUE(getRecordingExportDownloadList()->isEmpty());
    EXPECT_TRUE(remoteRow(1)->getDownloadExport().isNull()) << "the loop stopped before the second row";
    EXPECT_EQ(localModel()->rowCount(), 1);
}

// Both exports are selected, but only the one being transferred has something to interrupt.
// Stopping sets a flag on the record; no task thread runs in this test to act on it and change the
// status.
TEST_F(RemoteExports, StopFlagsOnlyTheRunningDownload)
{
    QSharedPointer<RecordingExport> running = addLocalExport(31, RecordingExport::DownloadRunning, {}, false);
    QSharedPointer<RecordingExport> waiting = addLocalExport(32, RecordingExport::DownloadWaiting, {}, false);
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    selectRows(serverList(), {0, 1});
    controller->refreshExportActions(false);
    serverList()->getStopDownloadButton()->setEnabled(true);
    QMetaObject::invokeMethod(controller.get(), "downloadStopExport");
    EXPECT_TRUE(running->isDownloadStopped());
    EXPECT_FALSE(waiting->isDownloadStopped());
}

TEST_F(RemoteExports, RenameOnTheServerAndInTheLinkedRecord)
{
    QSharedPointer<RecordingExport> local = addLocalExport(31, RecordingExport::DownloadDone);
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    selectRows(serverList(), {0}, 0);
    boxes->answerNextWith([](QWidget *box) {
        auto *input = qobject_cast<QInputDialog *>(box);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->textValue(), QStringLiteral("Night"));
        // The ampersand is chosen on purpose. It separates parameters in a query, so unless it is
        // escaped the label would reach the server as "Dawn " alone.
        input->setTextValue(QStringLiteral("Dawn & dusk"));
        input->accept();
    });
    serverList()->getRenameButton()->click();
    const auto requests = peer->requestsTo("/service/edit_export");
    ASSERT_EQ(requests.size(), 1u);
    const ModelTest::Items items = ModelTest::serverItems(requests[0].query);
    EXPECT_EQ(item(items, "id"), "31");
    EXPECT_EQ(item(items, "label"), "Dawn & dusk");
    EXPECT_EQ(local->getLabel(), QStringLiteral("Dawn & dusk"));
    // Taking everything from the fourth field to the end keeps the whole label, even if it held a
    // colon.
    EXPECT_EQ(databaseRows().join('|').section(':', 3), QStringLiteral("Dawn & dusk"));
    EXPECT_EQ(remoteRow(0)->getRecordingExport()->getLabel(), QStringLiteral("Night")) << "the server row keeps its";

    // The database gone after the server renamed.
    database.dispose();
    databaseOpen = false;
    DatabaseInstance::destroyLocalManager();
    boxes->clear();
    boxes->answerNextWith([](QWidget *box) {
        auto *input = qobject_cast<QInputDialog *>(box);
        input->setTextValue(QStringLiteral("Later"));
        input->accept();
    });
    QtMessageCapture log;
    serverList()->getRenameButton()->click();
    // A second request was logged although the rename ended in an error: the server is asked
    // first, and the local record follows.
    EXPECT_EQ(peer->requestsTo("/service/edit_export").size(), 2u);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Cannot open the database.")});
}

// Fault: in a user session the finished download and the rename of the
// session's export were written into the computer's table under the
// session's number: the computer's own export of that number became the
// session's (its label, file and server). Both go to the session's server only.
TEST_F(RemoteExports, InASessionTheDownloadAndTheRenameLeaveTheComputersExportOfTheSameNumber)
{
    ASSERT_TRUE(peer->route(
        "{\"path\":\"/export/download\",\"ranged\":true,\"disposition\":\"night.avi\",\"body\":\"video\"}"));
    // The computer's export 1; the session shows its own list.
    addLocalExport(77, RecordingExport::DownloadDone);
    const QStringList home = databaseRows();
    ASSERT_EQ(home, QStringList{QStringLiteral("1:77:3:Local 77")});
    // Empties the list and its rows but not the table. Numbering starts again at 1, which brings
    // about the clash of numbers that the test needs.
    getRecordingExportList()->clear();
    localModel()->removeRows(0, localModel()->rowCount());
    SessionServer session;
    ASSERT_TRUE(session.start());
    QSharedPointer<TaskThread> thread = startTaskThread();

    selectRows(serverList(), {0}, 0);
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    // The view's current index belongs to the proxy and has to be mapped before it can serve as a
    // source row.
    const QModelIndex current =
        controller->getRemoteExportsProxyModel()->mapToSource(serverList()->getTreeView()->currentIndex());
    const QSharedPointer<RecordingExport> local = remoteRow(current.row())->getDownloadExport();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->getId(), 1u) << "numbered from the session's list";
    ASSERT_TRUE(QTest::qWaitFor([&] { return local->getDownloadStatus() == RecordingExport::DownloadDone; }, 20000));
    // The thread has ended before the path and the table are read, so nothing is still being
    // written.
    thread->quit();
    thread->wait();
    // Its file is named apart from the computer's download of export 1.
    EXPECT_TRUE(local->getDownloadFilePath().endsWith(QStringLiteral("/DLs1_night.avi")));
    EXPECT_EQ(databaseRows(), home);

    // Clears the earlier boxes first, so that the texts read after a call belong to that rename.
    // The name is copied into the answer, which runs while the dialog is open.
    const auto rename = [&](const QString &name) {
        boxes->clear();
        boxes->answerNextWith([name](QWidget *box) {
            auto *input = qobject_cast<QInputDialog *>(box);
            ASSERT_NE(input, nullptr);
            input->setTextValue(name);
            input->accept();
        });
        QMetaObject::invokeMethod(controller.get(), "renameRemoteExport");
    };
    rename(QStringLiteral("Dawn"));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_EQ(local->getLabel(), QStringLiteral("Dawn"));
    EXPECT_TRUE(session.uploaded().contains("label=\"Dawn\"")) << session.uploaded().toStdString();
    EXPECT_EQ(databaseRows(), home);

    // The session server refuses: the label the server holds comes back.
    ASSERT_TRUE(session.refuse());
    rename(QStringLiteral("Lost"));
    EXPECT_EQ(messageTexts(), QStringList{ConfigTest::kUploadRefused});
    EXPECT_EQ(local->getLabel(), QStringLiteral("Dawn"));
    // The recording server was asked both times. The refusal comes afterwards from the session's
    // server, so just the local label is taken back.
    EXPECT_EQ(peer->requestsTo("/service/edit_export").size(), 2u);
    EXPECT_EQ(databaseRows(), home);
}

// Four exports are listed, 31 to 33 are selected and the server confirms 31 and 33. Row 32 stays
// because it was not confirmed, and 34 because it was not selected.
TEST_F(RemoteExports, DeletionRemovesExactlyTheRowsTheServerConfirms)
{
    ASSERT_TRUE(peer->answer(
        "/service/list_exports", 200,
        exportsXml(exportXml(31, "DONE") + exportXml(32, "DONE") + exportXml(33, "DONE") + exportXml(34, "DONE"))));
    QMetaObject::invokeMethod(controller.get(), "updateServerInfos",
                              Q_ARG(QModelIndex, controller->getServersProxyModel()->index(0, 0)));
    ASSERT_EQ(remoteIds(), (std::vector<uint32_t>{31, 32, 33, 34}));
    ASSERT_TRUE(peer->answer("/service/delete_export", 200, exportsXml(exportXml(31, "DONE") + exportXml(33, "DONE"))));
    selectRows(serverList(), {0, 1, 2});
    boxes->clear();
    boxes->answerNextWith(QMessageBox::Yes);
    QtMessageCapture log;
    serverList()->getDeleteButton()->click();
    const auto requests = peer->requestsTo("/service/delete_export");
    ASSERT_EQ(requests.size(), 1u);
    // The three ids travel in a single request, so the answer has to be matched by number and not
    // by how many rows were chosen.
    EXPECT_EQ(all(ModelTest::serverItems(requests[0].query), "id"), (std::vector<std::string>{"31", "32", "33"}));
    EXPECT_EQ(remoteIds(), (std::vector<uint32_t>{32, 34}));
    // One message for each row removed, so two and not three.
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Main] Deleting one export item")), 2);
    EXPECT_TRUE(
        messageTexts() ==
        QStringList{QStringLiteral("Are you sure you want to delete these remote exports? (This cannot be undone)")});
}

TEST_F(RemoteExports, WithoutACurrentServerTheQuestionComesFirstThenTheError)
{
    // The exports stay on screen but no server is current, so the deletion has nowhere to be sent.
    serversTree()->selectionModel()->clearCurrentIndex();
    boxes->clear();
    boxes->answerNextWith(QMessageBox::Yes);
    serverList()->getDeleteButton()->setEnabled(true);
    QMetaObject::invokeMethod(controller.get(), "deleteRemoteExport");
    // The order matters: the missing server is noticed after the user has agreed, and no request
    // follows.
    EXPECT_EQ(
        messageTexts(),
        (QStringList{QStringLiteral("Are you sure you want to delete these remote exports? (This cannot be undone)"),
                     QStringLiteral("Problem to find the current item.")}));
    EXPECT_TRUE(peer->requestsTo("/service/delete_export").empty());
}

// The long task thread downloads from the fake (Range-capable) and from nginx
// serving a second server's files, while the rows follow taskUpdated().
TEST_F(RemoteExports, LongTaskThreadDownloadsFromTheFakeAndFromNginx)
{
    if (!TvTest::NginxPeer::available())
        GTEST_SKIP() << "nginx is not installed";
    // Within what the export lists (2048 bytes) and the margin a download may run past it.
    const std::string payload(60000, 'v');
    ASSERT_TRUE(peer->route("{\"path\":\"/export/download\",\"ranged\":true,\"disposition\":\"fake.avi\",\"body\":" +
                            DeviceTest::DevicePeer::quoted(payload) + "}"));
    // nginx answers as a second recording server from files.
    const std::string folder = temp.path() + "/nginx";
    QDir().mkpath(QString::fromStdString(folder));
    // Returns the path of the file it wrote, so it can stand directly in the route table. The
    // stream is a temporary that closes at the end of its statement, so the content is on disk
    // before nginx starts.
    auto write = [&](const std::string &name, const std::string &text) {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
        return folder + "/" + name;
    };
    TvTest::NginxPeer nginx;
    // Each request path is tied to one file, enough for the version, the list of exports, an empty
    // list of recordings and the download itself.
    ASSERT_TRUE(nginx.start(
        folder, {{"/service/version", write("version.xml", "<?xml version=\"1.0\"?><version>4.4</version>")},
                 {"/service/list_exports", write("exports.xml", exportsXml(exportXml(61, "DONE")))},
                 {"/service/list_recordings", write("recordings.xml", recordingsXml(""))},
                 {"/export/download", write("export.bin", std::string(50000, 'n'))}}))
        << nginx.errorLog();

    QSharedPointer<TaskThread> thread = startTaskThread();

    selectRows(serverList(), {0});
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    const QSharedPointer<RecordingExport> first = remoteRow(0)->getDownloadExport();
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->getDownloadStatus() == RecordingExport::DownloadDone; }, 20000));
    EXPECT_FALSE(serverList()->getDownloadButton()->isEnabled()) << "the buttons followed the download";

    QSharedPointer<NamedDevice> second = ModelTest::makeServer(nginx.port(), false, 8);
    second->setName(QStringLiteral("Files"));
    // A uuid of its own keeps this server's exports apart from those of the first.
    second->setUuid(QStringLiteral("files-server"));
    models->getMediaModel()->appendRow(new QMediaStreamItem(second));
    // Making the second server current loads its exports, so the list now shows 61 in place of 31
    // and 32.
    serversTree()->selectionModel()->setCurrentIndex(controller->getServersProxyModel()->index(1, 0),
                                                     QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(remoteIds(), std::vector<uint32_t>{61});
    selectRows(serverList(), {0});
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    const QSharedPointer<RecordingExport> other = remoteRow(0)->getDownloadExport();
    ASSERT_TRUE(other);
    // Waits for done or any status ordered after it, so a transfer that ends differently does not
    // run into the timeout. The line below then shows which status it was.
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->getDownloadStatus() >= RecordingExport::DownloadDone; }, 20000));
    EXPECT_EQ(other->getDownloadStatus(), RecordingExport::DownloadDone);

    thread->quit();
    thread->wait();
    // The two bodies differ in length, 60000 bytes from the fake and 50000 from nginx, so the
    // sizes also prove that neither file came from the wrong server.
    EXPECT_EQ(QFileInfo(first->getDownloadFilePath()).size(), 60000);
    EXPECT_EQ(QFileInfo(other->getDownloadFilePath()).size(), 50000);
    EXPECT_TRUE(first->getDownloadFilePath().startsWith(exportsFolder()));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
}

} // namespace

namespace
{

// The body of 400000 bytes is sent 2000 at a time with 50 ms between pieces: 200 pieces, about ten
// seconds. That leaves time to see progress, wait for the button and stop in the middle.
TEST_F(RemoteExports, StopEndsTheRunningDownloadWithStatusStopped)
{
    // A slow server: the body comes in small pieces.
    ASSERT_TRUE(peer->route("{\"path\":\"/export/download\",\"ranged\":true,\"pace_bytes\":2000,\"pace_ms\":50,"
                            "\"body\":" +
                            DeviceTest::DevicePeer::quoted(std::string(400000, 's')) + "}"));
    QSharedPointer<TaskThread> thread = startTaskThread();
    selectRows(serverList(), {0});
    QMetaObject::invokeMethod(controller.get(), "downloadExport");
    const QSharedPointer<RecordingExport> local = remoteRow(0)->getDownloadExport();
    ASSERT_TRUE(local);
    ASSERT_TRUE(QTest::qWaitFor([&] { return local->isDownloading(); }, 10000));
    // Stopped while the body arrives: a stop before the server's first byte
    // ends as a failed transfer, as the download thread's own tests show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return local->getProgress() > 0.0; }, 10000));
    // The buttons followed taskUpdated(): Stop download is offered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverList()->getStopDownloadButton()->isEnabled(); }, 5000));
    serverList()->getStopDownloadButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return local->getDownloadStatus() == RecordingExport::DownloadStopped; }, 10000))
        << local->getDownloadStatus();
    thread->quit();
    thread->wait();
    // Status changes from the thread may still be queued for this one after it has ended. The wait
    // handles them, and the button is enabled as a result.
    EXPECT_TRUE(QTest::qWaitFor([&] { return serverList()->getDownloadButton()->isEnabled(); }, 5000))
        << "a stopped download can start again";
}

// Fault: in a user session a refused deletion of a waiting export put it back
// in the download list without an event; when the long task thread had met
// the shorter list meanwhile ("[Task] Task without data", here at the end of
// the running transfer), the export waited for the next start. It goes back
// with an event of its own and is downloaded.
TEST_F(RemoteExports, InASessionARefusedDeletionWhileATransferEndsStillDownloadsTheExport)
{
    // The first export's last piece waits for the gate; the second comes at once.
    ASSERT_TRUE(peer->route("{\"path\":\"/export/download\",\"query\":\"id=31\",\"chunked\":true,"
                            "\"chunk_size\":500,\"gate\":\"first\",\"body\":" +
                            DeviceTest::DevicePeer::quoted(std::string(1500, 'f')) + "}"));
    ASSERT_TRUE(peer->route("{\"path\":\"/export/download\",\"query\":\"id=32\",\"ranged\":true,"
                            "\"disposition\":\"second.avi\",\"body\":\"second\"}"));
    // Made with false, this double fails its uploads, with the text "scripted failure" expected
    // below.
    auto session = QSharedPointer<SessionDouble>::create(false);
    setUserSessionServiceController(session);
    QSharedPointer<RecordingExport> first = addLocalExport(31, RecordingExport::DownloadWaiting, {}, false);
    QSharedPointer<RecordingExport> second = addLocalExport(32, RecordingExport::DownloadWaiting, {}, false);
    // The records are added by hand, so their numbers are set here; the second one's appears again
    // in its file name, DLs2_second.avi.
    first->setId(1);
    second->setId(2);
    *getRecordingExportDownloadList() << first << second;
    // The capture has to exist before the thread starts, because duringUpload counts the thread's
    // messages in it.
    QtMessageCapture log;
    const QString emptyList = QStringLiteral("[Task] Task without data");
    // While the deletion's upload runs, the first transfer ends and the event
    // meant for the second export meets the list without it.
    bool metEmptyList = false;
    // Runs in the test's own thread, inside deleteLocalExport, at the moment the second export is
    // out of the list. Sleeping instead of handling events keeps this thread inside the deletion
    // while the task thread goes on alone.
    session->duringUpload = [&] {
        peer->release("first");
        QDeadlineTimer deadline(30000);
        while (log.count(QtCriticalMsg, emptyList) == 0 && !deadline.hasExpired())
            QThread::msleep(10);
        // Exactly one such message: the event first posted for the second export is used up, so
        // the later download needs another event.
        metEmptyList = log.count(QtCriticalMsg, emptyList) == 1;
    };
    QSharedPointer<TaskThread> thread = startTaskThread();
    // One event for each queued export. The thread handles them in turn, so the second stays
    // pending while the first transfer is held at its gate.
    for (const QSharedPointer<RecordingExport> &queued : {first, second})
        postHandedOverEvent(thread.data(), new QDownloadRecordingExportEvent(queued));
    // The deletion must begin while the first transfer is running; otherwise the second export
    // might already have been taken from the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isDownloading(); }, 20000));

    selectRows(localList(), {1});
    boxes->answerNextWith(QMessageBox::Yes);
    QMetaObject::invokeMethod(controller.get(), "deleteLocalExport");
    EXPECT_TRUE(metEmptyList);
    EXPECT_EQ(
        messageTexts(),
        (QStringList{QStringLiteral("Are you sure you want to delete these exports file? (This cannot be undone)"),
                     QStringLiteral("scripted failure")}));
    // The deletion was refused, so the export is queued again and must finish without anyone
    // starting it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->getDownloadStatus() == RecordingExport::DownloadDone; }, 20000))
        << second->getDownloadStatus();
    thread->quit();
    thread->wait();
    EXPECT_EQ(first->getDownloadStatus(), RecordingExport::DownloadDone);
    EXPECT_TRUE(second->getDownloadFilePath().endsWith(QStringLiteral("/DLs2_second.avi")));
    // Both rows remain: the refusal leaves the second export in the local list.
    EXPECT_EQ(localModel()->rowCount(), 2);
}

} // namespace
