/*
 * Three Google Test fixtures, each built on the one before, drive the real devices page by
 * clicking and filling its widgets instead of calling the controllers directly. The first sets up
 * the directories, database and HTTP connector and walks the add-device wizard. The second adds a
 * per-test recording server whose answers the wizard and a later reload read. The third adds a
 * generated JPEG and the hook that stores overviews. Each SetUp runs its base first and each
 * TearDown undoes its own part, because the connector, the hook and the update pauses are
 * process-wide state.
 */
#pragma once
// The fixtures of the tests that store devices through the devices page: a
// local database of the test's own, the fake Axis camera, the fake recording
// server loaded with answers a test may change, and the update-device dialog
// with its overview pictures.
#include "ConfigControllersFixture.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QUpdateDeviceDialog.h"
#include "gui/models/GUIModelController.h"
#include "model/MosaicMedia.h"
#include "services/workers/ServiceHooks.h"
#include "support/QError.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/devices/DevicePeer.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/system/HttpConnector.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTcpServer>

#include <functional>
#include <utility>

namespace ConfigTest
{

// The camera peer is shared by the tests of a suite, while the temporary directory and the
// database belong to a single test. Helpers containing ASSERT macros return void, and such a
// failure leaves only the helper, so callers that must stop wrap them in ASSERT_NO_FATAL_FAILURE.
class DevicesCreateTest : public ConfigControllersTest
{
protected:
    // The result of start is kept in peerStarted and asserted in SetUp, so a peer that did not
    // start fails each test of the suite. The user and password given here must match those typed
    // in wizardThroughCameraForm, because the parameter route asks for digest authentication.
    static void SetUpTestSuite()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = "root";
        options.password = TvTest::Secrets::AxisPeerPassword;
        peer = new DeviceTest::DevicePeer();
        peerStarted = peer->start(options);
    }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        ASSERT_TRUE(peerStarted);
        // The peer outlives a single test, so it is reset here and the parameter route is
        // registered again afterwards; the reverse order would expose the new route to the reset.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->route("{\"path\":\"/axis-cgi/admin/param.cgi\",\"auth\":\"digest\",\"params_file\":" +
                                DeviceTest::DevicePeer::quoted(DeviceTest::DevicePeer::fixture("axis_parameters.txt")) +
                                "}"));
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Read before the install call below, so that TearDown can put back the connector that was
        // the default until then.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        // The folder is created before the application directories and the database are pointed at
        // it.
        QDir().mkpath(folder());
        initApplicationDirectories(QDir(folder()));
        database.setDataDirectory(QDir(folder()));
        // The assignment inside the assertion is intended: databaseOpen holds the result even when
        // the assertion leaves SetUp, and TearDown disposes of the database only if it was opened.
        ASSERT_TRUE(databaseOpen = database.init());
        open();
    }
    // Google Test runs this even after a fatal failure in SetUp, hence the databaseOpen check. The
    // base fixture is torn down first, before the database is disposed of and the former connector
    // returns.
    void TearDown() override
    {
        ConfigControllersTest::TearDown();
        releaseProgramDevices();
        if (databaseOpen)
            database.dispose();
        DatabaseInstance::destroyLocalManager();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }

    QString folder() const { return QString::fromStdString(temp.path()) + QStringLiteral("/config"); }
    QString databasePath() const { return folder() + QStringLiteral("/db.sqlite"); }

    // A value-returning function cannot use ASSERT macros, so a missing widget is recorded with
    // EXPECT and null is returned. The callers here use the pointer at once, so the name must
    // match the widget's object name and T its class.
    template <class T> T *child(const char *name) const
    {
        T *found = page()->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The wizard through the device form of a camera of that brand (its text
    // in the "Type:" list) on the fake camera, its information downloaded.
    void wizardThroughCameraForm(const QString &name, const QString &brand)
    {
        // QAbstractButton::click does nothing on a disabled button, so the add button is enabled
        // first.
        page()->addButton()->setEnabled(true);
        page()->addButton()->click();
        child<QRadioButton>("cameraRadio")->click();
        page()->nextButton()->click();
        QComboBox *type = page()->deviceTypeCombo();
        type->setCurrentIndex(type->findText(brand));
        // findText gives -1 for a brand that is not in the list, which leaves the combo without a
        // selection and its text empty; this comparison then stops the helper before the form is
        // filled for the wrong type.
        ASSERT_EQ(type->currentText(), brand);
        page()->deviceProductCombo()->setCurrentIndex(0);
        page()->setDeviceName(name);
        page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
        page()->setDevicePort(peer->port());
        page()->setDeviceUser(QStringLiteral("root"));
        page()->setDevicePassword(QString::fromUtf8(TvTest::Secrets::AxisPeerPassword));
        child<QCheckBox>("downloadDeviceInfosCheck")->setChecked(true);
        page()->nextButton()->click();
    }

    // The wizard up to the stream form of an Axis camera on the fake camera
    // ("Video" or "Audio" on the stream-type page).
    void wizardToStreamForm(const QString &name, bool audio)
    {
        ASSERT_NO_FATAL_FAILURE(wizardThroughCameraForm(name, QStringLiteral("Axis")));
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
        if (audio)
            page()->setAudioStreamChecked(true);
        page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        child<QLineEdit>("streamPortEdit")->setText(QStringLiteral("8554"));
    }

    // The wizard up to the stream form of a generic stream at that address;
    // onDeviceForm runs on the filled device form.
    void wizardToGenericStreamForm(const QString &name, const QString &url,
                                   const std::function<void()> &onDeviceForm = {})
    {
        page()->addButton()->setEnabled(true);
        page()->addButton()->click();
        child<QRadioButton>("genericStreamRadio")->click();
        page()->nextButton()->click();
        page()->setDeviceName(name);
        page()->setDeviceUrl(url);
        // A default-constructed std::function tests false, so callers without a callback skip this
        // step. It runs before Next, while the device form can still be changed.
        if (onDeviceForm)
            onDeviceForm();
        page()->nextButton()->click();
        // The stream-type page may or may not come between the device form and the stream form. It
        // is passed with its current choice when it does, and the assertion below covers both
        // paths.
        if (page()->currentPage() == QConfigDevices::PageStreamType)
            page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    }

    // The generic cameras "Lobby" (rtsp://127.0.0.1:8754/axis-media/media.amp)
    // and "Feed" (rtsp://127.0.0.1:8554/h264), each created with its stream
    // "Lobby main" and "Feed main".
    void createLobbyAndFeed(const TvTest::ModalBoxFixture &boxes)
    {
        for (const auto &[name, url] : {std::pair{"Lobby", "rtsp://127.0.0.1:8754/axis-media/media.amp"},
                                        std::pair{"Feed", "rtsp://127.0.0.1:8554/h264"}}) {
            ASSERT_NO_FATAL_FAILURE(wizardToGenericStreamForm(QLatin1String(name), QLatin1String(url)));
            page()->setStreamName(QLatin1String(name) + QStringLiteral(" main"));
            page()->createButton()->click();
            // The boxes are checked after each device, so a failure is tied to the device just
            // created. Google Test evaluates the streamed message only when the assertion fails,
            // so first() is never called on an empty list.
            ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
        }
    }

    // Keeps the message boxes in the order of the records and drops records of other kinds, so a
    // dialog the fixture handled does not count as a message.
    QList<TvTest::ModalBoxRecord> messageBoxes(const TvTest::ModalBoxFixture &boxes) const
    {
        QList<TvTest::ModalBoxRecord> out;
        for (const TvTest::ModalBoxRecord &record : boxes.records())
            if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
                out << record;
        return out;
    }

    // With no current row the index is invalid, its data is an empty QVariant, and the result is
    // an empty string.
    QString currentTreeText() const { return page()->devicesView()->currentIndex().data().toString(); }

    inline static DeviceTest::DevicePeer *peer = nullptr;
    inline static bool peerStarted = false;
    TkCore::IHttpConnector *previousConnector = nullptr;
    // Declaration order matters here. homeGuard's initializer reads temp.path(), so temp must come
    // before it; destruction runs in reverse, so the database object, the globals guard and the
    // home guard go before the directory.
    TvTest::TempDir temp;
    TvTest::HomeGuard homeGuard{QString::fromStdString(temp.path())};
    TvTest::AppGlobalsGuard globals;
    DatabaseApplication database;
    bool databaseOpen = false;
};

inline const char kServerFeatures[] =
    "<features><server_api_version>3</server_api_version><device>2</device></features>";

// The ptz entries refer to channels by index, not by id: ptz.channels[0] is the channel with id
// 11. The spaces around "Gate" are part of the value, and the third program has no action line,
// unlike the first two. The counts must be kept in step with the entries.
inline const char kServerFirst[] = R"(device.channels.available=true
device.channels.count=3
device.channels[0].id=11
device.channels[0].name= Gate 
device.channels[0].type=video
device.channels[1].id=12
device.channels[1].name=Hall
device.channels[1].type=video
device.channels[2].id=13
device.channels[2].name=Mic
device.channels[2].type=audio
device.ptz.available=true
device.ptz.channels[0].available=true
device.ptz.channels[1].available=false
device.ptz.channels[2].available=false
device.programs.count=3
device.programs[0].id=p1
device.programs[0].name=Alarm
device.programs[0].action.trigger=true
device.programs[1].id=p2
device.programs[1].name=Night
device.programs[1].action.activationstatechange=true
device.programs[2].id=p3
device.programs[2].name=Log
)";

// Unlike the camera peer, the recording server is a plain member, so each test starts its own and
// may change its answers freely.
class DevicesImportTest : public DevicesCreateTest
{
protected:
    void SetUp() override
    {
        DevicesCreateTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.start());
        serve(kServerFirst);
    }
    // Replaces the property answer and puts the features answer back after the reset, so a test
    // can call it again between creating the server and reload() to present a changed channel
    // list.
    void serve(const char *properties)
    {
        ASSERT_TRUE(server.reset());
        ASSERT_TRUE(server.answer("/service/features", 200, kServerFeatures));
        ASSERT_TRUE(server.answer("/service/properties", 200, properties, "text/plain"));
    }
    // The server through the wizard, its streams imported, with a mosaic when asked;
    // by default the fixture's server under the name "Recorder".
    void createServer(bool import, bool mosaic, const QString &name = QStringLiteral("Recorder"),
                      const DeviceTest::DevicePeer *peerServer = nullptr)
    {
        const DeviceTest::DevicePeer &target = peerServer ? *peerServer : server;
        page()->addButton()->setEnabled(true);
        page()->addButton()->click();
        child<QRadioButton>("serverRadio")->click();
        page()->nextButton()->click();
        page()->setDeviceName(name);
        page()->setDeviceAddress(QStringLiteral("127.0.0.1"));
        page()->setDeviceProtocol(QStringLiteral("http"));
        page()->setDevicePort(target.port());
        page()->setLoopbackAddress(QString());
        child<QCheckBox>("downloadDeviceInfosCheck")->setChecked(false);
        page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        auto *importCheck = child<QCheckBox>("importServerStreamsCheck");
        auto *mosaicCheck = child<QCheckBox>("createImportMosaicCheck");
        // The mosaic choice is enabled by the import choice.
        importCheck->click();
        // The two clicks leave the box as it was but make its signals fire, so the page updates
        // the mosaic choice. The box is expected to start checked: checked, unchecked, checked
        // again, which the next line confirms.
        importCheck->click();
        ASSERT_TRUE(importCheck->isChecked());
        // Clicked while the import box is still checked, since a click on a disabled check box has
        // no effect.
        if (mosaic)
            mosaicCheck->click();
        // Import is switched off last. With import false and mosaic true, the mosaic box is
        // clicked first and the import box is then cleared before Create.
        if (!import)
            importCheck->click();
        page()->createButton()->click();
    }
    // Sorting by id gives a fixed row order, so a test can compare the whole list.
    QStringList streamRows(TvTest::SqliteFile &check)
    {
        return check.rows(QStringLiteral(
            "SELECT id, name, type, stream_channelid, imported, capacity_ptz FROM device_stream ORDER BY id"));
    }
    // Reloads the first top-level media item that has a named device, so it suits tests with a
    // single server. It returns false without touching error when there is no such item; otherwise
    // the result is that of loadDeviceInformations.
    bool reload(QError *error)
    {
        QStandardItemModel *media = models.getMediaModel();
        QMediaStreamItem *item = nullptr;
        for (int row = 0; row < media->rowCount() && !item; ++row) {
            auto *candidate = dynamic_cast<QMediaStreamItem *>(media->item(row));
            if (candidate && candidate->getNamedDevice())
                item = candidate;
        }
        if (!item)
            return false;
        DatabaseInstance instance(QStringLiteral("test_import"));
        const QModelIndex modelIndex = item->index();
        // The load takes both views of the same item: the proxy index mapped from the source
        // model, and the source index itself.
        return devices().loadDeviceInformations(
            &instance, item, devices().devicesProxyModel()->mapFromSource(modelIndex), modelIndex, 1, true, error);
    }

    // Runs the update dialog on the selected row with those options through its
    // Update button (the dialog is application-modal: the box fixture hands it
    // over); before and after see the dialog around Update. False when no
    // update dialog was shown.
    bool runUpdateDialog(TvTest::ModalBoxFixture &boxes, bool informations, bool images, QList<int> *progress,
                         const std::function<void(QUpdateDeviceDialog *)> &before = {},
                         const std::function<void(QUpdateDeviceDialog *)> &after = {})
    {
        bool handled = false;
        // The handler is registered before the button is clicked, because the click opens a modal
        // dialog and the handler has to be waiting for it by then.
        boxes.answerNextWith([&](QWidget *widget) {
            auto *dialog = qobject_cast<QUpdateDeviceDialog *>(widget);
            const QList<QCheckBox *> options = dialog ? dialog->findChildren<QCheckBox *>() : QList<QCheckBox *>();
            // The dialog is recognised by its class and its two check boxes. Anything else leaves
            // handled false, which becomes the return value. Below, the first box found is taken
            // for the informations and the second for the images.
            if (options.size() != 2)
                return;
            handled = true;
            if (progress) {
                QProgressBar *bar = dialog->findChild<QProgressBar *>();
                // valueChanged fires only when the value differs from the last one, so the list
                // holds the changes, not each setValue call. The bar is the context object, so the
                // connection ends with it; the list must live as long as the bar.
                QObject::connect(bar, &QProgressBar::valueChanged, bar, [progress](int value) { *progress << value; });
            }
            options.at(0)->setChecked(informations);
            options.at(1)->setChecked(images);
            if (before)
                before(dialog);
            dialog->updateButton()->click();
            if (after)
                after(dialog);
            dialog->accept();
        });
        page()->updateDeviceInfosButton()->click();
        boxes.waitForBoxes(2, 20000);
        return handled;
    }

    DeviceTest::DevicePeer server;
};

// Only the three video channels have an overview; the audio channel at index 3 has none. The
// picture paths carry the channel id, not the index, so index 0 is served at stream_11.jpg.
// serveOverviews must answer the same three paths.
inline const char kOverviewServer[] = R"(device.channels.available=true
device.channels.count=4
device.channels[0].id=11
device.channels[0].name=Gate
device.channels[0].type=video
device.channels[1].id=12
device.channels[1].name=Hall
device.channels[1].type=video
device.channels[2].id=13
device.channels[2].name=Yard
device.channels[2].type=video
device.channels[3].id=14
device.channels[3].name=Mic
device.channels[3].type=audio
device.overview.available=true
device.overview.channels[0].available=true
device.overview.channels[0].url=/overview/stream_11.jpg
device.overview.channels[1].available=true
device.overview.channels[1].url=/overview/stream_12.jpg
device.overview.channels[2].available=true
device.overview.channels[2].url=/overview/stream_13.jpg
)";

// Adds what the update dialog needs to fetch and store pictures. The hook and the pauses are
// static settings that outlast a test, so TearDown replaces them.
class DevicesUpdateDialogTest : public DevicesImportTest
{
protected:
    void SetUp() override
    {
        DevicesImportTest::SetUp();
        if (HasFatalFailure())
            return;
        picture = QString::fromStdString(temp.file("overview.jpg"));
        // Makes a one-frame JPEG of 160x100 with ffmpeg, which must be on the search path.
        // waitForFinished returns false if the program cannot start or takes longer than 30
        // seconds; the exit code is checked separately because a failed run also finishes.
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x100", "-frames:v", "1", picture});
        ASSERT_TRUE(ffmpeg.waitForFinished(30000));
        ASSERT_EQ(ffmpeg.exitCode(), 0);
        QConfigDevicesController::setUpdatePauses(0, 0);
        // The overview store the start-up installs.
        ServiceHooks::setSaveOverviewPictureHook([](const QSharedPointer<NamedStreamDevice> &stream,
                                                    const QByteArray &picture, bool overwrite, QError *error,
                                                    QString *path) {
            // The hook receives an error pointer that may be null, while savePictureOverview takes
            // an object, so a local one stands in.
            QError local;
            const bool saved =
                ApplicationController::savePictureOverview(stream, picture, overwrite, error ? *error : local);
            // The path is filled in whether or not the picture was saved, so callers must go by
            // the return value.
            if (path)
                *path = ApplicationController::getPictureOverviewBasePath(stream);
            return saved;
        });
    }
    // The hook and the pauses are dealt with before the base fixture takes down the page and the
    // database.
    void TearDown() override
    {
        ServiceHooks::setSaveOverviewPictureHook({});
        QConfigDevicesController::setUpdatePauses(500, 200);
        DevicesImportTest::TearDown();
    }
    // The channel id passed as failing gets a 404 and the others the JPEG: with 12, streams 11 and
    // 13 deliver a picture and 12 does not. An id outside the list, such as 0, makes all three
    // succeed.
    void serveOverviews(int failing)
    {
        serve(kOverviewServer);
        for (int channel : {11, 12, 13}) {
            const std::string path = "/overview/stream_" + std::to_string(channel) + ".jpg";
            if (channel == failing)
                ASSERT_TRUE(server.answer(path, 404, "gone", "text/plain"));
            else
                ASSERT_TRUE(server.route("{\"path\":\"" + path +
                                         "\",\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                                         DeviceTest::DevicePeer::quoted(picture.toStdString()) + "}"));
        }
    }

    // Path of the generated JPEG inside the test's temporary directory; it is empty until SetUp
    // has run, and serveOverviews hands it to the server as the body file.
    QString picture;
};

} // namespace ConfigTest
