// Operations on the exports downloaded to this computer: playing (with the
// password of a secured export), renaming, deleting (only regular files in
// the exports folders), and the package with the program and its launcher.

#include "ServersTestSupport.h"

#include "app/paths/AppPaths.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/search/ExportPackage.h"
#include "support/QtMessageCapture.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/media/EncryptedExport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <fstream>

#include <unistd.h>

using namespace ServersTest;
using namespace ServersViewConstants;

namespace
{

// Serves both to build the signature of a sealed export and as the right answer to the prompt, so
// a file and its password cannot drift apart.
const QString ExportPassword = QStringLiteral("open sesame 7");

// Drives the local export list the way a user would: a test adds records, puts their files on
// disk, selects rows, queues the answer to the next box and then calls a controller slot by name.
// The outcome is read from the recorded boxes, the list of played files, the folders, the row
// model and the database. Playing is replaced by a function that only records its arguments, so no
// test needs a real player. Answers have to be queued before the slot is called, because the box
// opens inside that call.
class LocalExports : public ServersFixture
{
protected:
    void SetUp() override
    {
        // Set ahead of the base set-up, since that is the step that builds the fixture; the view
        // tests below use the window.
        withWindow = true;
        ServersFixture::SetUp();
        // A fatal failure inside the base set-up only returns from that function, so it has to be
        // checked here before the controller is used.
        if (HasFatalFailure())
            return;
        boxes = std::make_unique<TvTest::ModalBoxFixture>();
        // Reports success for each call, so what a test finds in the list is exactly what the
        // controller decided to play, with the password it passed on.
        controller->setPlayFileFunction([this](const QString &path, const QString &password) {
            played.append({path, password});
            return true;
        });
    }
    void TearDown() override
    {
        // The box fixture goes before the base tear-down, the reverse of the order in which set-up
        // made them.
        boxes.reset();
        ServersFixture::TearDown();
    }
    // Creates missing parent folders and hands the path back, so the call can stand directly as an
    // argument of addLocalExport. A file that cannot be opened is reported but does not stop the
    // test.
    QString writeFile(const QString &path, const QByteArray &bytes = QByteArray("avi"))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString exportPath(const QString &name) const { return exportsFolder() + QLatin1Char('/') + name; }
    // In the exports folder, named as the download names the record's file.
    std::string ownExportPath(const RecordingExport &record, const char *name) const
    {
        // A record with identifier 12 and the name "plain.avi" gives "DL12_plain.avi" in the
        // exports folder. The identifier is part of the name, so the record has to exist before
        // its path can be built.
        return exportPath(QStringLiteral("DL%1_%2").arg(record.getId()).arg(QLatin1String(name))).toStdString();
    }
    QStringList messageTexts() const { return ServersTest::messageTexts(*boxes); }
    // Makes the row current as well as selected; the open and rename tests go through this, while
    // the deletion tests pass a selection alone.
    void makeCurrent(int row) { selectRows(localList(), {row}, row); }
    // Looked up by name at run time, so the method has to be a slot or invokable that takes no
    // arguments.
    void call(const char *slot) { QMetaObject::invokeMethod(controller.get(), slot); }
    // Only queues the answer; call it before the slot that opens the prompt. With accept false the
    // text is still typed in, but the dialog is cancelled.
    void answerText(const QString &text, bool accept = true)
    {
        // Captures by copy, because the handler runs later, when the box opens, and the arguments
        // of this function are gone by then.
        boxes->answerNextWith([=](QWidget *box) {
            auto *input = qobject_cast<QInputDialog *>(box);
            ASSERT_NE(input, nullptr);
            input->setTextValue(text);
            if (accept)
                input->accept();
            else
                input->reject();
        });
    }

    std::unique_ptr<TvTest::ModalBoxFixture> boxes;
    QList<QPair<QString, QString>> played;
};

TEST_F(LocalExports, UnsecuredExportSwitchesToTheVideoViewAndPlaysWithoutPassword)
{
    // Added without a path and given one below, as the file name needs the record's identifier.
    QSharedPointer<RecordingExport> record = addLocalExport(31, RecordingExport::DownloadDone, {}, false);
    const std::string path = ownExportPath(*record, "plain.avi");
    ASSERT_TRUE(FhTest::writeEncryptedExport(path, 0, 0, std::string()));
    record->setDownloadFilePath(QString::fromStdString(path));
    // Starts in another view, so that finding mode 1 afterwards proves a switch took place.
    window->setViewMode(3);
    makeCurrent(0);
    call("openRecordingExport");
    // Compares the whole list: the file was played exactly once and with no password.
    EXPECT_EQ(played, (QList<QPair<QString, QString>>{{QString::fromStdString(path), QString()}}));
    EXPECT_EQ(window->getViewMode(), 1);
    EXPECT_TRUE(window->getApplicationActions()->getActionOpenFile()->isChecked());
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
}

TEST_F(LocalExports, SecuredExportAsksThePasswordAndAWrongOrCancelledOneIsRefused)
{
    QSharedPointer<RecordingExport> record = addLocalExport(31, RecordingExport::DownloadDone, {}, false);
    const std::string path = ownExportPath(*record, "sealed.avi");
    const std::string signature = FhTest::encryptedExportSignature(1, 2, ExportPassword);
    ASSERT_FALSE(signature.empty());
    // The numbers 1 and 2 have to match those given to the signature above, since the file carries
    // both together.
    ASSERT_TRUE(FhTest::writeEncryptedExport(path, 1, 2, signature));
    record->setDownloadFilePath(QString::fromStdString(path));
    makeCurrent(0);

    answerText(ExportPassword);
    call("openRecordingExport");
    // Stops here if no box came up, because first() on an empty list is not allowed.
    ASSERT_FALSE(boxes->records().isEmpty());
    EXPECT_EQ(boxes->records().first().title, QStringLiteral("Secured file"));
    EXPECT_EQ(played, (QList<QPair<QString, QString>>{{QString::fromStdString(path), ExportPassword}}));

    // The first round confirms a wrong password, the second cancels the prompt; both have to end
    // in the same message and play nothing. The prompt itself is not part of messageTexts, so the
    // list holds just that one text.
    for (bool accept : {true, false}) {
        played.clear();
        boxes->clear();
        answerText(QStringLiteral("wrong"), accept);
        call("openRecordingExport");
        EXPECT_TRUE(played.isEmpty()) << accept;
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Invalid password")}) << accept;
    }
}

TEST_F(LocalExports, OpeningWithoutItemPathOrFileSaysWhy)
{
    // No record has been added yet, so there is no row that could be current.
    call("openRecordingExport");
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Please select a valid item.")});
    addLocalExport(31, RecordingExport::DownloadNone, QString(), false);
    addLocalExport(32, RecordingExport::DownloadDone, exportPath(QStringLiteral("gone.avi")), false);
    // Row 0 has no path at all, while row 1 names a file that was not written. The two messages
    // differ only in "does not exist" and "no longer exists", which is why each is compared in
    // full.
    const struct {
        int row;
        const char *message;
    } cases[] = {{0, "The required file does not exist."}, {1, "The required file no longer exists."}};
    for (const auto &c : cases) {
        boxes->clear();
        makeCurrent(c.row);
        call("openRecordingExport");
        EXPECT_EQ(messageTexts(), QStringList{QString::fromLatin1(c.message)}) << c.row;
    }
    EXPECT_TRUE(played.isEmpty());
}

// A record's path comes from documents and the session's server too: a file
// the program did not download is not even read (a secured one would ask for
// its password), as delete, package and "Open externally" refuse it.
TEST_F(LocalExports, OpeningAFileTheProgramDidNotDownloadReadsNothing)
{
    const std::string signature = FhTest::encryptedExportSignature(1, 2, ExportPassword);
    ASSERT_FALSE(signature.empty());
    QSharedPointer<RecordingExport> record = addLocalExport(31, RecordingExport::DownloadDone, {}, false);
    const std::string elsewhere = temp.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(elsewhere)));
    // Carries the record's own name, so the folder is the only thing wrong with it.
    const std::string outside = elsewhere + "/DL" + std::to_string(record->getId()) + "_outside.avi";
    ASSERT_TRUE(FhTest::writeEncryptedExport(outside, 1, 2, signature));
    // The reverse case: the right folder, but a name without the record's prefix.
    const std::string foreign = exportPath(QStringLiteral("sealed.avi")).toStdString();
    ASSERT_TRUE(FhTest::writeEncryptedExport(foreign, 1, 2, signature));
    // Both the folder and the name are right here; only the file type tells it apart, as the link
    // leads to the sealed file outside.
    const std::string link = ownExportPath(*record, "link.avi");
    ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
    const struct {
        const char *name;
        std::string path;
    } cases[] = {{"own name outside the exports folder", outside},
                 {"another name in the exports folder", foreign},
                 {"a link in the exports folder", link}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        record->setDownloadFilePath(QString::fromStdString(c.path));
        makeCurrent(0);
        call("openRecordingExport");
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("The required file no longer exists.")});
        ASSERT_FALSE(boxes->records().isEmpty());
        // A prompt would come first and carry this title. All three paths lead to a sealed export,
        // so its absence shows that the file was turned down before its contents mattered.
        EXPECT_NE(boxes->records().first().title, QStringLiteral("Secured file"));
        EXPECT_TRUE(played.isEmpty());
    }
}

TEST_F(LocalExports, RenameWithoutASessionSavesTheRecord)
{
    QSharedPointer<RecordingExport> record = addLocalExport(31, RecordingExport::DownloadDone);
    makeCurrent(0);
    answerText(QStringLiteral("Gate at noon"));
    call("renameLocalExport");
    EXPECT_EQ(record->getLabel(), QStringLiteral("Gate at noon"));
    // Each row is text with fields parted by colons, and section(':', 3) keeps everything from the
    // fourth field on: "a:b:c:Gate at noon" gives "Gate at noon". It also shows that there is just
    // one row, as a second would add its text after a bar.
    EXPECT_EQ(databaseRows().join('|').section(':', 3), QStringLiteral("Gate at noon"));
    EXPECT_TRUE(messageTexts().isEmpty());

    // The database cannot be opened: the label stays and the rename's own message shows.
    database.dispose();
    databaseOpen = false;
    // The manager is dropped along with the database, so the next rename has to start from a new
    // one and cannot work through what the first half left behind.
    DatabaseInstance::destroyLocalManager();
    boxes->clear();
    answerText(QStringLiteral("Never"));
    QtMessageCapture log;
    call("renameLocalExport");
    // The expected label is the one from the first half: a rename that cannot be saved must not
    // remain in memory either.
    EXPECT_EQ(record->getLabel(), QStringLiteral("Gate at noon"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Cannot rename exports for device.")});
}

TEST_F(LocalExports, RenameInASessionUploadsAndAFailedUploadPutsTheOldLabelBack)
{
    // The argument is the result the double reports for an upload; it is changed to false further
    // down to script a refusal.
    auto session = QSharedPointer<SessionDouble>::create(true);
    setUserSessionServiceController(session);
    QSharedPointer<RecordingExport> record = addLocalExport(31, RecordingExport::DownloadDone, {}, false);
    makeCurrent(0);
    answerText(QStringLiteral("Kept"));
    call("renameLocalExport");
    EXPECT_EQ(record->getLabel(), QStringLiteral("Kept"));
    // One rename makes exactly one upload.
    EXPECT_EQ(session->calls, 1);

    session->result = false;
    boxes->clear();
    answerText(QStringLiteral("Lost"));
    call("renameLocalExport");
    // The label goes back to "Kept", the value before this rename, and not to the label the record
    // was created with.
    EXPECT_EQ(record->getLabel(), QStringLiteral("Kept"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("scripted failure")});

    // Cancel changes nothing and says nothing.
    boxes->clear();
    // The double still fails at this point, so a cancelled rename that tried an upload would show
    // the scripted failure. The empty message list below rules that out.
    answerText(QStringLiteral("Other"), false);
    call("renameLocalExport");
    EXPECT_EQ(record->getLabel(), QStringLiteral("Kept"));
    EXPECT_TRUE(messageTexts().isEmpty());
}

// Fault: in a user session the server's refusal of a rename or a deletion was
// silent, and a deletion had removed the file while the server kept the
// record. Each change goes up first; a refusal is named and leaves the record,
// its file and its row as the server has them.
TEST_F(LocalExports, InASessionARefusedUploadOfARenameOrADeletionIsNamedAndChangesNothing)
{
    // Unlike the double in the test before, this one keeps what was uploaded, so the document
    // itself can be searched for the records it holds.
    SessionServer session;
    ASSERT_TRUE(session.start());
    QSharedPointer<RecordingExport> kept = addLocalExport(31, RecordingExport::DownloadDone, {}, false);
    QSharedPointer<RecordingExport> waiting = addLocalExport(32, RecordingExport::DownloadWaiting, {}, false);
    // The file is really on disk, so its survival after a refusal and its removal after a success
    // can both be seen.
    waiting->setDownloadFilePath(writeFile(QString::fromStdString(ownExportPath(*waiting, "e.avi"))));
    // Another download queued after it.
    const QSharedPointer<RecordingExport> after = RecordingExport::create();
    *getRecordingExportDownloadList() << waiting << after;
    // Takes a fresh copy of the queue at each call, so the comparisons see its present content and
    // order.
    const auto queued = [] { return QList<QSharedPointer<RecordingExport>>(*getRecordingExportDownloadList()); };
    // Confirms the question in advance and then deletes; the caller clears the recorded boxes
    // first, so that the texts belong to this deletion alone.
    const auto deleteRow = [&](int row) {
        selectRows(localList(), {row});
        boxes->answerNextWith(QMessageBox::Yes);
        call("deleteLocalExport");
    };
    const QString confirmation =
        QStringLiteral("Are you sure you want to delete these exports file? (This cannot be undone)");

    makeCurrent(0);
    answerText(QStringLiteral("Gate"));
    call("renameLocalExport");
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_TRUE(session.uploaded().contains("label=\"Gate\""));

    // From here on the session's server turns uploads down, until the reset further below.
    ASSERT_TRUE(session.refuse());
    boxes->clear();
    makeCurrent(0);
    answerText(QStringLiteral("Lost"));
    call("renameLocalExport");
    EXPECT_EQ(messageTexts(), QStringList{ConfigTest::kUploadRefused});
    EXPECT_EQ(kept->getLabel(), QStringLiteral("Gate"));

    boxes->clear();
    deleteRow(1);
    // The order matters: the user is asked first, and only after the Yes does the upload fail and
    // get named.
    EXPECT_EQ(messageTexts(), (QStringList{confirmation, ConfigTest::kUploadRefused}));
    ASSERT_EQ(localModel()->rowCount(), 2);
    EXPECT_EQ(localRow(1)->getRecordingExport(), waiting);
    EXPECT_TRUE(QFileInfo::exists(waiting->getDownloadFilePath()));
    EXPECT_TRUE(getRecordingExportList()->contains(waiting));
    // The queue has to keep its order too: removing the record and appending it again after the
    // refusal would give after, waiting.
    EXPECT_EQ(queued(), (QList<QSharedPointer<RecordingExport>>{waiting, after})) << "still queued, at its place";

    // The server takes the deletion: the record leaves it, then its file and its row go.
    ASSERT_TRUE(session.peer.reset());
    boxes->clear();
    deleteRow(1);
    EXPECT_EQ(messageTexts(), QStringList{confirmation});
    ASSERT_EQ(localModel()->rowCount(), 1);
    EXPECT_EQ(localRow(0)->getRecordingExport(), kept);
    // The test's own shared pointer keeps the record alive after it has left the lists, so its
    // path can still be asked for.
    EXPECT_FALSE(QFileInfo::exists(waiting->getDownloadFilePath()));
    EXPECT_FALSE(getRecordingExportList()->contains(waiting));
    EXPECT_EQ(queued(), QList<QSharedPointer<RecordingExport>>{after});
    const QByteArray uploaded = session.uploaded();
    // The two records are told apart by their remote numbers: 32 was deleted and must be missing,
    // while 31 must still be there, which proves that the upload was not simply empty.
    EXPECT_FALSE(uploaded.contains("remote_id=\"32\"")) << uploaded.toStdString();
    EXPECT_TRUE(uploaded.contains("remote_id=\"31\""));
    EXPECT_EQ(databaseRows(), QStringList()) << "the session keeps the records, not the local database";
}

// Fault: a user session's download names its files apart from the computer's
// (a letter before the number); the local list must still take them for the
// program's own: the session's export plays, and its deletion removes the file.
TEST_F(LocalExports, InASessionTheSessionsOwnDownloadPlaysAndIsDeleted)
{
    SessionServer session;
    ASSERT_TRUE(session.start());
    QSharedPointer<RecordingExport> record = addLocalExport(31, RecordingExport::DownloadDone, {}, false);
    // The file name is built from this identifier, not from the remote number 31: with 12 the
    // session's file is "DLs12_plain.avi". The upload checked at the end still goes by the remote
    // number.
    record->setId(12);
    const QString path = exportPath(QStringLiteral("DLs12_plain.avi"));
    ASSERT_TRUE(FhTest::writeEncryptedExport(path.toStdString(), 0, 0, std::string()));
    record->setDownloadFilePath(path);

    makeCurrent(0);
    call("openRecordingExport");
    EXPECT_EQ(played, (QList<QPair<QString, QString>>{{path, QString()}}));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();

    selectRows(localList(), {0});
    boxes->answerNextWith(QMessageBox::Yes);
    call("deleteLocalExport");
    EXPECT_EQ(localModel()->rowCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(getRecordingExportList()->contains(record));
    EXPECT_FALSE(session.uploaded().contains("remote_id=\"31\""));
}

// Rows shift up when one is removed. If row 2 went first, the old row 5 would become row 4, and
// index 5 would then hit the record with remote number 106. Working from the last row down leaves
// the indexes still to come unchanged.
TEST_F(LocalExports, DeletingRowsTwoAndFiveHandlesFiveFirst)
{
    QList<QSharedPointer<RecordingExport>> records;
    for (int i = 0; i < 7; ++i) {
        // Remote numbers run from 100 to 106 in row order, so row n holds 100 + n and the
        // survivors can be read off directly.
        records << addLocalExport(100 + i, RecordingExport::DownloadDone);
        // Named as the download names its files.
        records.last()->setDownloadFilePath(
            writeFile(exportPath(QStringLiteral("DL%1_e%2.avi").arg(records.last()->getId()).arg(i))));
    }
    // Row 2's file is already gone: its record goes without an error.
    QFile::remove(records[2]->getDownloadFilePath());
    selectServer();
    selectRows(localList(), {2, 5});
    boxes->answerNextWith(QMessageBox::Yes);
    // Counted after the server was selected, so requests made by the selection are not mistaken
    // for the one that follows the deletion.
    const size_t before = peer->requestsTo("/service/list_exports").size();
    call("deleteLocalExport");
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(
                                  "Are you sure you want to delete these exports file? (This cannot be undone)")});
    std::vector<uint32_t> left;
    for (int row = 0; row < localModel()->rowCount(); ++row)
        left.push_back(localRow(row)->getRecordingExport()->getRemoteId());
    // Only 102 and 105, the records of rows 2 and 5, are gone, and the others keep their order.
    EXPECT_EQ(left, (std::vector<uint32_t>{100, 101, 103, 104, 106}));
    EXPECT_FALSE(QFileInfo::exists(records[5]->getDownloadFilePath()));
    // Record 6 is the one a shifted index would have deleted instead of record 5.
    EXPECT_TRUE(QFileInfo::exists(records[6]->getDownloadFilePath()));
    EXPECT_EQ(databaseRows().size(), 5);
    EXPECT_EQ(getRecordingExportList()->size(), 5);
    EXPECT_EQ(peer->requestsTo("/service/list_exports").size(), before + 1) << "the server is read again";
}

TEST_F(LocalExports, DeletingWithNothingSelectedStillAsksAndReadsTheServerAgain)
{
    addLocalExport(100, RecordingExport::DownloadDone);
    selectServer();
    boxes->answerNextWith(QMessageBox::Yes);
    const size_t before = peer->requestsTo("/service/list_exports").size();
    call("deleteLocalExport");
    // One box in total: the question appears even with an empty selection, and answering Yes leads
    // to no error and removes no row.
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(localModel()->rowCount(), 1);
    EXPECT_EQ(peer->requestsTo("/service/list_exports").size(), before + 1);
}

TEST_F(LocalExports, ARunningDownloadIsNotDeletedAndAWaitingOneLeavesTheDownloadList)
{
    // Has a real file under a temporary name, so the test can show that a running download keeps
    // its file as well as its row.
    QSharedPointer<RecordingExport> running =
        addLocalExport(100, RecordingExport::DownloadRunning, writeFile(exportPath(QStringLiteral("tmp_1.dat"))));
    QSharedPointer<RecordingExport> waiting = addLocalExport(101, RecordingExport::DownloadWaiting);
    getRecordingExportDownloadList()->append(waiting);
    selectRows(localList(), {0, 1});
    boxes->answerNextWith(QMessageBox::Yes);
    call("deleteLocalExport");
    // Uses contains, since the question asked before the deletion is among the texts too.
    EXPECT_TRUE(messageTexts().contains(QStringLiteral("Cannot delete export file.")));
    EXPECT_TRUE(QFileInfo::exists(running->getDownloadFilePath()));
    ASSERT_EQ(localModel()->rowCount(), 1);
    EXPECT_EQ(localRow(0)->getRecordingExport(), running);
    // The waiting record was the only entry, so an empty queue means that its deletion also
    // cancelled the pending download.
    EXPECT_TRUE(getRecordingExportDownloadList()->isEmpty());
    EXPECT_EQ(databaseRows().size(), 1);
}

// Four records, each with a path that must not be removed: a file elsewhere, a link, a folder, and
// a path that climbs out through "..". The records leave the lists all the same; only what lies on
// disk is spared.
TEST_F(LocalExports, DeletionRemovesOnlyRegularFilesInsideTheExportsFolders)
{
    const QString outside = writeFile(home + QStringLiteral("/elsewhere/keep.avi"));
    const QString link = exportPath(QStringLiteral("link.avi"));
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(link).constData()), 0);
    const QString folder = exportPath(QStringLiteral("folder.avi"));
    QDir().mkpath(folder);
    addLocalExport(100, RecordingExport::DownloadDone, outside);
    addLocalExport(101, RecordingExport::DownloadDone, link);
    addLocalExport(102, RecordingExport::DownloadDone, folder);
    // The text of this path begins with the exports folder, so comparing prefixes would accept it;
    // it has to be resolved to see that it leads outside.
    addLocalExport(103, RecordingExport::DownloadDone, exportPath(QStringLiteral("../elsewhere/keep.avi")));
    selectRows(localList(), {0, 1, 2, 3});
    boxes->answerNextWith(QMessageBox::Yes);
    QtMessageCapture log;
    call("deleteLocalExport");
    // The single text is the question. The refusals go to the log and not to the user.
    EXPECT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
    EXPECT_EQ(localModel()->rowCount(), 0) << "the records leave the lists";
    EXPECT_TRUE(QFileInfo::exists(outside));
    // Asks about the link itself; exists() would follow it and report on its target instead.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    int warnings = 0;
    for (const auto &message : log.messages())
        warnings += message.first == QtWarningMsg && message.second.startsWith(QLatin1String("[Main] Export file"));
    // One warning for each of the four paths, so none was skipped silently.
    EXPECT_EQ(warnings, 4);
}

// Adds a small program folder to package: plain files, a link that stays inside, a link that leads
// out, and folders that must be left behind. The application's directories are pointed at it for
// the duration of a test and put back afterwards, as they are shared by the whole process.
class ExportPackageFixture : public LocalExports
{
protected:
    void SetUp() override
    {
        LocalExports::SetUp();
        if (HasFatalFailure())
            return;
        program = home + QStringLiteral("/program");
        writeFile(program + QStringLiteral("/README.txt"), "readme");
        writeFile(program + QStringLiteral("/lib/libcodec.so"), "lib");
        writeFile(program + QStringLiteral("/Talvenor-viewer.png"), "png");
        // The stand-in binary writes the folder it was started in.
        const QString binary =
            writeFile(program + QStringLiteral("/talvenor-viewer"), "#!/bin/sh\npwd > \"$TV_MARKER\"\n");
        // writeFile gives no execute permission, and the launcher test really starts this script.
        QFile::setPermissions(binary, QFile::permissions(binary) | QFileDevice::ExeOwner);
        // The target is relative and stays inside the program folder, so the link still works once
        // the folder has been copied as a whole.
        ASSERT_EQ(::symlink("lib/libcodec.so", QFile::encodeName(program + QStringLiteral("/libcodec.so")).constData()),
                  0);
        // An installed program links the system's font: the package gets the file.
        writeFile(home + QStringLiteral("/system/fonts/font.ttf"), "font");
        QDir().mkpath(program + QStringLiteral("/fonts"));
        // Read from the fonts folder, "../../" leads to the home folder, so the target is the font
        // written above and lies outside the program.
        ASSERT_EQ(::symlink("../../system/fonts/font.ttf",
                            QFile::encodeName(program + QStringLiteral("/fonts/DejaVuSerif.ttf")).constData()),
                  0);
        // A configuration folder beside the program holds passwords: it must stay out.
        writeFile(program + QStringLiteral("/config/db.sqlite"), "secret");
        // The program's own data beside it goes with it; the recorded overviews do not.
        writeFile(program + QStringLiteral("/icons_themes/app_default/index.theme"), "theme");
        writeFile(program + QStringLiteral("/overview/stream_1.jpg"), "picture");
        // All four are saved before the first one is replaced, so tear-down restores what the
        // process had before the test.
        previousApplication = getApplicationDirectory();
        previousData = getDataDirectory();
        previousConfiguration = getConfigurationDirectory();
        previousOverview = getOverviewDirectory();
        setApplicationDirectory(QDir(program));
        // As the start-up sets it without a "data" folder in the working folder.
        setDataDirectory(QDir(program));
        AppPathsTesting::setConfigurationDirectory(QDir(program + QStringLiteral("/config")));
        setOverviewDirectory(QDir(program + QStringLiteral("/overview")));
        // A fixed time makes the package's name predictable: 5 March 2024 at 14:07:09 gives
        // "EXPORT_2024-03-05_14h07m09s". The path built by package() has to agree with it.
        controller->setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        target = home + QStringLiteral("/target");
        QDir().mkpath(target);
    }
    void TearDown() override
    {
        setApplicationDirectory(previousApplication);
        setDataDirectory(previousData);
        AppPathsTesting::setConfigurationDirectory(previousConfiguration);
        setOverviewDirectory(previousOverview);
        LocalExports::TearDown();
    }
    QString package() const { return target + QStringLiteral("/EXPORT_2024-03-05_14h07m09s"); }
    // System entries are included so that a dangling link would be listed as well. Sorting by name
    // gives a fixed order, so a result can be compared with a written list.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The folder choice is queued first, because the slot opens its file dialog before it can do
    // anything else.
    void runPackage(const QString &into)
    {
        boxes->answerNextWithFile(into);
        call("packageLocalExport");
    }

    QString program;
    QString target;
    QDir previousApplication;
    QDir previousData;
    QDir previousConfiguration;
    QDir previousOverview;
};

TEST_F(ExportPackageFixture, PackageHoldsTheProgramTheExportsAndTheLauncher)
{
    // The record is not saved and keeps the identifier 0, which is why "DL0_" is the right prefix
    // here.
    addLocalExport(100, RecordingExport::DownloadDone, writeFile(exportPath(QStringLiteral("DL0_a.avi")), "AAAA"),
                   false);
    // Not a file the program downloaded: never packaged.
    addLocalExport(102, RecordingExport::DownloadDone, writeFile(exportPath(QStringLiteral("notes.txt")), "N"), false);
    addLocalExport(101, RecordingExport::DownloadNone);
    // A user session's download, named apart from the computer's.
    addLocalExport(103, RecordingExport::DownloadDone, writeFile(exportPath(QStringLiteral("DLs0_b.avi")), "BBBB"),
                   false);
    selectRows(localList(), {0, 1, 2, 3});
    runPackage(target);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("The exports package have been well created.")});
    // Capital letters sort before small ones, hence the launcher ahead of the two folders.
    EXPECT_EQ(entries(package()), (QStringList{"Talvenor-viewer.desktop", "application", "data"}));
    EXPECT_EQ(entries(package() + QStringLiteral("/application")),
              (QStringList{"README.txt", "Talvenor-viewer.png", "fonts", "icons_themes", "lib", "libcodec.so",
                           "talvenor-viewer"}))
        << "the configuration and overview folders stay home";
    EXPECT_TRUE(QFileInfo::exists(package() + QStringLiteral("/application/icons_themes/app_default/index.theme")));
    const QFileInfo link(package() + QStringLiteral("/application/libcodec.so"));
    EXPECT_TRUE(link.isSymLink());
    // The copied link points into the package's own lib folder and not back to the program it was
    // copied from.
    EXPECT_EQ(link.symLinkTarget(), package() + QStringLiteral("/application/lib/libcodec.so"));
    const QFileInfo font(package() + QStringLiteral("/application/fonts/DejaVuSerif.ttf"));
    EXPECT_FALSE(font.isSymLink()) << "a link out of the program's folder would dangle in the package";
    QFile fontFile(font.filePath());
    ASSERT_TRUE(fontFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(fontFile.readAll(), QByteArray("font"));
    // Four rows were selected and two files arrive: the record without a download adds nothing,
    // and the file with a foreign name is left out.
    EXPECT_EQ(entries(package() + QStringLiteral("/data")), (QStringList{"DL0_a.avi", "DLs0_b.avi"}));
}

TEST_F(ExportPackageFixture, RowsWithoutFilesGiveAnEmptyDataFolder)
{
    addLocalExport(100, RecordingExport::DownloadNone);
    selectRows(localList(), {0});
    runPackage(target);
    // A row without a file is no error: the package is reported as made, with an empty data
    // folder.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("The exports package have been well created.")});
    EXPECT_TRUE(entries(package() + QStringLiteral("/data")).isEmpty());
}

TEST_F(ExportPackageFixture, TwoFilesOfOneNameKeepTheFirstCopy)
{
    // Unsaved records keep the identifier 0: both files are named as its download.
    addLocalExport(100, RecordingExport::DownloadDone,
                   writeFile(exportPath(QStringLiteral("one/DL0_same.avi")), "first"), false);
    // The two files lie in different subfolders of the exports folder but would get the same path
    // in the flat data folder.
    addLocalExport(101, RecordingExport::DownloadDone,
                   writeFile(exportPath(QStringLiteral("two/DL0_same.avi")), "second"), false);
    selectRows(localList(), {0, 1});
    runPackage(target);
    // Row 1 is copied first and takes the name "DL0_same.avi"; row 0 then finds it in use, and its
    // copy is reported as failed instead of replacing the first.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Cannot copy export file.")});
    QFile copy(package() + QStringLiteral("/data/DL0_same.avi"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Rows are handled last first.
    EXPECT_EQ(copy.readAll(), QByteArray("second"));
}

TEST_F(ExportPackageFixture, APackageIntoTheProgramFolderIsRefusedBeforeAnythingIsMade)
{
    // Tries the program folder itself and a folder below it. In both cases the package would lie
    // inside the tree being copied.
    for (const QString &into : {program, program + QStringLiteral("/lib")}) {
        boxes->clear();
        runPackage(into);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Unable to copy application.")});
        // Not even the dated folder may be left over, so the check has to come before the first
        // one is created.
        EXPECT_FALSE(QFileInfo::exists(into + QStringLiteral("/EXPORT_2024-03-05_14h07m09s")));
    }
}

// Expands an Exec value as the Desktop Entry rules say: the string escapes,
// then quoted arguments with their backslash escapes, then the field codes.
QStringList execArguments(const QString &value, const QString &desktopFile)
{
    QString unescaped;
    // First pass, the string escapes: \s becomes a space, \n a line break, and any other escaped
    // character stands for itself. So \\$ in the file becomes \$ here, and the second pass turns
    // that into $ inside quotes. A lone backslash at the very end is kept.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == QLatin1Char('s') ? QChar(' ') : next == QLatin1Char('n') ? QChar('\n') : next;
        } else {
            unescaped += value[i];
        }
    }
    QStringList arguments;
    QString current;
    bool quoted = false;
    // Remembers that the argument had quotes, so that "" still counts as an empty argument instead
    // of vanishing.
    bool any = false;
    // Second pass, splitting: sh -c "a b" %k gives sh, -c, a b and %k. Quotes may open in the
    // middle of an argument, and only unquoted spaces end one.
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(' ')) {
            // Several spaces in a row leave nothing collected and therefore add no argument.
            if (any || !current.isEmpty())
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    // The last argument has no space after it, so it is added here.
    if (any || !current.isEmpty())
        arguments << current;
    // The field codes come last, after splitting, so a launcher path with spaces stays one
    // argument. %k is replaced only when it is the whole argument.
    for (QString &argument : arguments) {
        if (argument == QLatin1String("%k"))
            argument = desktopFile;
        argument.replace(QLatin1String("%%"), QLatin1String("%"));
    }
    return arguments;
}

TEST_F(ExportPackageFixture, LauncherIsValidAndStartsTheCopiedProgramAfterTheFolderMoved)
{
    addLocalExport(100, RecordingExport::DownloadNone);
    selectRows(localList(), {0});
    runPackage(target);
    const QString launcher = package() + QStringLiteral("/Talvenor-viewer.desktop");
    ASSERT_TRUE(QFileInfo::exists(launcher));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, {launcher});
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    } else {
        // A missing validator counts as a failure and not as a skip, so the launcher's format
        // cannot go unchecked unnoticed.
        ADD_FAILURE() << "desktop-file-validate is not installed (scripts/install-deps.sh installs it)";
    }

    // Moved elsewhere, with a space in the path.
    const QString moved = home + QStringLiteral("/handed over/pkg");
    QDir().mkpath(home + QStringLiteral("/handed over"));
    // The package is moved and not copied, so a launcher that still held the old path would find
    // nothing there.
    ASSERT_TRUE(QDir().rename(package(), moved));
    const QString movedLauncher = moved + QStringLiteral("/Talvenor-viewer.desktop");
    QFile file(movedLauncher);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString exec;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5);
    // The moved launcher's path is given for %k, as a desktop would do when starting it from the
    // new place.
    const QStringList arguments = execArguments(exec, movedLauncher);
    // The program and at least one argument are needed, as first() and mid(1) below split the
    // list.
    ASSERT_GE(arguments.size(), 2) << exec.toStdString();
    const QString marker = home + QStringLiteral("/marker.txt");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TV_MARKER"), marker);
    run.setProcessEnvironment(environment);
    // Started from the home folder on purpose: the marker can name the application folder only if
    // the launcher changes into it by itself.
    run.setWorkingDirectory(home);
    run.start(arguments.first(), arguments.mid(1));
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // The marker ends with the line break that pwd prints, so it is trimmed before the comparison.
    EXPECT_EQ(QString::fromUtf8(started.readAll()).trimmed(), moved + QStringLiteral("/application"));
}

} // namespace
