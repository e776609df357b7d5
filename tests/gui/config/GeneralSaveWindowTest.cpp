// The general page's save beside the real main window and its holders: the
// view on screen recorded when the page saves the start-up mode "Last view",
// and the command service's warning in the status area replaced once the
// service listens on the port saved after it.
#include "GeneralFormFixture.h"

#include "devices/server/ModelController.h"
#include "gui/main/ActionsSupport.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/media/QMediaItemManager.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/QMediaItemsIdentifier.h"
#include "services/threads/CommandServiceThread.h"
#include "support/Peer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace
{

using ConfigTest::GeneralFormTest;

constexpr const char kStartupItemsKey[] = "settings.startup.items";
constexpr const char kStartupModeKey[] = "settings.startup.items.mode";

class GeneralSaveWindowTest : public GeneralFormTest
{
protected:
    void SetUp() override
    {
        GeneralFormTest::SetUp();
        if (HasFatalFailure())
            return;
        holders.emplace();
        // The window's environment brings preferences of its own: the page saves the fixture's.
        setPreferences(live);
        filter.setWindowMain(holders->window.get());
        QCoreApplication::instance()->installEventFilter(&filter);
        manager = QApplicationGUIManagers::getMediaItemManager();
        ASSERT_NE(manager, nullptr);
        openGeneral();
    }
    void TearDown() override
    {
        setCommandServiceThread({});
        service.reset();
        if (manager)
            manager->stopStreams(QMediaItemManager::MainGrid);
        ActionsTest::HoldersFixture::deliver();
        QCoreApplication::instance()->removeEventFilter(&filter);
        for (const QSharedPointer<NamedDevice> &device : std::as_const(devices))
            device->clearStreams();
        devices.clear();
        holders.reset();
        GeneralFormTest::TearDown();
    }

    // Plays a stream of a file that does not exist in the main grid, as the
    // media list plays an item: its cell ends in its error state at once.
    void playStream(uint32_t id)
    {
        const QSharedPointer<NamedStreamDevice> stream =
            ModelController::createFileStream(QStringLiteral("/nonexistent/talvenor-%1.avi").arg(id));
        stream->setId(id);
        stream->getNamedDevice()->setId(id);
        stream->getNamedDevice()->addStream(stream);
        devices << stream->getNamedDevice();
        auto items = MediaItemAtomicList::create();
        items->addStream(stream);
        QMediaItemsIdentifier identifier;
        identifier.addStream(int(id));
        QPlayStreamsParams request(false, false);
        request.setMediaItemsIdentifier(identifier);
        manager->playMediaItems(items, request);
        ActionsTest::HoldersFixture::deliver();
    }
    static QString streamView(int id)
    {
        QMediaItemsIdentifier identifier;
        identifier.addStream(id);
        return identifier.toString();
    }
    void chooseStartupMode(const QString &text)
    {
        QComboBox *modes = comboHolding(text);
        ASSERT_NE(modes, nullptr) << text.toStdString();
        modes->setCurrentIndex(modes->findText(text));
    }
    QString storedValue(const char *key) const { return valueOf(storedPreferences(), key); }

    // Runs the GUI thread's events until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return true;
    }

    // Starts the service on a port another program holds, until the status area warns.
    void startServiceOnTakenPort(int taken)
    {
        setLive({{"settings.service.port", QString::number(taken)}});
        service = QSharedPointer<CommandServiceThread>::create(nullptr, QHostAddress(QHostAddress::LocalHost));
        setCommandServiceThread(service);
        service->start();
        const QString warningStart = QStringLiteral("The command service could not start on port %1:").arg(taken);
        ASSERT_TRUE(waitUntil([&] { return holders->window->trayNoticeText().startsWith(warningStart); }))
            << holders->window->trayNoticeText().toStdString();
    }

    // Saves a free port none of used names on the page and waits for the service to listen there; 0 when it
    // does not.
    int saveAFreePort(QList<int> *used)
    {
        int free = TvTest::freeTcpPort();
        while (used->contains(free))
            free = TvTest::freeTcpPort();
        used->append(free);
        general().updateGeneralForm();
        generalPage()->setServicePort(free);
        if (!save().isEmpty() || !waitUntil([&] { return service->listeningPort() == quint16(free); }))
            return 0;
        return free;
    }

    std::optional<ActionsTest::HoldersFixture> holders;
    QGUIEventFilter filter;
    QMediaItemManager *manager = nullptr;
    QList<QSharedPointer<NamedDevice>> devices;
    QSharedPointer<CommandServiceThread> service;
};

// A view recorded long ago, then another mode, a view played meanwhile (or
// none) and the Save of "Last view": the next start replays what was on
// screen at the Save.
TEST_F(GeneralSaveWindowTest, SavingLastViewRecordsTheViewOnScreenNotAnOlderOne)
{
    struct Case {
        const char *name;
        int played; // 0: nothing on screen
        QString mode;
        QString stored;
    };
    const QString dead = streamView(66);
    const Case cases[] = {
        {"a stream left playing", 31, QStringLiteral("Last view"), streamView(31)},
        {"nothing playing", 0, QStringLiteral("Last view"), QString()},
        // Only "Last view" takes the screen's view: the other modes keep their items.
        {"None", 32, QStringLiteral("None"), dead},
    };
    for (const Case &c : cases) {
        setLive({{kStartupModeKey, QStringLiteral("0")}, {kStartupItemsKey, dead}});
        manager->stopStreams(QMediaItemManager::MainGrid);
        if (c.played)
            playStream(uint32_t(c.played));
        general().updateGeneralForm();
        chooseStartupMode(c.mode);
        ASSERT_EQ(save(), QStringList()) << c.name;
        EXPECT_EQ(storedValue(kStartupItemsKey), c.stored) << c.name;
        EXPECT_EQ(liveValue(kStartupItemsKey), c.stored) << c.name;
    }
}

// The service cannot listen on a port another program holds: the status area
// says so; once the operator saved a free port, it says where the service
// listens instead, and a later start on the same port leaves it as it is.
TEST_F(GeneralSaveWindowTest, TheCommandServiceWarningGivesWayToItsStartOnTheSavedPort)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const int taken = holder.serverPort();
    startServiceOnTakenPort(taken);
    if (HasFatalFailure())
        return;

    QList<int> used{taken};
    const int free = saveAFreePort(&used);
    ASSERT_NE(free, 0);
    const QString started = QStringLiteral("Command service started on port %1").arg(free);
    ASSERT_TRUE(waitUntil([&] { return holders->window->trayNoticeText() == started; }))
        << holders->window->trayNoticeText().toStdString();
    const QList<QLabel *> notices = holders->window->findChildren<QLabel *>(QStringLiteral("trayNotice"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front()->isVisible());

    // Another warning and an information that ends none: the warning stays.
    holders->window->showTrayMessage(QStringLiteral("Partner lost"), true);
    holders->window->showTrayMessage(started, false);
    EXPECT_EQ(holders->window->trayNoticeText(), QStringLiteral("Partner lost"));
}

// Fault: once the start had taken the warning's place, a Save that moved the
// listening service to another free port left the status area naming the
// port it no longer listened on. It names the port in force after each move.
TEST_F(GeneralSaveWindowTest, AServiceMovedAgainSaysThePortItListensOnNow)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const int taken = holder.serverPort();
    startServiceOnTakenPort(taken);
    if (HasFatalFailure())
        return;
    QList<int> used{taken};
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        const int free = saveAFreePort(&used);
        ASSERT_NE(free, 0);
        const QString started = QStringLiteral("Command service started on port %1").arg(free);
        EXPECT_TRUE(waitUntil([&] { return holders->window->trayNoticeText() == started; }))
            << holders->window->trayNoticeText().toStdString();
    }
}

// A service whose port another program held does not listen; once that
// program is gone, a Save of the same port starts it there, and the status
// area says so in the warning's place.
TEST_F(GeneralSaveWindowTest, SavingTheSamePortRetriesTheServiceThatCouldNotListen)
{
    auto holder = std::make_unique<QTcpServer>();
    ASSERT_TRUE(holder->listen(QHostAddress::LocalHost, 0));
    const int port = holder->serverPort();
    startServiceOnTakenPort(port);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(service->listeningPort(), 0);

    holder.reset();
    general().updateGeneralForm();
    generalPage()->setServicePort(port);
    ASSERT_EQ(save(), QStringList());
    ASSERT_TRUE(waitUntil([&] { return service->listeningPort() == quint16(port); }));
    const QString started = QStringLiteral("Command service started on port %1").arg(port);
    ASSERT_TRUE(waitUntil([&] { return holders->window->trayNoticeText() == started; }))
        << holders->window->trayNoticeText().toStdString();

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(client.waitForConnected(10000)) << client.errorString().toStdString();
    client.write(CommandServiceThread::StatusRequest);
    QByteArray answer;
    ASSERT_TRUE(waitUntil([&] {
        client.waitForReadyRead(10);
        answer += client.readAll();
        return answer.size() >= 2;
    }));
    EXPECT_EQ(answer, QByteArray(CommandServiceThread::StatusAnswer));
}

} // namespace
