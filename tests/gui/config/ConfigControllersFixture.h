#pragma once
// One set-up for the tests of the configuration controllers: the real pages
// in the real dialog, the shared models built as start-up builds them, the
// device factory ready, and devices with driver objects of real products
// carrying property trees written here.

#include "devices/model/DeviceFixtures.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TempDir.h"
#include "support/gui/ModalBoxFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItem>
#include <QStringList>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ConfigTest
{

constexpr uint32_t kActiCamera = 0x7D00000;
constexpr uint32_t kAxisCamera = 0x06400000;
constexpr uint32_t kServerProduct = 0x201000;
constexpr uint32_t kGenericStream = 0xBB800001;

// A camera tree: video and audio channels and an IO port, profiles with and
// without name, encoding and resolution, frame rates of several units,
// resolutions with and without label, two streaming protocols, PTZ keys.
inline const char kCameraTree[] = R"(device.channels.available=true
device.channels.count=3
device.channels[0].id=1
device.channels[0].name=Front
device.channels[0].type=video
device.channels[1].id=mic
device.channels[1].type=audio
device.channels[2].id=in1
device.channels[2].name=Bell
device.channels[2].type=ioport
device.profiles.available=true
device.profiles.count=3
device.profiles[0].id=7
device.profiles[0].name=Main
device.profiles[0].videoencoder.encoding=H.264
device.profiles[1].id=8
device.profiles[1].videoencoder.encoding=JPEG
device.profiles[1].videoencoder.resolution=640x480
device.profiles[2].id=9
device.streaming.networkprotocols.count=2
device.streaming.networkprotocols[0].name=rtsp
device.streaming.networkprotocols[1].name=http
device.videoencoder.framerates.count=3
device.videoencoder.framerates[0].freq=25/s
device.videoencoder.framerates[1].freq=2/m
device.videoencoder.framerates[2].freq=500/ms
device.videoencoder.rotations.count=1
device.videoencoder.rotations[0].id=90
device.videoencoder.resolutions.count=2
device.videoencoder.resolutions[0].id=VGA
device.videoencoder.resolutions[0].name=640x480 (VGA)
device.videoencoder.resolutions[1].id=CIF
device.ptz.available=true
device.ptz.channels[0].pan.absolute=true
device.ptz.channels[0].zoom.continuous=true
device.ptz.channels[0].movepoint=true
device.ptz.channels[0].areazoom=true
)";

class ConfigControllersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Showing a stream looks for its overview: the folders are the test's own.
        initApplicationDirectories(QDir(QString::fromStdString(configurationFolder.path())));
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        const char *categories[] = {"All",         "Servers", "Mosaics", "Cycles",
                                    "Multi-views", "Maps",    "Devices", "Other sources"};
        for (const char *text : categories)
            models.getCategoryModel()->appendRow(new QStandardItem(QString::fromLatin1(text)));
    }
    void TearDown() override
    {
        controller.reset();
        dialog.reset();
        models.clear();
        for (const QSharedPointer<NamedDevice> &device : made) {
            device->clearStreams();
            device->clearPrograms();
        }
        made.clear();
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    }

    // Builds the dialog and its controller over the models as they stand.
    void open()
    {
        // A controller outlives no page it watches.
        controller.reset();
        dialog = std::make_unique<QConfigDialog>();
        controller = std::make_unique<QConfigDialogController>(dialog.get(), nullptr, &models);
    }

    QConfigDevices *page() const { return dialog->devicesPage(); }
    QConfigDevicesController &devices() { return controller->devicesController(); }

    // Devices and their streams hold one another: the test's devices let their
    // streams and programs go when it ends.
    QSharedPointer<NamedDevice> keep(const QSharedPointer<NamedDevice> &device)
    {
        made.append(device);
        return device;
    }

    QSharedPointer<NamedDevice> makeDevice(uint32_t id, int category, uint32_t product, const QString &name,
                                           const char *tree = nullptr)
    {
        auto device = keep(NamedDevice::create());
        device->setId(id);
        device->setName(name);
        device->setCategory(category);
        device->setProductId(product);
        device->setDevice(ModelController::createDevice(unsigned(category), int(product)));
        if (tree && device->getDevice())
            device->getDevice()->setProperties(TvTest::FixtureCamera(tree).properties());
        return device;
    }

    static QSharedPointer<NamedStreamDevice> addStream(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                                       const QString &name)
    {
        auto stream = NamedStreamDevice::create(device);
        stream->setId(id);
        stream->setName(name);
        device->addStream(stream);
        return stream;
    }

    void append(const QSharedPointer<NamedDevice> &device)
    {
        GUIModelController::appendNamedDevice(models.getMediaModel(), device);
    }

    // The devices-tree index of the first row whose text starts with that text
    // (a device row shows its brand after its name).
    QModelIndex treeRow(const QString &text) const
    {
        const QAbstractItemModel *model = page()->devicesView()->model();
        const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    void select(const QString &text)
    {
        const QModelIndex row = treeRow(text);
        ASSERT_TRUE(row.isValid()) << text.toStdString();
        page()->devicesView()->setCurrentIndex(row);
    }

    static QStringList texts(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    static QList<QVariant> data(const QComboBox *combo)
    {
        QList<QVariant> out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemData(i);
        return out;
    }

    // The text of the page's label of that object name.
    QString labelText(const char *name) const
    {
        auto *label = page()->findChild<QLabel *>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }

    // The text of the label that follows the caption label in its layout row.
    QString valueBeside(const QString &caption) const;

    // The message boxes among the modal boxes shown.
    static QList<TvTest::ModalBoxRecord> messageBoxes(const TvTest::ModalBoxFixture &boxes)
    {
        QList<TvTest::ModalBoxRecord> out;
        for (const TvTest::ModalBoxRecord &record : boxes.records())
            if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
                out << record;
        return out;
    }

    // The program-wide devices the pages added let their streams and programs go.
    static void releaseProgramDevices()
    {
        if (const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList()) {
            for (const QSharedPointer<NamedDevice> &device : *devices) {
                device->clearStreams();
                device->clearPrograms();
            }
            devices->clearAll();
        }
        if (ModelController *model = ModelController::instance())
            model->setDevices({});
    }

    TvTest::TempDir configurationFolder;
    AppPathsTesting::ScopedFolders savedFolders;
    QApplicationGUIModels models;
    QList<QSharedPointer<NamedDevice>> made;
    std::unique_ptr<QConfigDialog> dialog;
    std::unique_ptr<QConfigDialogController> controller;
};

} // namespace ConfigTest
