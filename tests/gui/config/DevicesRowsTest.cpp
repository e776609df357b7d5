// The devices page filled from rows of the devices tree: programs, generic
// streams, a recording server's streams, the device-properties dialog and the
// stream types a device offers.
#include "ConfigControllersFixture.h"
#include "support/acquisition/LivePeers.h"

#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "support/gui/ModalBoxFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace ConfigTest;

namespace
{

// A generic stream's address is checked against the access modules of the program's table.
class DevicesRowsTest : public ConfigControllersTest
{
protected:
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }
};

TEST_F(DevicesRowsTest, ProgramRowShowsTheStreamPageWithoutTabs)
{
    auto server = makeDevice(7, 1, kServerProduct, QStringLiteral("Site"));
    auto program = NamedProgramDevice::create(server);
    program->setDeviceProgram(
        QSharedPointer<TkDevice::DeviceProgram>::create(TkCore::String("p1"), TkCore::String("Lights on")));
    server->addProgram(program);
    append(server);
    open();
    select(QStringLiteral("Lights on"));
    EXPECT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
    EXPECT_TRUE(page()->streamTabs()->isHidden());
    EXPECT_EQ(page()->streamName(), QStringLiteral("Lights on"));
    EXPECT_TRUE(page()->findChild<QLineEdit *>(QStringLiteral("streamNameEdit"))->isEnabled());
    EXPECT_FALSE(page()->findChild<QLineEdit *>(QStringLiteral("programNameEdit"))->isEnabled())
        << "the program form's own name field, not shown";
    EXPECT_FALSE(page()->saveButton()->isEnabled());
}

TEST_F(DevicesRowsTest, GenericStreamRowShowsItsUrlWithoutThePassword)
{
    open();
    auto feed = makeDevice(20, 3, kGenericStream, QStringLiteral("Feed"));
    page()->showForm(QConfigDevices::PageDevice, true, false, QConfigDevices::FormGenericStream, true);
    page()->setDeviceName(QStringLiteral("Feed"));
    page()->setDeviceCategory(3);
    page()->setDeviceProduct(uint(kGenericStream));
    page()->setDeviceUrl(QStringLiteral("http://bob:s3cret@127.0.0.1:8554/live/cam?q=1"));
    QError error;
    ASSERT_TRUE(devices().validateDeviceForm(feed, &error)) << error.message().toStdString();
    auto stream = addStream(feed, 21, QStringLiteral("Feed view"));
    ASSERT_TRUE(devices().validateStreamForm(stream, &error)) << error.message().toStdString();
    EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->requestUri()), QStringLiteral("/live/cam?q=1"));
    EXPECT_EQ(stream->getDeviceContext()->accessPort(), 8554);
    append(feed);
    auto empty = makeDevice(22, 3, kGenericStream, QStringLiteral("Empty feed"));
    append(empty);
    controller.reset();
    dialog.reset();
    open();

    select(QStringLiteral("Feed"));
    const QString shown = page()->deviceUrl();
    EXPECT_FALSE(shown.contains(QStringLiteral("s3cret"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("********"))) << shown.toStdString();
    EXPECT_TRUE(page()->deviceAddress().isEmpty());

    // Saving the form as shown keeps the stored password.
    QSharedPointer<NamedDevice> copy = keep(feed->clone());
    ASSERT_TRUE(devices().validateDeviceForm(copy, &error)) << error.message().toStdString();
    EXPECT_EQ(qStringFromTkString(copy->getDevice()->accessPassword()), QStringLiteral("s3cret"));

    select(QStringLiteral("Empty feed"));
    EXPECT_TRUE(page()->deviceUrl().isEmpty());
}

TEST_F(DevicesRowsTest, RecordingServerStreamOffersItsReferenceImage)
{
    auto server = makeDevice(7, 1, kServerProduct, QStringLiteral("Site"));
    addStream(server, 71, QStringLiteral("Site cam"));
    append(server);
    open();
    select(QStringLiteral("Site cam"));
    EXPECT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
    EXPECT_TRUE(page()->updateReferenceImageButton()->isEnabled());
    EXPECT_TRUE(page()->overviewErrorLabel()->isHidden());
    EXPECT_FALSE(page()->deleteOverviewButton()->isEnabled()) << "no stored overview file";

    select(QStringLiteral("Site"));
    EXPECT_TRUE(page()->deviceIconCombo()->isEnabled()) << "a server's icon can be chosen";
}

TEST_F(DevicesRowsTest, DeviceWithoutDriverShowsEmptyConnectionFields)
{
    auto bare = makeDevice(9, 2, kActiCamera, QStringLiteral("Bare"));
    bare->setDevice({});
    append(bare);
    open();
    page()->setDeviceAddress(QStringLiteral("left over"));
    select(QStringLiteral("Bare"));
    EXPECT_TRUE(page()->deviceAddress().isEmpty());
    EXPECT_EQ(page()->deviceProtocol(), QStringLiteral("http"));
    EXPECT_EQ(page()->devicePort(), 0);
    EXPECT_TRUE(page()->deviceUser().isEmpty());
}

TEST_F(DevicesRowsTest, ReselectingTheCurrentRowChangesNothing)
{
    append(makeDevice(12, 2, kActiCamera, QStringLiteral("Gate")));
    open();
    select(QStringLiteral("Gate"));
    page()->setDeviceName(QStringLiteral("Edited"));
    select(QStringLiteral("Gate"));
    EXPECT_EQ(page()->deviceName(), QStringLiteral("Edited"));
}

TEST_F(DevicesRowsTest, DevicePropertiesListEveryPropertyInKeyOrder)
{
    auto camera =
        makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), "device.b.key=2\ndevice.a.key=1\ndevice.c.key=x=y\n");
    addStream(camera, 31, QStringLiteral("Hall view"));
    auto bare = makeDevice(4, 2, kActiCamera, QStringLiteral("Naked"));
    bare->setDevice({});
    append(camera);
    append(bare);
    open();
    TvTest::ModalBoxFixture boxes;
    QSize size;
    QString text;
    auto capture = [&size, &text](QWidget *box) {
        size = box->size();
        text.clear();
        for (QPlainTextEdit *edit : box->findChildren<QPlainTextEdit *>())
            text += edit->toPlainText();
        for (QTextEdit *edit : box->findChildren<QTextEdit *>())
            text += edit->toPlainText();
        static_cast<QDialog *>(box)->reject();
    };
    boxes.answerNextWith(capture);
    select(QStringLiteral("Hall ("));
    devices().showDeviceProperties();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(size, QSize(800, 600));
    EXPECT_EQ(text.trimmed(), QStringLiteral("device.a.key=1\ndevice.b.key=2\ndevice.c.key=x=y"));

    select(QStringLiteral("Hall view"));
    devices().showDeviceProperties();
    EXPECT_EQ(boxes.count(), 1) << "nothing for a stream row";

    boxes.answerNextWith(capture);
    select(QStringLiteral("Naked"));
    devices().showDeviceProperties();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(text.trimmed().isEmpty());
}

TEST_F(DevicesRowsTest, AvailableStreamTypesOnlySetFlagsAndShowChoices)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    open();
    page()->setVideoStreamHidden(true);
    page()->setAudioStreamHidden(true);
    page()->setIoPortStreamHidden(true);
    bool video = false, audio = false, io = false;
    devices().showAvailableStreamTypes(camera, &video, &audio, &io);
    EXPECT_TRUE(video && audio && io);
    EXPECT_FALSE(page()->isVideoStreamHidden() || page()->isAudioStreamHidden() || page()->isIoPortStreamHidden());

    auto bare = makeDevice(4, 2, kActiCamera, QStringLiteral("Bare"));
    bare->setDevice({});
    page()->setAudioStreamHidden(true);
    video = audio = io = false;
    devices().showAvailableStreamTypes(bare, &video, &audio, &io);
    EXPECT_FALSE(video || audio || io);
    EXPECT_TRUE(page()->isAudioStreamHidden());
}

} // namespace
