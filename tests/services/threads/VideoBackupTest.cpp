// The video backup task on a running long task thread: the AVI made from a
// session folder's pictures (checked with ffprobe), the pictures removed only
// once inside a finished file, the tray messages and the result reaching the
// partner controller through the command service thread object.

#include "VideoBackupFixture.h"

#include "media/output/writers/AVIMuxModule.h"
#include "support/FileOverrides.h"
#include "support/QtMessageCapture.h"

#include <QFileInfo>

#include <atomic>

#include <unistd.h>

namespace VideoBackupTestCases
{

using namespace VideoBackupTest;

// The real AVI writer with one step made to fail.
enum class FailAt { Nothing, SecondWrite, End };
// Set by the test thread and read in write() and end() while the backup runs on the long task
// thread, hence atomic. It must hold its value before backUp() posts the event.
std::atomic<FailAt> failAt{FailAt::Nothing};

// Behaves as the real writer until failAt selects a step, so a failing run still goes through the
// real file handling up to that point.
class FailingAviMux : public AVIMuxModule
{
public:
    explicit FailingAviMux(TkThreading::IModuleThreading *threading = nullptr) : AVIMuxModule(threading) {}
    bool write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta) override
    {
        // The counter moves only while SecondWrite is selected, because && stops early otherwise.
        // The first call makes it 1 and passes through; the second makes it 2 and fails, so the
        // failure comes with one picture already written.
        if (failAt == FailAt::SecondWrite && ++writes > 1)
            return false;
        return AVIMuxModule::write(context, frame, meta);
    }
    bool end(IMuxModuleContext *context) override
    {
        // The real end still runs, so the file is finished and closed as usual and only the
        // reported result differs.
        if (failAt == FailAt::End) {
            AVIMuxModule::end(context);
            return false;
        }
        return AVIMuxModule::end(context);
    }

private:
    // Counted per writer object and never reset.
    int writes = 0;
};

// The key is the module name whose factory gets swapped. The same table goes to replaceModules()
// and later to restoreModules().
const AcqTest::ModuleReplacement failingAvi[] = {{"AVIMuxModule", &createModule<FailingAviMux>}};

using VideoBackupRun = VideoBackupFixture;

TEST_F(VideoBackupRun, TwoPicturesBecomeOneAviOfTwoJpegFramesAndAreRemoved)
{
    const QString folder = makeSession(QStringLiteral("s1"), {{1, 0}, {1, 500000}});
    ASSERT_TRUE(backUp(QStringLiteral("s1")));
    ASSERT_EQ(recorder.built.size(), 1u);
    EXPECT_EQ(recorder.built[0].folder, QStringLiteral("s1"));
    EXPECT_TRUE(recorder.built[0].success);
    // entries() also lists hidden and system files, so this shows both pictures gone and no
    // working file left beside the AVI.
    EXPECT_EQ(entries(QStringLiteral("s1")), QStringList{QStringLiteral("s1.avi")});
    EXPECT_EQ(probeVideo(folder + QStringLiteral("/s1.avi")), "mjpeg,2");
    // The tray messages travel to the application object as separate events from the result, so
    // backUp() returning does not prove that both have been delivered.
    ASSERT_TRUE(waitFor([&] { return tray.messages.size() >= 2; }));
    EXPECT_EQ(tray.messages, (QStringList{QStringLiteral("Starting video compression for s1 (2 files)"),
                                          QStringLiteral("End of video compression for s1")}));
}

// Having nothing to compress counts as success: the start message reports 0 files, the end message
// follows, and no AVI is created.
TEST_F(VideoBackupRun, EmptyFolderGivesBothMessagesNoFileAndTrue)
{
    makeSession(QStringLiteral("empty"), {});
    ASSERT_TRUE(backUp(QStringLiteral("empty")));
    EXPECT_TRUE(recorder.built.back().success);
    EXPECT_TRUE(entries(QStringLiteral("empty")).isEmpty());
    ASSERT_TRUE(waitFor([&] { return tray.messages.size() >= 2; }));
    EXPECT_EQ(tray.messages, (QStringList{QStringLiteral("Starting video compression for empty (0 files)"),
                                          QStringLiteral("End of video compression for empty")}));
}

TEST_F(VideoBackupRun, MissingOrUnsafeFolderOnlyReportsFalse)
{
    makeSession(QStringLiteral("x"), {{1, 0}});
    // A session name that is a link to a folder outside the screencast folder.
    TvTest::TempDir outside;
    QDir(QString::fromStdString(outside.path())).mkpath(QStringLiteral("victim"));
    const QString victim = QString::fromStdString(outside.file("victim"));
    // Gives x a second picture, which also serves as the source for the copy in the linked folder.
    // The counts at the end, 2 in x and 1 in victim, rely on this.
    writePicture(QStringLiteral("x"), pictureName(2, 0));
    QFile::copy(QDir(screencast).filePath(QStringLiteral("x/") + pictureName(2, 0)), victim + "/0000000003-000000.jpg");
    ASSERT_TRUE(QFile::link(victim, QDir(screencast).filePath(QStringLiteral("linked"))));
    // This folder really exists, so sub/x has to be refused for being a nested path rather than
    // for being absent.
    QDir(screencast).mkpath(QStringLiteral("sub/x"));

    QtMessageCapture log;
    // The empty name and \"..\" would lead to the screencast folder itself and its parent, both of
    // which exist. A plain existence check would therefore accept them.
    for (const QString &name : {QStringLiteral("missing"), QStringLiteral("../x"), QStringLiteral("sub/x"),
                                QStringLiteral(".."), QString(), QStringLiteral("linked")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(backUp(name));
        EXPECT_EQ(recorder.built.back().folder, name);
        EXPECT_FALSE(recorder.built.back().success);
    }
    // One warning for each of the six names.
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[Task] Screencast directory doesn't exists")), 6);
    // Delivers tray messages that are already posted; without this the empty list could just mean
    // they were still queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tray.messages.isEmpty());
    EXPECT_EQ(entries(QStringLiteral("x")).size(), 2);
    EXPECT_EQ(QDir(victim).entryList(QDir::Files).size(), 1);
}

TEST_F(VideoBackupRun, SizeLimitFinishesTheFileAndTheRestIsIgnored)
{
    // One byte is exceeded by the first picture, yet that picture is kept: the file is finished
    // with one frame and the other two are ignored. TearDown() puts the previous limit back.
    VideoBackup::setMaxBytes(1);
    const QString folder = makeSession(QStringLiteral("big"), {{5, 0}, {5, 250000}, {5, 500000}});
    QtMessageCapture log;
    ASSERT_TRUE(backUp(QStringLiteral("big")));
    EXPECT_TRUE(recorder.built.back().success);
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[Task] Maximum size reached")), 1);
    EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[Task] Ignoring 2 files in video backup")), 1);
    // The two ignored pictures are removed as well, although they are not in the AVI.
    EXPECT_EQ(entries(QStringLiteral("big")), QStringList{QStringLiteral("big.avi")});
    EXPECT_EQ(probeVideo(folder + QStringLiteral("/big.avi")), "mjpeg,1");
}

TEST_F(VideoBackupRun, UnreadablePictureIsLeftOutAndRemovedWithTheOthers)
{
    makeSession(QStringLiteral("late"), {{7, 0}, {7, 1}});
    const QString unreadable = QDir(screencast).filePath(QStringLiteral("late/") + pictureName(7, 1));
    // Clears all mode bits so that opening fails. Deleting still works, since on Unix that depends
    // on the folder's permissions and not on the file's.
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // Run as root, the task thread (started below, inheriting it) meets the mode too.
    ASSERT_FALSE(longThread);
    TvTest::WithoutFileOverrides asAnyUser;
    ASSERT_TRUE(asAnyUser.applied());
    // Confirms the precondition; with a readable picture the test would get two frames and prove
    // nothing about skipping.
    ASSERT_FALSE(QFile(unreadable).open(QIODevice::ReadOnly)) << "the picture is readable";
    ASSERT_TRUE(backUp(QStringLiteral("late")));
    EXPECT_TRUE(recorder.built.back().success);
    EXPECT_EQ(entries(QStringLiteral("late")), QStringList{QStringLiteral("late.avi")});
    EXPECT_EQ(probeVideo(QDir(screencast).filePath(QStringLiteral("late/late.avi"))), "mjpeg,1");
}

// One way for a backup to fail. prepare runs after the pictures exist and before the log capture
// starts, so its own messages are not counted.
struct FailureCase {
    const char *name;
    // Prepares the failure in the session folder; returns what the log must hold.
    std::function<QString(VideoBackupRun *, const QString &folder)> prepare;
    QtMsgType level;
    // Files expected besides the three pictures.
    QStringList extra;
};

// The cases share one fixture and one long task thread, which backUp() starts only when there is
// none. Results pile up in the recorder, so the newest is read with back().
TEST_F(VideoBackupRun, FailedBackupKeepsEveryPictureAndReportsFalse)
{
    const FailureCase cases[] = {
        {"no AVI writer registered",
         [](VideoBackupRun *, const QString &) {
             ModulesController::instance()->disposeModules();
             return QStringLiteral("[Task] Cannot start muxer");
         },
         QtWarningMsg,
         {}},
        {"working file cannot be created",
         [](VideoBackupRun *, const QString &folder) {
             // A folder occupies the working file's name, so no file can be opened there. It is
             // missing from the expected extras because entries() leaves folders out.
             QDir(folder).mkpath(QStringLiteral("output.avi.part"));
             return QStringLiteral("[Task] Cannot start muxer");
         },
         QtWarningMsg,
         {}},
        {"a write fails",
         [](VideoBackupRun *, const QString &) {
             // Pictures go in by name order, so the second write is the one at 9 s and 100000 µs,
             // which is the name the log line must carry.
             failAt = FailAt::SecondWrite;
             AcqTest::replaceModules(failingAvi);
             return QStringLiteral("[Task] Cannot write picture 0000000009-100000.jpg into the video backup");
         },
         QtWarningMsg,
         {}},
        {"end fails",
         [](VideoBackupRun *, const QString &) {
             failAt = FailAt::End;
             AcqTest::replaceModules(failingAvi);
             return QStringLiteral("[Task] Cannot end mux");
         },
         QtCriticalMsg,
         {}},
        {"rename fails",
         [](VideoBackupRun *, const QString &folder) {
             // A non-empty folder under the final name blocks the rename. By then the AVI is
             // complete, so it stays behind under its working name and appears in extra.
             QDir(folder).mkpath(QStringLiteral("f.avi/inside"));
             return QStringLiteral("[Task] Cannot rename video backup to %1/f.avi").arg(folder);
         },
         QtCriticalMsg,
         {QStringLiteral("output.avi.part")}},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, such as the blocking folder or a working file, which
        // would otherwise change the next outcome.
        QDir(QDir(screencast).filePath(QStringLiteral("f"))).removeRecursively();
        const QString folder = makeSession(QStringLiteral("f"), {{9, 0}, {9, 100000}, {9, 200000}});
        const QString line = c.prepare(this, folder);
        QtMessageCapture log;
        ASSERT_TRUE(backUp(QStringLiteral("f")));
        // backUp() has already received the result, so this run no longer needs the setting.
        // Resetting it here keeps the failure out of the next case.
        failAt = FailAt::Nothing;
        AcqTest::restoreModules(failingAvi);
        EXPECT_FALSE(recorder.built.back().success);
        EXPECT_EQ(log.count(c.level, line), 1) << line.toStdString();
        EXPECT_EQ(log.count(QtWarningMsg, QStringLiteral("[Task] Keeping 3 files of f for a later video backup")), 1);
        QStringList expected = QStringList{pictureName(9, 0), pictureName(9, 100000), pictureName(9, 200000)} + c.extra;
        // entries() returns names in sorted order, so the expected list must be sorted too before
        // comparing.
        expected.sort();
        EXPECT_EQ(entries(QStringLiteral("f")), expected);
    }
}

} // namespace VideoBackupTestCases
