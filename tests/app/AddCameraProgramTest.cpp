// The operator adds a camera through the configuration dialog and sees it
// play, then finds it again after a restart: run A in this process drives the
// real widgets (Preferences, the Devices page's wizard, Create), checks the
// rows through a second connection, closes the dialog and plays the new
// stream from the media list; run B looks at the same HOME in this process,
// then the real program plays the stream after an xdotool double click.
// Two rows: an Axis camera on the fake camera, a generic RTSP stream.

#include "ProgramSupport.h"
#include "StartupFixture.h"

#include "ConfigTestFixtures.h"

#include "app/paths/ProgramDeviceList.h"
#include "database/DatabaseController.h"
#include "devices/model/Device.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QUpdateDeviceDialog.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/Peer.h"
#include "support/QStringCipher.h"
#include "support/TkQtConversions.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/devices/DevicePeer.h"
#include "support/gui/Eventually.h"
#include "support/gui/ShownPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace
{

constexpr const char *WindowTitle = "Talvenor - Talvenor Viewer - v4.4.1";
constexpr int PlayWithinMs = 10000;
constexpr int ClickGapMs = 600;
constexpr const char *RtspUser = "admin";
constexpr const char *RtspPassword = "s3cret";
constexpr const char *DeviceName = "Entrance";

using AppTest::clickEntry;
using AppTest::toolBarEntry;
using TvTest::eventually;

// More than one colour in the image.
bool notUniform(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

struct Row {
    const char *name;
    bool axis;
};

// What run A saw.
struct RunA {
    bool dialogShown = false;
    int firstPage = -1;
    bool addEnabledOnChoicePage = true;
    QStringList protocols;
    QString protocol;
    QString portText;
    QStringList errorBoxes;
    QString currentText;
    QString currentParent;
    bool currentIsStream = false;
    QString maskedUrl;
    bool played = false;
    int pictures = 0;
    bool cellNotUniform = false;
};

// What run B saw in this process, and where to click.
struct RunB {
    bool found = false;
    QString streamProtocol;
    int streamPort = -1;
    bool propertiesLoaded = false;
    QSize window;
    QPoint category;
    QPoint source;
    QPoint entry;
    QRect cell;
    QPoint quit;
    bool played = false;
};

class AddCameraProgram : public AppTest::StartupTest, public ::testing::WithParamInterface<Row>
{
protected:
    void SetUp() override
    {
        AppTest::StartupTest::SetUp();
        if (HasFatalFailure())
            return;
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        set.preferences->setStartupItemsMode(0);
        set.preferences->setServicePort(servicePort);
        ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
        set.release();
    }

    bool startRtsp()
    {
        if (!rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0", "--auth",
                         "digest", "--mjpeg-alias", "/axis-media/media.amp"}))
            return false;
        rtspPort = rtsp.waitForPort();
        return rtspPort > 0;
    }
    bool startCamera()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = RtspUser;
        options.password = RtspPassword;
        if (!camera.start(options))
            return false;
        return camera.route("{\"path\":\"/axis-cgi/admin/param.cgi\",\"auth\":\"digest\",\"params_file\":" +
                            DeviceTest::DevicePeer::quoted(DeviceTest::DevicePeer::fixture("axis_parameters.txt")) +
                            "}");
    }
    int parameterRequests() const
    {
        int count = 0;
        for (const DeviceTest::LoggedRequest &request : camera.log())
            count += request.path == "/axis-cgi/admin/param.cgi" && request.hasHeader("Authorization") ? 1 : 0;
        return count;
    }
    // A DESCRIBE of that path answered after authentication, among the peer's lines still unread.
    bool authenticatedDescribe(const std::string &path, int withinMs = PlayWithinMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < withinMs) {
            const std::string rest = rtsp.waitForLine("REQUEST DESCRIBE ", int(withinMs - timer.elapsed()));
            if (rest.empty())
                return false;
            if (rest.find(path) != std::string::npos && rest.find("auth=1") != std::string::npos)
                return true;
        }
        return false;
    }
    QString genericUrl() const
    {
        return QStringLiteral("rtsp://%1:%2@127.0.0.1:%3/h264")
            .arg(QLatin1String(RtspUser), QLatin1String(RtspPassword))
            .arg(rtspPort);
    }

    // The operator's steps in the dialog, from its first page.
    void operatorSteps(QConfigDialog *dialog, RunA &seen)
    {
        const bool axis = GetParam().axis;
        QListWidget *pages = dialog->findChild<QListWidget *>();
        ASSERT_NE(pages, nullptr);
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualItemRect(pages->item(1)).center());
        QTest::qWait(200);
        QConfigDevices *page = dialog->devicesPage();
        seen.firstPage = page->currentPage();
        seen.addEnabledOnChoicePage = page->addButton()->isEnabled();
        page->findChild<QRadioButton *>(QLatin1String(axis ? "cameraRadio" : "genericStreamRadio"))->click();
        page->nextButton()->click();
        if (axis) {
            QComboBox *type = page->deviceTypeCombo();
            type->setCurrentIndex(type->findText(QStringLiteral("Axis")));
            page->deviceProductCombo()->setCurrentIndex(0);
            QTest::keyClicks(page->findChild<QLineEdit *>(QLatin1String("deviceNameEdit")),
                             QString::fromLatin1(DeviceName));
            page->setDeviceAddress(QStringLiteral("127.0.0.1"));
            page->setDevicePort(camera.port());
            page->setDeviceUser(QString::fromLatin1(RtspUser));
            page->setDevicePassword(QString::fromLatin1(RtspPassword));
        } else {
            QTest::keyClicks(page->findChild<QLineEdit *>(QLatin1String("deviceNameEdit")),
                             QString::fromLatin1(DeviceName));
            page->setDeviceUrl(genericUrl());
        }
        page->findChild<QCheckBox *>(QLatin1String("downloadDeviceInfosCheck"))->setChecked(true);
        page->nextButton()->click();
        if (page->currentPage() == QConfigDevices::PageStreamType) {
            page->setVideoStreamChecked(true);
            page->nextButton()->click();
        }
        ASSERT_EQ(page->currentPage(), QConfigDevices::PageStream);
        for (int i = 0; i < page->streamProtocolCombo()->count(); ++i)
            seen.protocols << page->streamProtocolCombo()->itemText(i);
        seen.protocol = page->streamProtocolCombo()->currentText();
        auto *port = page->findChild<QLineEdit *>(QLatin1String("streamPortEdit"));
        seen.portText = port->text();
        if (axis) {
            port->clear();
            QTest::keyClicks(port, QString::number(rtspPort));
        }
        for (const TvTest::ModalBoxRecord &record : boxes->records())
            if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
                seen.errorBoxes << record.text;
        page->createButton()->click();
        for (const TvTest::ModalBoxRecord &record : boxes->records())
            if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
                seen.errorBoxes << record.text;
        const QModelIndex current = page->devicesView()->currentIndex();
        seen.currentText = current.data().toString();
        seen.currentParent = current.parent().data().toString();
        seen.currentIsStream = page->currentPage() == QConfigDevices::PageStream;
        if (!axis) {
            page->devicesView()->setCurrentIndex(current.parent());
            seen.maskedUrl = page->deviceUrl();
        }
    }

    // onDialog runs on the dialog as it opens, before the devices page's steps;
    // afterPlay once the new stream played from the media list.
    RunA runA(const std::function<void(QConfigDialog *)> &onDialog = {},
              const std::function<void(QWindowMain *)> &afterPlay = {})
    {
        RunA seen;
        EXPECT_TRUE(run([&](ApplicationRunView &view) {
            QWindowMain *window = view.window;
            QApplicationActions *actions = window->getApplicationActions();
            QToolButton *preferences = toolBarEntry(window, actions->getActionPreferences());
            if (!preferences)
                return;
            boxes->answerNextWith([&](QWidget *box) {
                auto *dialog = qobject_cast<QConfigDialog *>(box);
                if (!dialog)
                    return;
                seen.dialogShown = true;
                if (onDialog)
                    onDialog(dialog);
                operatorSteps(dialog, seen);
                dialog->reject();
            });
            QTest::mouseClick(preferences, Qt::LeftButton);
            if (!seen.dialogShown)
                return;
            // The new stream in the media list: a double click plays it.
            QMediaSelectorView *panel = window->getMediaSelectorView();
            clickEntry(panel->getCategoryView(),
                       GetParam().axis ? QStringLiteral("Devices") : QStringLiteral("Other sources"), window,
                       Qt::MatchStartsWith);
            clickEntry(panel->getServerView(), QString::fromLatin1(DeviceName), window, Qt::MatchStartsWith);
            const QAbstractItemModel *data = panel->getDataView()->model();
            if (!data || data->rowCount() == 0)
                return;
            const QModelIndex first = data->index(0, 0);
            const QPoint centre = panel->getDataView()->visualRect(first).center();
            QTest::mouseClick(panel->getDataView()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(panel->getDataView()->viewport(), Qt::LeftButton, {}, centre);
            QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
            QStreamView *cellView = nullptr;
            TvTest::ShownPictures shown;
            seen.played = eventually(
                [&] {
                    QMediaGridViewController *grid = manager ? manager->getGridController(0) : nullptr;
                    auto cell = grid && grid->getCellCount() >= 1
                                    ? grid->getMediaViewController(0).dynamicCast<QStreamViewController>()
                                    : QSharedPointer<QStreamViewController>();
                    cellView = cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr;
                    return cellView && shown.of(cellView) >= 10;
                },
                PlayWithinMs);
            if (cellView) {
                seen.pictures = shown.of(cellView);
                const QImage grab = cellView->grab().toImage();
                const QString artefacts = AppTest::artefactFolder();
                QDir().mkpath(artefacts);
                grab.save(artefacts + QStringLiteral("/add-camera-%1-run-a.png").arg(QLatin1String(GetParam().name)));
                seen.cellNotUniform = notUniform(grab);
            }
            if (afterPlay)
                afterPlay(window);
        }));
        return seen;
    }

    RunB runB(const QSize &size)
    {
        RunB seen;
        EXPECT_TRUE(run([&](ApplicationRunView &view) {
            QWindowMain *window = view.window;
            window->setWindowState(Qt::WindowNoState);
            window->resize(size);
            QTest::qWait(200);
            seen.window = window->size();
            if (QToolButton *quit = toolBarEntry(window, window->getApplicationActions()->getActionQuit()))
                seen.quit = quit->mapTo(window, quit->rect().center());
            if (const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList()) {
                for (const QSharedPointer<NamedDevice> &device : *devices) {
                    if (device->getName() != QLatin1String(DeviceName) || !device->getStreams() ||
                        device->getStreams()->isEmpty())
                        continue;
                    seen.found = true;
                    const auto context = device->getStreams()->first()->getDeviceContext();
                    seen.streamPort = context->accessPort();
                    seen.propertiesLoaded = device->getDeviceProperties().size() > 0;
                }
            }
            QMediaSelectorView *panel = window->getMediaSelectorView();
            seen.category = clickEntry(panel->getCategoryView(),
                                       GetParam().axis ? QStringLiteral("Devices") : QStringLiteral("Other sources"),
                                       window, Qt::MatchStartsWith);
            seen.source =
                clickEntry(panel->getServerView(), QString::fromLatin1(DeviceName), window, Qt::MatchStartsWith);
            const QAbstractItemModel *data = panel->getDataView()->model();
            if (!data || data->rowCount() == 0)
                return;
            const QModelIndex first = data->index(0, 0);
            const QPoint centre = panel->getDataView()->visualRect(first).center();
            seen.entry = panel->getDataView()->viewport()->mapTo(window, centre);
            QTest::mouseClick(panel->getDataView()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(panel->getDataView()->viewport(), Qt::LeftButton, {}, centre);
            QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
            TvTest::ShownPictures shown;
            seen.played = eventually(
                [&] {
                    QMediaGridViewController *grid = manager ? manager->getGridController(0) : nullptr;
                    auto cell = grid && grid->getCellCount() >= 1
                                    ? grid->getMediaViewController(0).dynamicCast<QStreamViewController>()
                                    : QSharedPointer<QStreamViewController>();
                    QStreamView *cellView = cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr;
                    if (cellView)
                        seen.cell = QRect(cellView->mapTo(window, QPoint(0, 0)), cellView->size());
                    return cellView && shown.of(cellView) >= 5;
                },
                PlayWithinMs);
        }));
        return seen;
    }

    CfgTest::DeviceFactoryScope factory;
    TvTest::PeerProcess rtsp;
    int rtspPort = -1;
    DeviceTest::DevicePeer camera;
};

TEST_P(AddCameraProgram, AddedThroughTheWizardPlaysAndIsFoundAgainAfterARestart)
{
    const Row row = GetParam();
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    for (const char *tool : {"xdotool", "import", "xwininfo"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    ASSERT_TRUE(startRtsp());
    if (row.axis)
        ASSERT_TRUE(startCamera());

    // Run A: add, check, play.
    const RunA a = runA();
    ASSERT_TRUE(a.dialogShown);
    EXPECT_EQ(a.firstPage, QConfigDevices::PageAddDevice);
    EXPECT_FALSE(a.addEnabledOnChoicePage);
    EXPECT_TRUE(a.errorBoxes.isEmpty()) << a.errorBoxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(a.currentIsStream);
    EXPECT_TRUE(a.currentParent.startsWith(QLatin1String(DeviceName))) << a.currentParent.toStdString();
    if (row.axis) {
        EXPECT_GT(parameterRequests(), 0);
        EXPECT_EQ(a.protocol, QStringLiteral("rtsp"));
        EXPECT_TRUE(a.protocols.contains(QStringLiteral("rtsp"))) << a.protocols.join(',').toStdString();
        EXPECT_EQ(a.portText, QStringLiteral("554"));
    } else {
        EXPECT_EQ(a.maskedUrl, QStringLiteral("rtsp://admin:********@127.0.0.1:%1/h264").arg(rtspPort));
    }
    EXPECT_TRUE(a.played) << "pictures: " << a.pictures;
    EXPECT_TRUE(a.cellNotUniform);
    EXPECT_TRUE(authenticatedDescribe(row.axis ? "/axis-media/media.amp" : "/h264"));

    // The rows, through a connection of the test's own.
    const QString databasePath = configuration() + QStringLiteral("/db.sqlite");
    {
        TvTest::SqliteFile check(databasePath);
        const QStringList devices = check.rows(QStringLiteral(
            "SELECT id, category_id, product_id, access_hostname, access_port, access_username, access_password "
            "FROM device"));
        ASSERT_EQ(devices.size(), 1) << devices.join('\n').toStdString();
        const QStringList fields = devices.first().split(QLatin1Char('|'));
        EXPECT_EQ(fields.value(1), row.axis ? QStringLiteral("2") : QStringLiteral("3"));
        EXPECT_EQ(fields.value(3), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(fields.value(4), QString::number(row.axis ? camera.port() : rtspPort));
        EXPECT_EQ(fields.value(5), QLatin1String(RtspUser));
        QStringCipher cipher(DatabaseController::storedPasswordKey());
        EXPECT_EQ(cipher.decryptToString(fields.value(6)), QLatin1String(RtspPassword));
        if (row.axis)
            EXPECT_GT(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties")).toInt(), 0);
        const QStringList streams =
            check.rows(QStringLiteral("SELECT type, access_protocol, access_port FROM device_stream"));
        ASSERT_EQ(streams.size(), 1);
        if (row.axis)
            EXPECT_EQ(streams.first(), QStringLiteral("1|rtsp|%1").arg(rtspPort));
        else
            EXPECT_TRUE(streams.first().startsWith(QStringLiteral("1|"))) << streams.first().toStdString();
    }
    QFile file(databasePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(RtspPassword));
    for (const QString &line : logLines())
        EXPECT_FALSE(line.contains(QLatin1String(RtspPassword))) << line.toStdString();

    // Run B in this process: found again, with its stream and information.
    const QSize size(ApplicationConstants::DefaultWindowWidth, ApplicationConstants::DefaultWindowHeight);
    const RunB b = runB(size);
    ASSERT_TRUE(b.found);
    EXPECT_EQ(b.streamPort, rtspPort);
    if (row.axis)
        EXPECT_TRUE(b.propertiesLoaded);
    EXPECT_TRUE(b.played);
    ASSERT_FALSE(b.entry.isNull());

    // Run B in the real program: a double click plays it.
    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), programEnvironment(x.display));
    ASSERT_TRUE(viewer.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << viewer.output.toStdString();
    ASSERT_TRUE(AppTest::waitForWindow(x, QStringLiteral("\"%1\"").arg(QString::fromLatin1(WindowTitle))));
    QThread::msleep(500);
    const QRect window = AppTest::settledWindowGeometry(x, QString::fromLatin1(WindowTitle));
    ASSERT_EQ(window.size(), size);
    const QPoint origin = window.topLeft();
    auto clickAt = [&](const QPoint &at, bool twice) {
        QStringList arguments{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                              QStringLiteral("click")};
        if (twice)
            arguments << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
                      << QStringLiteral("60");
        arguments << QStringLiteral("1");
        x.run(QStringLiteral("xdotool"), arguments);
        QThread::msleep(ClickGapMs);
    };
    clickAt(origin + b.category, false);
    clickAt(origin + b.source, false);
    clickAt(origin + b.entry, true);
    EXPECT_TRUE(viewer.waitForLine(QStringLiteral("Starting acquisition thread"), AppTest::FirstPlayWithinMs))
        << viewer.output.toStdString();
    EXPECT_TRUE(authenticatedDescribe(row.axis ? "/axis-media/media.amp" : "/h264"));
    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);
    const QString shotFile = artefacts + QStringLiteral("/add-camera-%1-run-b.png").arg(QLatin1String(row.name));
    QImage cell;
    EXPECT_TRUE(eventually(
        [&] {
            const QImage shot = x.grabRoot(shotFile) ? QImage(shotFile) : QImage();
            cell = shot.isNull() ? QImage() : shot.copy(b.cell.translated(origin));
            return notUniform(cell);
        },
        PlayWithinMs));

    // Quit through the real tool bar: the ordered end.
    ASSERT_FALSE(b.quit.isNull());
    clickAt(origin + b.quit, false);
    EXPECT_EQ(viewer.waitForEnd(), 0) << viewer.output.toStdString();
    QString missing;
    EXPECT_TRUE(inOrder(viewer.lines(),
                        QStringList{QStringLiteral("[GUI] Closing application")} + AppTest::ShutdownLines, &missing))
        << missing.toStdString();
}

// The combo box that a form row of the page shows first after its label.
QComboBox *formRowCombo(QWidget *page, const QString &label)
{
    for (QLabel *text : page->findChildren<QLabel *>()) {
        auto *form = text->text() == label ? qobject_cast<QFormLayout *>(text->parentWidget()->layout()) : nullptr;
        if (!form)
            continue;
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(text, &row, &role);
        QLayoutItem *field = row >= 0 ? form->itemAt(row, QFormLayout::FieldRole) : nullptr;
        if (field && field->widget())
            return qobject_cast<QComboBox *>(field->widget());
        if (field && field->layout() && field->layout()->count() > 0)
            return qobject_cast<QComboBox *>(field->layout()->itemAt(0)->widget());
    }
    return nullptr;
}

// What the real program showed while it replayed the camera by itself.
struct Replay {
    bool started = false;
    bool described = false;
    QImage first;
    QImage second;
    int exitCode = -1;
    bool orderedEnd = false;
};

// The camera carried by the start-up view and by the configuration file: run A
// keeps the last view and exports the configuration, run B is the real program
// replaying the camera by itself, run C imports the file on a fresh HOME and
// loads the camera's information, and the real program replays it there too.
class AddCameraReplayProgram : public AddCameraProgram
{
protected:
    // "Startup view:" set to "Last view" on the general page, then saved.
    static void keepLastView(QConfigDialog *dialog, QString *failure)
    {
        QConfigGeneral *general = dialog->generalPage();
        QComboBox *mode = formRowCombo(general, QStringLiteral("Startup view:"));
        if (!mode || mode->currentText() != QStringLiteral("None")) {
            *failure = QStringLiteral("no \"Startup view:\" combo at None");
            return;
        }
        mode->setFocus();
        QTest::keyClick(mode, Qt::Key_Down);
        if (mode->currentText() != QStringLiteral("Last view") || !general->saveButton()->isEnabled()) {
            *failure = QStringLiteral("\"Last view\" not taken or Save not offered");
            return;
        }
        general->saveButton()->click();
    }

    // Opens the configuration dialog from the tool bar and runs steps in it.
    void inDialog(QWindowMain *window, const std::function<void(QConfigDialog *)> &steps)
    {
        QToolButton *preferences = toolBarEntry(window, window->getApplicationActions()->getActionPreferences());
        ASSERT_NE(preferences, nullptr);
        bool shown = false;
        boxes->answerNextWith([&](QWidget *box) {
            auto *dialog = qobject_cast<QConfigDialog *>(box);
            if (!dialog)
                return;
            shown = true;
            steps(dialog);
            dialog->reject();
        });
        QTest::mouseClick(preferences, Qt::LeftButton);
        EXPECT_TRUE(shown);
    }

    // An in-process run at the window size the real program will take: it
    // replays the camera by itself; where its cell lies in the window.
    QRect replayedCell(const QSize &size)
    {
        QRect cell;
        EXPECT_TRUE(run([&](ApplicationRunView &view) {
            QWindowMain *window = view.window;
            window->setWindowState(Qt::WindowNoState);
            window->resize(size);
            QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
            TvTest::ShownPictures shown;
            eventually(
                [&] {
                    QMediaGridViewController *grid = manager ? manager->getGridController(0) : nullptr;
                    auto controller = grid && grid->getCellCount() >= 1
                                          ? grid->getMediaViewController(0).dynamicCast<QStreamViewController>()
                                          : QSharedPointer<QStreamViewController>();
                    QStreamView *cellView =
                        controller ? qobject_cast<QStreamView *>(controller->getMediaView()) : nullptr;
                    if (!cellView || shown.of(cellView) < 5)
                        return false;
                    cell = QRect(cellView->mapTo(window, QPoint(0, 0)), cellView->size());
                    return true;
                },
                PlayWithinMs);
        }));
        return cell;
    }

    // The real program on this HOME: it replays the camera without a click;
    // two screenshots a second apart, then SIGTERM.
    Replay realReplay(AppTest::VirtualDisplay &x, const QRect &cell, const QString &name)
    {
        Replay seen;
        AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), programEnvironment(x.display));
        if (!viewer.waitForLine(QStringLiteral("[Main] Starting the main loop")) ||
            !AppTest::waitForWindow(x, QStringLiteral("\"%1\"").arg(QString::fromLatin1(WindowTitle)))) {
            ADD_FAILURE() << viewer.output.toStdString();
            viewer.terminate();
            return seen;
        }
        seen.started = viewer.waitForLine(QStringLiteral("Starting acquisition thread"), AppTest::FirstPlayWithinMs);
        seen.described = authenticatedDescribe("/axis-media/media.amp");
        const QPoint origin = x.windowGeometry(QString::fromLatin1(WindowTitle)).topLeft();
        const QString artefacts = AppTest::artefactFolder();
        QDir().mkpath(artefacts);
        const auto grabCell = [&](const char *which) {
            const QString file = artefacts + QStringLiteral("/replay-%1-%2.png").arg(name, QLatin1String(which));
            const QImage shot = x.grabRoot(file) ? QImage(file) : QImage();
            return shot.isNull() ? QImage() : shot.copy(cell.translated(origin));
        };
        eventually(
            [&] {
                seen.first = grabCell("first");
                return notUniform(seen.first);
            },
            PlayWithinMs);
        // The picture moves: a later screen differs (within the play's deadline on a loaded machine).
        eventually(
            [&] {
                seen.second = grabCell("second");
                return notUniform(seen.second) && seen.second != seen.first;
            },
            PlayWithinMs);
        seen.exitCode = viewer.terminate();
        seen.orderedEnd = inOrder(viewer.lines(), AppTest::ShutdownLines);
        if (seen.exitCode != 0 || !seen.orderedEnd)
            ADD_FAILURE() << viewer.output.toStdString();
        return seen;
    }

    void expectReplayed(const Replay &replay)
    {
        EXPECT_TRUE(replay.started);
        EXPECT_TRUE(replay.described) << "no DESCRIBE with Digest authentication";
        EXPECT_TRUE(notUniform(replay.first));
        EXPECT_TRUE(notUniform(replay.second));
        EXPECT_NE(replay.first, replay.second) << "the picture did not move";
        EXPECT_EQ(replay.exitCode, 0);
        EXPECT_TRUE(replay.orderedEnd);
    }

    // Title and answer of each box shown so far.
    QStringList boxTitles() const
    {
        QStringList titles;
        for (const TvTest::ModalBoxRecord &record : boxes->records())
            titles << record.title + QStringLiteral(" (") + record.className + QStringLiteral(": ") + record.answer +
                          QLatin1Char(')');
        return titles;
    }

    QStringList storedStartup() const
    {
        TvTest::SqliteFile check(configuration() + QStringLiteral("/db.sqlite"));
        return check.rows(QStringLiteral("SELECT key, value FROM preferences WHERE key LIKE 'settings.startup.items%' "
                                         "ORDER BY key"));
    }
};

TEST_P(AddCameraReplayProgram, TheLastViewAndTheExportedConfigurationReplayTheCameraByThemselves)
{
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    for (const char *tool : {"xdotool", "import", "xwininfo"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    ASSERT_TRUE(startRtsp());
    ASSERT_TRUE(startCamera());
    const QString exported = QString::fromStdString(temp.path()) + QStringLiteral("/exported/configuration.xml");
    QDir().mkpath(QFileInfo(exported).path());

    // Run A: the last view kept, the camera added and played, the configuration exported.
    QString generalFailure;
    const RunA a = runA([&](QConfigDialog *dialog) { keepLastView(dialog, &generalFailure); },
                        [&](QWindowMain *window) {
                            inDialog(window, [&](QConfigDialog *dialog) {
                                boxes->answerNextWithFile(exported);
                                dialog->generalPage()->exportConfigurationButton()->click();
                            });
                        });
    ASSERT_TRUE(a.dialogShown);
    EXPECT_TRUE(generalFailure.isEmpty()) << generalFailure.toStdString();
    EXPECT_TRUE(a.errorBoxes.isEmpty()) << a.errorBoxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(a.played) << "pictures: " << a.pictures;
    ASSERT_TRUE(authenticatedDescribe("/axis-media/media.amp"));
    const QStringList startup = storedStartup();
    ASSERT_EQ(startup.size(), 2) << startup.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(startup.at(1), QStringLiteral("settings.startup.items.mode|1"));
    EXPECT_NE(startup.at(0), QStringLiteral("settings.startup.items|")) << "no start-up items recorded";
    EXPECT_TRUE(boxTitles().filter(QRegularExpression(QStringLiteral("^File saved "))).size() == 1)
        << boxTitles().join(QLatin1Char('|')).toStdString();
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains(DeviceName));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // Run B: the real program replays the camera by itself.
    const QSize size(ApplicationConstants::DefaultWindowWidth, ApplicationConstants::DefaultWindowHeight);
    const QRect cell = replayedCell(size);
    ASSERT_FALSE(cell.isEmpty()) << "the in-process run did not replay the camera";
    expectReplayed(realReplay(x, cell, QStringLiteral("b")));

    // Run C: a fresh HOME; the file imported (Yes to both questions) and the
    // camera's information loaded, the only thing the file does not carry.
    useFreshHome(QStringLiteral("home-c"));
    const int parametersBefore = parameterRequests();
    bool updateShown = false;
    bool updateDone = false;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        inDialog(view.window, [&](QConfigDialog *dialog) {
            boxes->answerNextWithFile(exported);
            boxes->answerNextWith(QMessageBox::Yes);
            boxes->answerNextWith(QMessageBox::Yes);
            dialog->generalPage()->importConfigurationButton()->click();
            QListWidget *pages = dialog->findChild<QListWidget *>();
            QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualItemRect(pages->item(1)).center());
            QTest::qWait(200);
            QConfigDevices *page = dialog->devicesPage();
            const QModelIndex entrance =
                AppTest::findEntry(page->devicesView(), QString::fromLatin1(DeviceName), Qt::MatchStartsWith);
            if (!entrance.isValid())
                return;
            page->devicesView()->setCurrentIndex(entrance);
            if (!eventually([&] { return page->updateDeviceInfosButton()->isVisible(); }, PlayWithinMs))
                return;
            boxes->answerNextWith([&](QWidget *widget) {
                auto *update = qobject_cast<QUpdateDeviceDialog *>(widget);
                const QList<QCheckBox *> options = update ? update->findChildren<QCheckBox *>() : QList<QCheckBox *>();
                if (options.size() != 2)
                    return;
                updateShown = true;
                options.at(0)->setChecked(true);
                options.at(1)->setChecked(false);
                update->updateButton()->click();
                update->accept();
                updateDone = true;
            });
            // The update dialog is application-modal, not run by exec: the box
            // fixture hands it over from its timer.
            page->updateDeviceInfosButton()->click();
            eventually([&] { return updateDone; }, 20000);
        });
    }));
    EXPECT_TRUE(updateShown) << boxTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(parameterRequests(), parametersBefore) << "the camera's information was not asked for";
    {
        TvTest::SqliteFile check(configuration() + QStringLiteral("/db.sqlite"));
        EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM device")), QStringList{QString::fromLatin1(DeviceName)});
        EXPECT_GT(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties")).toInt(), 0);
    }
    EXPECT_EQ(storedStartup(), startup);
    const QRect cellC = replayedCell(size);
    ASSERT_FALSE(cellC.isEmpty()) << "the in-process run on the fresh HOME did not replay the camera";
    expectReplayed(realReplay(x, cellC, QStringLiteral("c")));
}

INSTANTIATE_TEST_SUITE_P(Rows, AddCameraReplayProgram, ::testing::Values(Row{"axis", true}),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Rows, AddCameraProgram, ::testing::Values(Row{"axis", true}, Row{"generic", false}),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

} // namespace
