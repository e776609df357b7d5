// The devices page's save buttons by form type, and forms over drivers the
// system's products do not give: one without access settings, a product the
// factory cannot make.
#include "ConfigControllersFixture.h"

#include "devices/model/DeviceKinds.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "support/gui/ModalBoxFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ConfigTest;

namespace
{

// A camera that, unlike every product the factory makes, has no access settings.
class NoAccessCamera : public TkDevice::Camera
{
public:
    NoAccessCamera() = default;
    NoAccessCamera(const NoAccessCamera &other) = default;
    TkDevice::Device *clone() const override { return new NoAccessCamera(*this); }
    const char *brandName() const override { return "NoAccess"; }
    bool hasAccessSettings() const override { return false; }
};

TkDevice::Device *makeNoAccessCamera(uint32_t)
{
    return new NoAccessCamera();
}

TkDevice::Device *makeNothing(uint32_t)
{
    return nullptr;
}

// The registry answers for the brand of the test's camera product with this creator.
void replaceCameraClass(TkDevice::DeviceCreator creator)
{
    TkDevice::DeviceClassRegistry::registerClass(TkDevice::DeviceKind::Camera, TkDevice::productBrand(kActiCamera),
                                                 creator);
}

class DevicesDriversTest : public ConfigControllersTest
{
protected:
    QLineEdit *edit(const char *name) const
    {
        auto *found = page()->findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A new camera form with "ACTi" "Standard product" chosen, a name and the given address and port.
    void fillCameraForm(const QString &address, const QString &port)
    {
        page()->showForm(QConfigDevices::PageDevice, true, false, QConfigDevices::FormCamera, true);
        QComboBox *category = page()->deviceCategoryCombo();
        category->setCurrentIndex(0);
        category->setCurrentIndex(category->findData(2));
        ASSERT_EQ(page()->deviceProduct().toUInt(), kActiCamera);
        page()->setDeviceName(QStringLiteral("Porch"));
        page()->setDeviceAddress(address);
        edit("devicePortEdit")->setText(port);
    }
};

using FormSave = QConfigDevicesController::FormSave;

TEST_F(DevicesDriversTest, SaveOfEachFormType)
{
    struct Case {
        int formType;
        FormSave save;
        FormSave create;
    };
    const Case cases[] = {
        {QConfigDevices::FormNone, FormSave::Device, FormSave::NewDevice},
        {QConfigDevices::FormServer, FormSave::Device, FormSave::NewDevice},
        {QConfigDevices::FormCamera, FormSave::Device, FormSave::NewDevice},
        {QConfigDevices::FormVideoEncoder, FormSave::Device, FormSave::NewDevice},
        {QConfigDevices::FormStreamCapture, FormSave::Device, FormSave::NewDevice},
        {QConfigDevices::FormGenericStream, FormSave::Device, FormSave::NewDevice},
        {QConfigDevices::FormSpeaker, FormSave::Device, FormSave::NewDevice},
        {QConfigDevices::FormJoystick, FormSave::Joystick, FormSave::NewJoystick},
        {QConfigDevices::FormService, FormSave::Service, FormSave::NewService},
        {QConfigDevices::FormProgram, FormSave::Device, FormSave::NewDevice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formType);
        EXPECT_EQ(QConfigDevicesController::formSaveOf(c.formType, false), c.save);
        EXPECT_EQ(QConfigDevicesController::formSaveOf(c.formType, true), c.create);
    }
}

// The dispatchers behind "Save" and "Create", driven by the type chosen on
// the wizard's first page: the device saves show what stops them (no current
// row; a name too long), the joystick and service saves touch nothing of the
// device forms.
TEST_F(DevicesDriversTest, DispatchersReachTheSaveOfTheChosenType)
{
    struct Case {
        const char *radio;
        bool deviceSaves;
        // The joystick save stops at its first check: its name field is empty.
        QString otherSaveMessage;
    };
    const QString joystickName = QStringLiteral("The field name is mandatory");
    const Case cases[] = {
        {nullptr, true, {}},
        {"serverRadio", true, {}},
        {"cameraRadio", true, {}},
        {"videoEncoderRadio", true, {}},
        {"streamCaptureRadio", true, {}},
        {"genericStreamRadio", true, {}},
        {"speakerRadio", true, {}},
        {"joystickRadio", false, joystickName},
        {"importDevicesRadio", false, {}},
        {"updateImportedDevicesRadio", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radio ? c.radio : "no choice");
        controller.reset();
        dialog.reset();
        open();
        if (c.radio) {
            auto *radio = page()->findChild<QRadioButton *>(QString::fromLatin1(c.radio));
            ASSERT_NE(radio, nullptr);
            radio->setChecked(true);
        }
        page()->setDeviceName(QString(101, QLatin1Char('n')));
        page()->setAddEnabled(true);
        TvTest::ModalBoxFixture boxes;

        devices().saveFormDispatcher();
        if (c.deviceSaves) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.records().first().text, QStringLiteral("Problem to find the current item."));
        } else {
            EXPECT_EQ(boxes.texts(), c.otherSaveMessage.isEmpty() ? QStringList() : QStringList{c.otherSaveMessage});
        }

        boxes.clear();
        devices().saveNewFormDispatcher();
        if (c.deviceSaves) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.records().first().text, QStringLiteral("The field name is too long."));
            EXPECT_FALSE(page()->addButton()->isEnabled());
        } else {
            EXPECT_EQ(boxes.texts(), c.otherSaveMessage.isEmpty() ? QStringList() : QStringList{c.otherSaveMessage});
            EXPECT_TRUE(page()->addButton()->isEnabled());
        }
    }
}

TEST_F(DevicesDriversTest, DriverWithoutAccessSettingsPassesWithoutAddress)
{
    replaceCameraClass(makeNoAccessCamera);
    open();
    fillCameraForm(QString(), QStringLiteral("abc"));
    auto device = NamedDevice::create();
    QError error;
    ASSERT_TRUE(devices().validateDeviceForm(device, &error)) << error.message().toStdString();
    EXPECT_FALSE(error.hasError());
    ASSERT_NE(dynamic_cast<NoAccessCamera *>(device->getDevice().data()), nullptr);
    EXPECT_EQ(device->getName(), QStringLiteral("Porch"));
    EXPECT_EQ(device->getProductId(), kActiCamera);
    EXPECT_EQ(qStringFromTkString(device->getDevice()->accessHostname()),
              qStringFromTkString(NoAccessCamera().accessHostname()))
        << "no connection field is read";
    EXPECT_EQ(device->getDevice()->accessPort(), NoAccessCamera().accessPort());
}

TEST_F(DevicesDriversTest, DriverWithoutAccessSettingsShowsHttpAndEmptyFields)
{
    replaceCameraClass(makeNoAccessCamera);
    auto camera = makeDevice(12, 2, kActiCamera, QStringLiteral("Porch"));
    ASSERT_NE(dynamic_cast<NoAccessCamera *>(camera->getDevice().data()), nullptr);
    TkDevice::Device *driver = camera->getDevice().data();
    driver->setAccessHostname(TkCore::String("10.1.2.3"));
    driver->setAccessProtocol(2);
    driver->setAccessPort(8443);
    driver->setAccessHostnameLoopback(TkCore::String("127.0.0.1"));
    driver->setAccessPortLoopback(8080);
    driver->setAccessUsername(TkCore::String("admin"));
    driver->setAccessPassword(TkCore::String("secret"));
    append(camera);
    open();
    page()->setDeviceAddress(QStringLiteral("left over"));
    page()->setDeviceUser(QStringLiteral("left over"));
    page()->setDevicePassword(QStringLiteral("left over"));
    select(QStringLiteral("Porch"));
    EXPECT_EQ(page()->deviceName(), QStringLiteral("Porch"));
    EXPECT_TRUE(page()->deviceAddress().isEmpty());
    EXPECT_EQ(page()->deviceProtocol(), QStringLiteral("http"));
    EXPECT_TRUE(edit("devicePortEdit")->text().isEmpty());
    EXPECT_TRUE(page()->loopbackAddress().isEmpty());
    EXPECT_EQ(page()->loopbackProtocol(), QStringLiteral("http"));
    EXPECT_TRUE(edit("loopbackPortEdit")->text().isEmpty());
    EXPECT_TRUE(page()->deviceUser().isEmpty());
    EXPECT_TRUE(page()->devicePassword().isEmpty());
    EXPECT_TRUE(page()->deviceUrl().isEmpty());
}

TEST_F(DevicesDriversTest, ProductTheFactoryCannotMakeIsRefusedAndTheDeviceKeepsItsDriver)
{
    replaceCameraClass(makeNothing);
    open();
    fillCameraForm(QStringLiteral("h"), QStringLiteral("80"));
    auto device = NamedDevice::create();
    auto previous = QSharedPointer<TkDevice::Device>(new NoAccessCamera());
    device->setDevice(previous);
    QError error;
    EXPECT_FALSE(devices().validateDeviceForm(device, &error));
    EXPECT_EQ(error.message(), QStringLiteral("The device product type cannot be used."));
    EXPECT_EQ(device->getDevice(), previous);
}

// The driver is replaced before the connection fields are read: a failure
// there leaves the new driver and the fields read so far, as the rules go.
TEST_F(DevicesDriversTest, FailureAfterTheDriverRuleKeepsWhatWasWritten)
{
    open();
    fillCameraForm(QStringLiteral("cam.local"), QStringLiteral("0"));
    auto device = NamedDevice::create();
    auto previous = QSharedPointer<TkDevice::Device>(new NoAccessCamera());
    device->setDevice(previous);
    QError error;
    EXPECT_FALSE(devices().validateDeviceForm(device, &error));
    EXPECT_EQ(error.message(), QStringLiteral("The field http port must be a number between 1 and 65535."));
    ASSERT_TRUE(device->getDevice());
    EXPECT_NE(device->getDevice(), previous);
    EXPECT_EQ(device->getName(), QStringLiteral("Porch"));
    EXPECT_EQ(device->getCategory(), 2);
    EXPECT_EQ(qStringFromTkString(device->getDevice()->accessHostname()), QStringLiteral("cam.local"));
}

TEST_F(DevicesDriversTest, AddressOfBlanksBecomesAnEmptyHost)
{
    open();
    fillCameraForm(QStringLiteral("   "), QStringLiteral("80"));
    auto device = NamedDevice::create();
    QError error;
    ASSERT_TRUE(devices().validateDeviceForm(device, &error)) << error.message().toStdString();
    EXPECT_TRUE(qStringFromTkString(device->getDevice()->accessHostname()).isEmpty());
    EXPECT_EQ(device->getDevice()->accessPort(), 80);
}

} // namespace
