#pragma once
// The video backup's surroundings: a screencast folder in a temporary folder,
// the program's module table (with the real AVI writer), a command service
// thread object that forwards backup results to a recorder, and the tray
// messages posted to the application object. Every program-wide value set
// here is restored afterwards.

#include "app/events/CommandServiceEvents.h"
#include "app/events/GuiEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "services/threads/CommandServiceThread.h"
#include "services/threads/TaskThread.h"
#include "services/threads/VideoBackup.h"
#include "support/Peer.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"

#include "TrayMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VideoBackupTest
{

using ServiceThreadsTest::TrayMessages;

// Stands in for the partner controller behind the command service thread.
class BuiltRecorder : public QObject
{
public:
    struct Built {
        QString folder;
        bool success;
    };
    std::vector<Built> built;
    int pending = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Type(QUserEvent::KorvidTLSVideoBackupBuilt)) {
            auto *e = static_cast<QKorvidTLSVideoBackupBuiltEvent *>(event);
            built.push_back({e->folder, e->success});
        } else if (event->type() == QEvent::Type(QUserEvent::KorvidTLSProcessPendingScreenCast)) {
            ++pending;
        }
    }
};

// One JPEG picture of 1024 x 800 made by ffmpeg once per process.
inline const std::string &jpegPicture()
{
    static const std::string bytes =
        TvTest::makeWithFfmpeg("-f lavfi -i testsrc=size=1024x800:rate=1 -frames:v 1 -q:v 5", "jpg");
    return bytes;
}

// "<codec>,<frames>" of the first video stream as ffprobe counts them.
inline std::string probeVideo(const QString &path)
{
    std::string output;
    TvTest::runCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                       "stream=codec_name,nb_read_frames -of csv=p=0 '" +
                           path.toStdString() + "' 2>/dev/null",
                       &output);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    return true;
}

class VideoBackupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QUserEvent::GuiSysTrayMessage);
        previousScreencast = getScreencastDirectory();
        previousService = getCommandServiceThread();
        previousMaxBytes = VideoBackup::maxBytes();
        screencast = QString::fromStdString(dir.file("screencast"));
        QDir().mkpath(screencast);
        AppPathsTesting::setScreencastDirectory(QDir(screencast));
        // With a parent the service object stays in this thread, where its events are delivered.
        service = QSharedPointer<CommandServiceThread>(new CommandServiceThread(&serviceParent));
        service->setPartnerController(&recorder);
        setCommandServiceThread(service);
        ASSERT_FALSE(jpegPicture().empty()) << "ffmpeg made no picture";
    }
    void TearDown() override
    {
        stopLongThread();
        VideoBackup::setMaxBytes(previousMaxBytes);
        setCommandServiceThread(previousService);
        AppPathsTesting::setScreencastDirectory(previousScreencast);
        service.reset();
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QUserEvent::GuiSysTrayMessage);
    }

    // A session folder with pictures named by their seconds and microseconds.
    QString makeSession(const QString &name, const std::vector<std::pair<int, int>> &times)
    {
        QDir(screencast).mkpath(name);
        for (const auto &t : times)
            writePicture(name, pictureName(t.first, t.second));
        return QDir(screencast).filePath(name);
    }
    static QString pictureName(int seconds, int microseconds)
    {
        return QStringLiteral("%1-%2.jpg")
            .arg(seconds, 10, 10, QLatin1Char('0'))
            .arg(microseconds, 6, 10, QLatin1Char('0'));
    }
    void writePicture(const QString &session, const QString &name)
    {
        QFile file(QDir(screencast).filePath(session + QLatin1Char('/') + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpegPicture().data(), qint64(jpegPicture().size()));
    }
    QStringList entries(const QString &session) const
    {
        return QDir(QDir(screencast).filePath(session))
            .entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }
    void startLongThread()
    {
        longThread = QSharedPointer<TaskThread>(new TaskThread());
        longThread->start();
    }
    void stopLongThread()
    {
        if (longThread && longThread->isRunning()) {
            longThread->exit(0);
            ASSERT_TRUE(longThread->wait(30000));
        }
        longThread.reset();
    }
    // Posts the backup of a folder to the running long task thread and waits for its 1404.
    bool backUp(const QString &name)
    {
        if (!longThread)
            startLongThread();
        const size_t before = recorder.built.size();
        postHandedOverEvent(longThread.get(), new QKorvidTLSVideoBackupCreateEvent(name));
        return waitFor([&] { return recorder.built.size() > before; });
    }

    TvTest::TempDir dir;
    QString screencast;
    QObject serviceParent;
    QSharedPointer<CommandServiceThread> service;
    BuiltRecorder recorder;
    TrayMessages tray;
    QSharedPointer<TaskThread> longThread;

private:
    QDir previousScreencast;
    QSharedPointer<CommandServiceThread> previousService;
    uint64_t previousMaxBytes = 0;
};

} // namespace VideoBackupTest
