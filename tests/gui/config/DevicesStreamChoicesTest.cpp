// The devices page's choice lists and stream form in the cases the other
// files leave out: the video-encoder and speaker lists, the crop list's texts,
// the PTZ capability names, every stored choice of a stream row selected,
// and the profile, lens and mounting read back from the form.
#include "ConfigControllersFixture.h"

#include "app/texts/TsHelper.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MediaItemAtomic.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ConfigTest;

namespace
{

using DevicesStreamChoicesTest = ConfigControllersTest;

// Builds the expected lists from the product table itself, in table order, and compares them with
// what the page offers once a category is chosen. A row added to a table needs no change here,
// while a missing or reordered entry in the combo fails the test.
TEST_F(DevicesStreamChoicesTest, VideoEncoderAndSpeakerListsFollowTheirTables)
{
    open();
    struct Case {
        int category;
        // Hands back the address of the first row through its parameter and returns the number of
        // rows, so both tables go through the same loop.
        int (*table)(const TkDevice::ProductEntry **);
    };
    const Case cases[] = {{4, TkDevice::videoEncoderBrandTable}, {8, TkDevice::speakerBrandTable}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        const TkDevice::ProductEntry *rows = nullptr;
        const int count = c.table(&rows);
        // With no rows, the expected lists would be empty and an empty combo would pass the two
        // comparisons below.
        ASSERT_GT(count, 0);
        QStringList names;
        QList<QVariant> brands;
        for (int i = 0; i < count; ++i) {
            names << QString::fromUtf8(rows[i].name);
            // A type entry carries the brand derived from the row's product id, not the product id
            // itself. The uint cast fixes the number type that goes into the QVariant.
            brands << uint(TkDevice::productBrand(rows[i].productId));
        }
        // The category is looked up by its stored value, so the test does not depend on the row it
        // has in the combo. Changing the index is what refills the type combo read next, and the
        // product combo after it.
        page()->deviceCategoryCombo()->setCurrentIndex(page()->deviceCategoryCombo()->findData(c.category));
        EXPECT_EQ(texts(page()->deviceTypeCombo()), names);
        EXPECT_EQ(data(page()->deviceTypeCombo()), brands);
        EXPECT_GT(page()->deviceProductCombo()->count(), 0) << "the first brand's products";
    }
}

// Fills the form for a camera without a stream and compares the whole crop list, which fixes both
// the modes offered and their order.
TEST_F(DevicesStreamChoicesTest, CropListHoldsItsModesWithTheirDisplayTexts)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    open();
    devices().updateStreamParametersForm(camera, {});
    QStringList expected;
    // Modes 1, 5 and 6 are absent, so row and mode numbers differ from the second entry on: row 1
    // is mode 2, row 3 is mode 4, row 4 is mode 7.
    for (int mode : {0, 2, 3, 4, 7, 8, 9, 10, 11})
        expected << TsHelper::getImageModeName(mode);
    EXPECT_EQ(texts(page()->cropModeCombo()), expected);
    // The expected texts above come from TsHelper and would follow a wrong name there. This
    // literal check ties row 3, the fourth entry, to a text that names 180.
    EXPECT_TRUE(page()->cropModeCombo()->itemText(3).contains(QStringLiteral("180"))) << "mode 4";
}

// Calls the information update directly, without selecting the stream in the tree, and reads the
// labels. The properties are declared in the reverse of the expected order, which shows that the
// label has an order of its own.
TEST_F(DevicesStreamChoicesTest, PtzCapabilityNamesComeInTheirOrder)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"),
                             "device.ptz.available=true\n"
                             "device.ptz.channels[0].zoom.continuous=true\n"
                             "device.ptz.channels[0].areazoom=true\n"
                             "device.ptz.channels[0].movepoint=true\n"
                             "device.ptz.channels[0].pan.relative=true\n");
    auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
    open();
    stream->setCapacityPtz(NamedStreamDevice::CapacityPtzAsk);
    devices().updateStreamInformation(stream);
    EXPECT_EQ(labelText("ptzCapacitiesLabel"), QStringLiteral("Relative, Point, Area zoom, Continuous"));
    EXPECT_EQ(labelText("panLabel"), QStringLiteral("Available"));
    EXPECT_EQ(labelText("latitudeLabel"), QStringLiteral("n/a")) << "a stream without position";
}

// Stores values in the stream and its device context, lets the selection of the row fill the form,
// then saves the form unchanged. Profile 42, transport 99 and lens -1 have no entry of their own
// and show which entry the form falls back to.
TEST_F(DevicesStreamChoicesTest, StreamRowSelectsEveryStoredChoice)
{
    auto camera = makeDevice(12, 2, kActiCamera, QStringLiteral("Gate"), kCameraTree);
    auto stream = addStream(camera, 34, QStringLiteral("Gate view"));
    stream->setType(NamedStreamDevice::TypeVideo);
    // The context is shared with the stream: the setters below change what the stream has stored,
    // and the same pointer later shows what the save wrote.
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    context->setChannelId(TkCore::String("1"));
    // The form shows the stored 2 as "180", and the save has to turn that choice back into 2.
    context->setRotation(2);
    context->setCodec(TkCore::String("42"));
    context->setVideoCrop(TkCore::String("crop_right"));
    context->setAccessProtocolName(TkCore::String("rtsp"));
    context->setAccessPort(10554);
    context->setAccessOptions(99);
    stream->setImageMode(-1);
    stream->setImageLocation(2);
    // The stream is complete before the page opens, because the selection below fills the form
    // from it.
    append(camera);
    open();
    select(QStringLiteral("Gate view"));
    // Stops here when another page is current, since the checks below read the widgets of the
    // stream page.
    ASSERT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
    EXPECT_TRUE(page()->isVideoStreamChecked());
    EXPECT_EQ(page()->channelCombo()->currentText(), QStringLiteral("Front"));
    EXPECT_EQ(page()->frameRateCombo()->currentText(), QStringLiteral("Maximum frame rate")) << "no stored rate";
    EXPECT_EQ(page()->rotationCombo()->currentText(), QStringLiteral("180"));
    EXPECT_EQ(page()->profileCombo()->currentIndex(), 0) << "no profile 42: the current entry stays";
    EXPECT_EQ(page()->cropModeCombo()->currentData().toString(), QStringLiteral("crop_right"));
    EXPECT_EQ(page()->streamProtocol(), QStringLiteral("rtsp"));
    EXPECT_EQ(page()->streamPort(), 10554);
    EXPECT_EQ(page()->streamTransportCombo()->currentIndex(), 0) << "an unknown transport shows the first entry";
    EXPECT_EQ(page()->imageModeCombo()->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(page()->mountLocationCombo()->currentData().toString(), QStringLiteral("top"));
    EXPECT_FALSE(page()->overviewErrorLabel()->isHidden());
    EXPECT_EQ(page()->overviewErrorLabel()->text(), QStringLiteral("*Unable to get an overview for this device"));

    // A save of the form as shown stores the lens the form shows.
    QError error;
    ASSERT_TRUE(devices().validateStreamForm(stream, &error)) << error.message().toStdString();
    // The stored lens was -1, shown as "Standard"; the save writes the number of the entry shown,
    // so -1 becomes 0. Location 2 has an entry of its own, "top", and stays 2.
    EXPECT_EQ(stream->getImageMode(), 0);
    EXPECT_EQ(stream->getImageLocation(), 2);
    EXPECT_EQ(qStringFromTkString(context->channelId()), QStringLiteral("1"));
    EXPECT_EQ(context->rotation(), 2);
    EXPECT_EQ(qStringFromTkString(context->videoCrop()), QStringLiteral("crop_right"));
}

// Fault: a stored profile the camera's list lacked counted as awaited even
// once the list had been read from the camera, so the form (and the cell)
// said it waited for "Update device informations", which changed nothing.
// It waits only while the list is not read; once read without it, the form
// says the camera does not offer it, and a Save keeps the stored name.
TEST_F(DevicesStreamChoicesTest, AStoredProfileIsAwaitedOnlyUntilTheListIsReadAndThenNotOffered)
{
    // The trees differ in two facts: whether device.properties.loaded is set, and whether a
    // profile with the id Mobile is listed. Not loaded gives the waiting texts, loaded with Mobile
    // gives no notice, and loaded with Quality alone gives the texts for a profile not offered.
    const struct {
        const char *what;
        const char *tree;
        QString shown;
        QString notice; // empty: hidden
        QString cell;   // the cell's notice; empty: none
    } cases[] = {
        {"the list not read yet", "device.channels.available=true\n",
         QStringLiteral("Mobile (not yet known to the device)"),
         QStringLiteral("The profile \"Mobile\" is not yet known to the device: until \"Update device informations\" "
                        "has run, the stream plays the device's default profile."),
         QStringLiteral("Default profile until the device is updated")},
        {"the list read and holding it",
         "device.properties.loaded=true\ndevice.profiles.count=2\ndevice.profiles[0].id=Quality\n"
         "device.profiles[1].id=Mobile\n",
         QStringLiteral("Mobile"), QString(), QString()},
        {"the list read without it",
         "device.properties.loaded=true\ndevice.profiles.count=1\ndevice.profiles[0].id=Quality\n",
         QStringLiteral("Mobile (not offered by the device)"),
         QStringLiteral("The device does not offer the profile \"Mobile\": the stream plays the device's default "
                        "profile."),
         QStringLiteral("Default profile: stored profile not offered")},
    };
    // Incremented before use, so the cameras get the ids 21, 22 and 23 and their streams 210, 220
    // and 230. The rounds share one test, so ids and names must not repeat, above all because the
    // row is selected by name.
    uint32_t id = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        auto camera = makeDevice(id, 2, kAxisCamera, QStringLiteral("Axis %1").arg(id), c.tree);
        auto stream = addStream(camera, id * 10, QStringLiteral("Axis view %1").arg(id));
        stream->setType(NamedStreamDevice::TypeVideo);
        const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
        context->setType(TkCore::String("video"));
        // The profile name is kept in the codec field, and this is the value matched with the
        // profile ids of the tree.
        context->setCodec(TkCore::String("Mobile"));
        append(camera);
        open();
        select(stream->getName());
        ASSERT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
        EXPECT_EQ(page()->profileCombo()->currentText(), c.shown);
        const auto *notice = page()->findChild<QLabel *>(QStringLiteral("streamErrorLabel"));
        ASSERT_TRUE(notice);
        // isHidden() tells whether the label itself is hidden, whereas isVisible() would also be
        // false when the page around it is not on the screen.
        EXPECT_EQ(notice->isHidden(), c.notice.isEmpty());
        if (!c.notice.isEmpty())
            EXPECT_EQ(notice->text(), c.notice);
        QError error;
        ASSERT_TRUE(devices().validateStreamForm(stream, &error)) << error.message().toStdString();
        // The form may show a longer text, such as "Mobile (not offered by the device)". The save
        // must write back the bare name, without that suffix.
        EXPECT_EQ(qStringFromTkString(context->codec()), QStringLiteral("Mobile")) << "kept by a Save";

        // A cell that plays the stream says the same.
        QStreamView view;
        view.resize(640, 360);
        view.setStreamTitles(int(stream->getId()), stream->getName(), QString());
        view.setMediaInfosVisible(true);
        // Declared after the view, so this pointer is released first, while the view the
        // controller was created for still exists.
        const QSharedPointer<QStreamViewController> cell = QStreamViewController::create(&view, nullptr);
        cell->bindAcquisition(MediaItemAtomic::create(stream), {}, QString());
        view.updateStatistics(1000);
        // Runs what the binding and the statistics update may have queued before the text is read.
        QCoreApplication::processEvents();
        const QString text = view.getMediaInfosView()->text();
        // Both notices begin with "Default profile", so the absence of these words rules out
        // either one. When a notice is due, it has to come first in the text, after one space.
        if (c.cell.isEmpty())
            EXPECT_FALSE(text.contains(QStringLiteral("Default profile"))) << text.toStdString();
        else
            EXPECT_TRUE(text.startsWith(QLatin1Char(' ') + c.cell)) << text.toStdString();
    }
}

TEST_F(DevicesStreamChoicesTest, CancelRestoresTheStoredValuesAndDisablesCancelAndSave)
{
    append(makeDevice(12, 2, kActiCamera, QStringLiteral("Gate")));
    open();
    select(QStringLiteral("Gate"));
    // Key clicks pass through the widget's own input handling and emit textEdited, which setText()
    // does not, so the page sees the edit as a user would make it.
    QTest::keyClicks(page()->findChild<QLineEdit *>(QStringLiteral("deviceNameEdit")), QStringLiteral(" edited"));
    // Both buttons must be enabled before the click: click() does nothing on a disabled button,
    // and the closing checks for disabled buttons would prove nothing if they had been disabled
    // from the start.
    ASSERT_TRUE(page()->cancelButton()->isEnabled()) << "an edit offers Cancel";
    ASSERT_TRUE(page()->saveButton()->isEnabled());
    page()->cancelButton()->click();
    EXPECT_EQ(page()->deviceName(), QStringLiteral("Gate"));
    EXPECT_FALSE(page()->cancelButton()->isEnabled());
    EXPECT_FALSE(page()->saveButton()->isEnabled());
}

// Uses two cameras of the same product that differ in their property tree: one has kCameraTree,
// the other none. The first save shows a profile chosen in the form reaching the codec of the
// stream.
TEST_F(DevicesStreamChoicesTest, ProfileIsReadOnlyWhenTheDriverReportsProfiles)
{
    auto withProfiles = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    auto without = makeDevice(4, 2, kActiCamera, QStringLiteral("Yard"));
    auto hall = addStream(withProfiles, 31, QStringLiteral("Hall view"));
    auto yard = addStream(without, 41, QStringLiteral("Yard view"));
    open();
    QError error;

    // The form is loaded before the profile is chosen, since loading it sets the current choices
    // from the stream.
    devices().updateStreamParametersForm(withProfiles, hall);
    page()->setProfile(QStringLiteral("8"));
    ASSERT_TRUE(devices().validateStreamForm(hall, &error)) << error.message().toStdString();
    EXPECT_EQ(qStringFromTkString(hall->getDeviceContext()->codec()), QStringLiteral("8"));

    yard->getDeviceContext()->setCodec(TkCore::String("8"));
    devices().updateStreamParametersForm(withProfiles, hall);
    page()->setProfile(QStringLiteral("8"));
    ASSERT_TRUE(devices().validateStreamForm(yard, &error)) << error.message().toStdString();
    EXPECT_EQ(qStringFromTkString(yard->getDeviceContext()->codec()), QStringLiteral("8"))
        << "a driver without profiles offers no choice: the stored profile stays";
}

TEST_F(DevicesStreamChoicesTest, LensAndMountingNamesAreReadWhateverTheirCase)
{
    auto camera = makeDevice(3, 2, kActiCamera, QStringLiteral("Hall"), kCameraTree);
    auto stream = addStream(camera, 31, QStringLiteral("Hall view"));
    open();
    devices().updateStreamParametersForm(camera, stream);
    // Both added entries show the same text, "Upper", so the numbers read back can come from
    // nothing but the entry's data: "FISHEYE" gives lens 1 and "Side" gives mounting 1.
    page()->imageModeCombo()->addItem(QStringLiteral("Upper"), QStringLiteral("FISHEYE"));
    // addItem() appends without changing an existing selection, so the new entry, in the last row,
    // has to be made current by hand.
    page()->imageModeCombo()->setCurrentIndex(page()->imageModeCombo()->count() - 1);
    page()->mountLocationCombo()->addItem(QStringLiteral("Upper"), QStringLiteral("Side"));
    page()->mountLocationCombo()->setCurrentIndex(page()->mountLocationCombo()->count() - 1);
    QError error;
    ASSERT_TRUE(devices().validateStreamForm(stream, &error)) << error.message().toStdString();
    EXPECT_EQ(stream->getImageMode(), 1);
    EXPECT_EQ(stream->getImageLocation(), 1);
}

} // namespace
