// The operator's hot keys in the real program on a virtual X server with the
// openbox window manager: a configuration seeded through the database layer
// with keyboard device actions (F5 plays an MJPEG stream served by ffmpeg,
// Ctrl+F6 a mosaic of two such streams, F9 stops the video) and an exit
// password. Each key is typed with xdotool; the screen is grabbed (the grabs
// kept as artefacts) and the start-up items read back from db.sqlite. Alt+F4
// then asks for the exit password: a wrong one gets its error box, the right
// one the ordered shutdown with status 0.

#include "GateConfiguration.h"
#include "ProgramSupport.h"
#include "ScreenChecks.h"
#include "StartupFixture.h"

#include "ConfigTestFixtures.h"

#include "database/DatabaseApplication.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "model/DeviceAction.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/QMediaItemsIdentifier.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

#include <functional>
#include <optional>

namespace
{

using namespace GateTest;

constexpr const char *WindowTitle = "Talvenor - Talvenor Viewer - v4.4.1";
constexpr const char *LockedTitle = "Application locked";
constexpr const char *ExitPassword = "gate-exit-7";
constexpr uint32_t SecondMjpegId = 14;
inline const char *const SecondMjpegName = "Bars MJPEG 2";
constexpr uint32_t MosaicId = 1;
constexpr int WithinMs = 45000;
// A bar narrower than this is scaling noise, not a bar of a picture.
constexpr int MinBarWidth = 6;
// Blended pixels between two bars of a scaled picture.
constexpr int MaxBarEdge = 4;
// A cell's picture is at least this many sampled rows tall (every second row
// sampled); a stream's thumbnail in the media list is shorter.
constexpr int MinPictureRows = 50;
constexpr const char *StartupItemsKey = "settings.startup.items";

// Gives the program's main window the focus, where the keys of xdotool go.
void focusMainWindow(AppTest::VirtualDisplay &x)
{
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
           QString::fromLatin1(WindowTitle), QStringLiteral("windowactivate"), QStringLiteral("--sync")});
    // A box that has just closed may still hold the focus for a moment on a loaded machine.
    AppTest::waitUntil([&] {
        return x.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
            .contains(QString::fromLatin1(WindowTitle));
    });
    QThread::msleep(500);
}

// Presses the key until the program runs the hot key's action (its log line),
// focusing the main window again between tries: on a loaded machine the window
// manager may report the window active before the key can reach it.
bool pressHotKey(AppTest::VirtualDisplay &x, AppTest::ProgramProcess &viewer, const char *keys, int actionId)
{
    const QString line = QStringLiteral("[QGUIEventFilter] Running device action %1 ").arg(actionId);
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0)
            focusMainWindow(x);
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
        if (viewer.waitForLine(line, 15000))
            return true;
    }
    return false;
}

// A hot key of the seeded configuration: pressing `key` runs action `type` on `target`.
void addHotKey(TvTest::ConfigurationSet &set, int id, const char *key, int type, int target)
{
    auto a = DeviceAction::create();
    a->setId(id);
    a->setEventType(DeviceAction::EventTypeTrigger);
    a->setEventId(QString::fromLatin1(key));
    a->updateKeySequence();
    a->setActionType(type);
    a->setActionId(target);
    set.deviceActions->append(a);
}

// How many SMPTE pictures the cells show: rows holding the seven upper bars
// in order, grouped by where they start and how wide they are.
int barPictures(const QImage &shot, int level)
{
    const std::array<QRgb, 7> colours = ScreenCheck::bars(level);
    struct Picture {
        int x;
        int width;
        int lastRow;
        int rows;
    };
    QList<Picture> pictures;
    const auto record = [&](int x, int width, int y) {
        for (Picture &p : pictures) {
            if (std::abs(p.x - x) <= MaxBarEdge && std::abs(p.width - width) <= 2 * MaxBarEdge && p.lastRow >= y - 6) {
                p.lastRow = y;
                ++p.rows;
                return;
            }
        }
        pictures.append({x, width, y, 1});
    };
    const auto near = [](QRgb a, QRgb b) { return ScreenCheck::near(a, b, ScreenCheck::BarTolerance); };
    for (int y = 0; y < shot.height(); y += 2) {
        int bar = -1;
        int run = 0;
        int edge = 0;
        int start = 0;
        for (int x = 0; x <= shot.width(); ++x) {
            const bool inside = x < shot.width();
            const QRgb p = inside ? shot.pixel(x, y) : qRgb(1, 2, 3);
            if (bar >= 0 && near(p, colours[size_t(bar)]) && edge == 0) {
                ++run;
                continue;
            }
            if (bar >= 0 && bar < 6 && run >= MinBarWidth && near(p, colours[size_t(bar + 1)])) {
                ++bar;
                run = 1;
                edge = 0;
                continue;
            }
            if (bar >= 0 && bar < 6 && run >= MinBarWidth && edge < MaxBarEdge && inside) {
                ++edge;
                continue;
            }
            if (bar == 6 && run >= MinBarWidth)
                record(start, x - start, y);
            bar = -1;
            run = 0;
            edge = 0;
            if (inside && near(p, colours[0])) {
                bar = 0;
                run = 1;
                start = x;
            }
        }
    }
    int count = 0;
    for (const Picture &p : pictures)
        count += p.rows >= MinPictureRows ? 1 : 0;
    return count;
}

// The start-up items as db.sqlite holds them now; nullopt when the key is not stored.
std::optional<QString> storedStartupItems(const QString &file)
{
    std::optional<QString> value;
    const QString name = QStringLiteral("hotkeys_read_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT value FROM preferences WHERE key = :key"));
            query.bindValue(QStringLiteral(":key"), QString::fromLatin1(StartupItemsKey));
            if (query.exec() && query.next())
                value = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

class HotKeysProgram : public AppTest::StartupTest
{
protected:
    // Gate with a second MJPEG stream, the mosaic of both MJPEG streams, the
    // three keyboard actions, saved start-up items and the exit password.
    void seed(int mjpegPort, int secondMjpegPort)
    {
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        set.preferences->setStartupItemsMode(1);
        // No search mode at start, as a new database holds it: the search
        // panel stays hidden and the grid has the whole width.
        set.preferences->setSearchStartupMode(0);
        set.preferences->setServicePort(servicePort);
        set.preferences->setPasswordHash(QCryptographicHash::hash(QByteArray(ExitPassword), QCryptographicHash::Sha1),
                                         Preferences::PasswordExit);
        // The RTSP streams stay on a closed port: no key plays them.
        const QSharedPointer<NamedDevice> gate = makeGate(TvTest::freeTcpPort(), mjpegPort);
        const QSharedPointer<NamedStreamDevice> second = addVideoStream(
            gate, SecondMjpegId, SecondMjpegName, IAccessProtocol::Http, secondMjpegPort, "/bars.mjpg", 4);
        QSharedPointer<NamedStreamDevice> first;
        for (const QSharedPointer<NamedStreamDevice> &stream : *gate->getStreams())
            if (stream->getId() == BarsMjpegId)
                first = stream;
        ASSERT_TRUE(first);
        set.devices->append(gate);
        auto mosaic = MosaicMedia::create();
        mosaic->setId(MosaicId);
        mosaic->setName(QStringLiteral("Both MJPEG"));
        mosaic->setPatternId(0);
        mosaic->addStream(0, first);
        mosaic->addStream(1, second);
        set.mosaics->append(mosaic);
        addHotKey(set, 1, "F5", DeviceAction::ActionPlayStream, int(BarsMjpegId));
        addHotKey(set, 2, "Ctrl+F6", DeviceAction::ActionPlayMosaic, int(MosaicId));
        addHotKey(set, 3, "F9", DeviceAction::ActionStopVideo, DeviceAction::NoId);

        ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
        set.release();
    }

    QString databaseFile() const
    {
        return configuration() + QLatin1Char('/') + QString::fromLatin1(DatabaseConstants::LocalDatabaseFileName);
    }

    // An MJPEG camera of SMPTE bars on 127.0.0.1: its port, -1 when it did not start.
    static int startRelay(TvTest::PeerProcess &peer)
    {
        if (!peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/mjpeg_relay.py", "--path",
                         "/bars.mjpg", "--fps", std::to_string(PeerFrameRate), "--source", "smptebars=size=640x360"}))
            return -1;
        return peer.waitForPort();
    }

    CfgTest::DeviceFactoryScope factory;
    TvTest::PeerProcess mjpeg;
    TvTest::PeerProcess secondMjpeg;
};

QString started(uint32_t stream)
{
    return QStringLiteral("[Acquisition] Stream #%1: Starting acquisition thread").arg(stream);
}

QString ended(uint32_t stream)
{
    return QStringLiteral("[Acquisition] Stream #%1: Ending acquisition thread").arg(stream);
}

TEST_F(HotKeysProgram, KeysPlayTheStreamAndTheMosaicStopThemAndTheExitPasswordGuardsTheQuit)
{
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    for (const char *tool : {"xwininfo", "xdotool", "import", "xprop", "openbox"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    AppTest::WindowManager windowManager(x);
    ASSERT_TRUE(windowManager.running) << windowManager.why.toStdString();

    // Stopping a stream and playing it again connects anew, as to a camera: ffmpeg's own server would serve one client.
    const int mjpegPort = startRelay(mjpeg);
    ASSERT_GT(mjpegPort, 0);
    const int secondPort = startRelay(secondMjpeg);
    ASSERT_GT(secondPort, 0);
    seed(mjpegPort, secondPort);
    ASSERT_FALSE(HasFatalFailure());

    const QProcessEnvironment environment = programEnvironment(x.display);
    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), environment);
    ASSERT_TRUE(AppTest::mainWindowShown(viewer, x, WindowTitle));
    // The keys go to the focused window.
    focusMainWindow(x);

    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);
    const auto key = [&](const char *keys) {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
    };
    // Grabs until the screen shows that many pictures (or the bound passed); the last grab is kept.
    const auto showsPictures = [&](int wanted, const char *name) {
        const QString file = artefacts + QLatin1Char('/') + QString::fromLatin1(name);
        int seen = -1;
        const bool shown = AppTest::waitUntil([&] {
            const QImage shot = x.grabRoot(file) ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
            seen = shot.isNull() ? -1 : barPictures(shot, MjpegBarLevel);
            return seen == wanted;
        });
        return shown ? ::testing::AssertionSuccess()
                     : ::testing::AssertionFailure() << "the screen shows " << seen << " pictures, not " << wanted;
    };
    const auto startupItemsAre = [&](const QString &wanted) {
        std::optional<QString> seen;
        const bool stored = AppTest::waitUntil([&] {
            seen = storedStartupItems(databaseFile());
            return seen.value_or(QString()) == wanted;
        });
        return stored ? ::testing::AssertionSuccess()
                      : ::testing::AssertionFailure()
                            << "db.sqlite holds \"" << seen.value_or(QStringLiteral("<none>")).toStdString()
                            << "\" as start-up items, not \"" << wanted.toStdString() << "\"";
    };
    ASSERT_TRUE(showsPictures(0, "program-hotkeys-start.png"));

    // F5: the stream in one cell, stored as the start-up items.
    ASSERT_TRUE(pressHotKey(x, viewer, "F5", 1)) << viewer.output.toStdString();
    ASSERT_TRUE(viewer.waitForLine(started(BarsMjpegId), WithinMs)) << viewer.output.toStdString();
    EXPECT_TRUE(showsPictures(1, "program-hotkeys-f5.png"));
    QMediaItemsIdentifier stream;
    stream.addStream(int(BarsMjpegId));
    EXPECT_TRUE(startupItemsAre(stream.toString()));

    // Ctrl+F6: the mosaic's two cells.
    ASSERT_TRUE(pressHotKey(x, viewer, "ctrl+F6", 2)) << viewer.output.toStdString();
    EXPECT_TRUE(viewer.waitForLine(started(SecondMjpegId), WithinMs)) << viewer.output.toStdString();
    EXPECT_TRUE(showsPictures(2, "program-hotkeys-ctrl-f6.png"));
    QMediaItemsIdentifier mosaic;
    mosaic.addMosaic(int(MosaicId), {});
    EXPECT_TRUE(startupItemsAre(mosaic.toString()));

    // F9: both streams stopped, the media list instead of the video, no start-up items.
    const qsizetype beforeStop = viewer.output.size();
    ASSERT_TRUE(pressHotKey(x, viewer, "F9", 3)) << viewer.output.toStdString();
    EXPECT_TRUE(viewer.waitForLine(ended(SecondMjpegId), WithinMs)) << viewer.output.toStdString();
    EXPECT_TRUE(AppTest::waitUntil([&] {
        viewer.waitForLine(QStringLiteral("\n\n"), 100);
        return viewer.output.indexOf(ended(BarsMjpegId), beforeStop) >= 0;
    })) << "the mosaic's first stream still plays after F9";
    EXPECT_TRUE(showsPictures(0, "program-hotkeys-f9.png"));
    EXPECT_TRUE(startupItemsAre(QString()));

    // Alt+F4 (the window manager's close): the lock dialog.
    const auto lockedWindows = [&] {
        const QString found =
            x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QString::fromLatin1(LockedTitle)});
        return int(found.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    };
    key("alt+F4");
    ASSERT_TRUE(AppTest::waitUntil([&] { return lockedWindows() == 1; })) << "no \"Application locked\" dialog";
    QThread::msleep(300);
    x.grabRoot(artefacts + QStringLiteral("/program-hotkeys-locked.png"));
    const auto typeInto = [&](const char *text) {
        x.run(QStringLiteral("xdotool"),
              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
               QString::fromLatin1(LockedTitle), QStringLiteral("windowactivate"), QStringLiteral("--sync")});
        x.run(QStringLiteral("xdotool"),
              {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QString::fromLatin1(text)});
        key("Return");
    };

    // A wrong password: its error box over the dialog, and the program goes on.
    typeInto("not-the-password");
    ASSERT_TRUE(AppTest::waitUntil([&] { return lockedWindows() == 2; })) << "no error box for the wrong password";
    QThread::msleep(300);
    x.grabRoot(artefacts + QStringLiteral("/program-hotkeys-wrong-password.png"));
    EXPECT_EQ(viewer.process.state(), QProcess::Running);
    key("Return");
    ASSERT_TRUE(AppTest::waitUntil([&] { return lockedWindows() == 1; })) << "the error box did not close";
    EXPECT_FALSE(viewer.waitForLine(QStringLiteral("[GUI] Closing application"), 1000))
        << "a wrong password began the shutdown";
    EXPECT_EQ(viewer.process.state(), QProcess::Running);

    // The right one: the ordered shutdown, status 0.
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
           QString::fromLatin1(LockedTitle), QStringLiteral("windowactivate"), QStringLiteral("--sync")});
    key("ctrl+a");
    typeInto(ExitPassword);
    EXPECT_EQ(viewer.waitForEnd(), 0) << viewer.output.toStdString();
    QString missing;
    EXPECT_TRUE(inOrder(viewer.lines(),
                        QStringList{QStringLiteral("[GUI] Closing application")} + AppTest::ShutdownLines, &missing))
        << missing.toStdString() << "\n"
        << viewer.output.toStdString();
}

// A normal session in the real program: two x264 streams of the RTSP peer
// played by a key, a snapshot of them taken by another (its information box
// closed with Return), the video stopped by a third. Each played stream gets
// its thumbnail in the overview folder, the snapshot lands in the exports
// folder, and the run logs no critical line and no abort warning.
class SessionProgram : public HotKeysProgram
{
protected:
    void seedSession(int rtspPort)
    {
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        set.preferences->setStartupItemsMode(0);
        set.preferences->setExportsDirectory(QDir(exports()));
        const QSharedPointer<NamedDevice> gate = makeGate(rtspPort, TvTest::freeTcpPort());
        auto mosaic = MosaicMedia::create();
        mosaic->setId(MosaicId);
        mosaic->setName(QStringLiteral("Both RTSP"));
        mosaic->setPatternId(0);
        int position = 0;
        for (const QSharedPointer<NamedStreamDevice> &stream : *gate->getStreams())
            if (stream->getId() == BarsRtspId || stream->getId() == BallRtspId)
                mosaic->addStream(position++, stream);
        ASSERT_EQ(position, 2);
        set.devices->append(gate);
        set.mosaics->append(mosaic);
        addHotKey(set, 1, "F5", DeviceAction::ActionPlayMosaic, int(MosaicId));
        addHotKey(set, 2, "F7", DeviceAction::ActionSnapshot, DeviceAction::NoId);
        addHotKey(set, 3, "F9", DeviceAction::ActionStopVideo, DeviceAction::NoId);
        ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
        set.release();
    }
    QString exports() const { return home() + QStringLiteral("/exports"); }

    // The JPEG files below the folder whose names begin with the prefix.
    static QStringList pictures(const QString &folder, const QString &prefix = QString())
    {
        QStringList found;
        QDirIterator it(folder, {prefix + QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!QImage(path).isNull())
                found << path;
        }
        return found;
    }

    GatePeers peers;
};

TEST_F(SessionProgram, PlaySnapshotAndStopLeaveThumbnailsASnapshotAndNoCriticalLine)
{
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    for (const char *tool : {"xdotool", "xprop", "openbox"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    AppTest::WindowManager windowManager(x);
    ASSERT_TRUE(windowManager.running) << windowManager.why.toStdString();
    ASSERT_TRUE(peers.startRtsp());
    seedSession(peers.rtspPort);
    ASSERT_FALSE(HasFatalFailure());

    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), programEnvironment(x.display));
    ASSERT_TRUE(AppTest::mainWindowShown(viewer, x, WindowTitle));
    // The seeded configuration sets no port: the run listens on this test's own, not on the shared default.
    const QString listening = QStringLiteral("[CommandService] Starting command service: %1").arg(servicePort);
    viewer.waitForLine(listening, WithinMs);
    EXPECT_TRUE(viewer.lines().contains(listening)) << viewer.output.toStdString();
    focusMainWindow(x);
    const auto key = [&](const char *keys) {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
    };
    const QString overviews = configuration();

    // F5: both streams play, and each gets its thumbnail from its first key frame.
    ASSERT_TRUE(pressHotKey(x, viewer, "F5", 1)) << viewer.output.toStdString();
    ASSERT_TRUE(viewer.waitForLine(started(BarsRtspId), WithinMs)) << viewer.output.toStdString();
    ASSERT_TRUE(viewer.waitForLine(started(BallRtspId), WithinMs)) << viewer.output.toStdString();
    for (uint32_t stream : {BarsRtspId, BallRtspId})
        EXPECT_TRUE(AppTest::waitUntil([&] {
            return !pictures(overviews, QStringLiteral("stream_%1").arg(stream)).isEmpty();
        })) << "no thumbnail of stream "
            << stream << " in " << overviews.toStdString();

    // F7: the snapshot of both cells, and its information box closed.
    const auto boxes = [&] {
        const QString found =
            x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QStringLiteral("Image capture")});
        return int(found.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    };
    ASSERT_TRUE(pressHotKey(x, viewer, "F7", 2)) << viewer.output.toStdString();
    EXPECT_TRUE(AppTest::waitUntil([&] { return pictures(exports()).size() == 2; }))
        << pictures(exports()).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(AppTest::waitUntil([&] { return boxes() == 1; })) << "no information box after the snapshot";
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
           QStringLiteral("Image capture"), QStringLiteral("windowactivate"), QStringLiteral("--sync")});
    key("Return");
    EXPECT_TRUE(AppTest::waitUntil([&] { return boxes() == 0; })) << "the information box did not close";

    // F9: both stopped.
    focusMainWindow(x);
    ASSERT_TRUE(pressHotKey(x, viewer, "F9", 3)) << viewer.output.toStdString();
    EXPECT_TRUE(viewer.waitForLine(ended(BarsRtspId), WithinMs)) << viewer.output.toStdString();
    EXPECT_TRUE(viewer.waitForLine(ended(BallRtspId), WithinMs)) << viewer.output.toStdString();

    EXPECT_EQ(viewer.terminate(), 0) << viewer.output.toStdString();
    QStringList faults;
    for (const QString &line : viewer.output.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("CRITICAL")) ||
            line.contains(QStringLiteral("Aborting stream acquisition thread not initialized")))
            faults << line;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
