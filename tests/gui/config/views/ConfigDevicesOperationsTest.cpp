// The operations of the devices page, one table per family, then the
// operations that differ from their family.

#include "ConfigDevicesTestSupport.h"
#include "gui/widgets/QIconLineEdit.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <functional>

using namespace ConfigDevicesTest;

namespace
{

// Adds nothing to PageTest; the separate type only gives these tests their own suite name.
// GoogleTest builds a new fixture object for each test, so a member of the fixture that one test
// changes does not carry over to the next.
class ConfigDevicesOperations : public PageTest
{
};

// Ties each getter to the object name of the widget it returns. The rest of the tests find widgets
// by these same names, so renaming one in the page breaks both this table and the lookups below.
TEST_F(ConfigDevicesOperations, WidgetGettersReturnTheirMembers)
{
    // Every getter's result converts to QWidget *, which lets combos, buttons, views and labels
    // share one table. The second column is compared with objectName(), so it must repeat the name
    // exactly, including its case.
    const std::pair<QWidget *, const char *> getters[] = {
        {page->devicesView(), "devicesView"},
        {page->filterEdit(), "filterEdit"},
        {page->addButton(), "addButton"},
        {page->removeButton(), "removeButton"},
        {page->previousButton(), "previousButton"},
        {page->nextButton(), "nextButton"},
        {page->cancelButton(), "cancelButton"},
        {page->saveButton(), "saveButton"},
        {page->createButton(), "createButton"},
        {page->saveProgressBar(), "saveProgressBar"},
        {page->importedServicesView(), "importedServicesView"},
        {page->removeServiceButton(), "removeServiceButton"},
        {page->deviceCategoryCombo(), "deviceCategoryCombo"},
        {page->deviceIconCombo(), "deviceIconCombo"},
        {page->deviceTypeCombo(), "deviceTypeCombo"},
        {page->deviceProductCombo(), "deviceProductCombo"},
        {page->deviceProtocolCombo(), "deviceProtocolCombo"},
        {page->loopbackProtocolCombo(), "loopbackProtocolCombo"},
        {page->deviceUrlEdit(), "deviceUrlEdit"},
        {page->viewMosaicsButton(), "viewMosaicsButton"},
        {page->deviceConnectionTestButton(), "deviceConnectionTestButton"},
        {page->addStreamButton(), "addStreamButton"},
        {page->devicePropertiesButton(), "devicePropertiesButton"},
        {page->updateDeviceInfosButton(), "updateDeviceInfosButton"},
        {page->streamTabs(), "streamTabs"},
        {page->channelCombo(), "channelCombo"},
        {page->frameRateCombo(), "frameRateCombo"},
        {page->rotationCombo(), "rotationCombo"},
        {page->resolutionCombo(), "resolutionCombo"},
        {page->profileCombo(), "profileCombo"},
        {page->cropModeCombo(), "cropModeCombo"},
        {page->streamProtocolCombo(), "streamProtocolCombo"},
        {page->streamTransportCombo(), "streamTransportCombo"},
        {page->imageModeCombo(), "imageModeCombo"},
        {page->mountLocationCombo(), "mountLocationCombo"},
        {page->deleteOverviewButton(), "deleteOverviewButton"},
        {page->updateReferenceImageButton(), "updateReferenceImageButton"},
        {page->overviewErrorLabel(), "overviewErrorLabel"},
        {page->joystickListView(), "joystickListView"},
        {page->joystickHotKeysView(), "joystickHotKeysView"},
        {page->updateJoystickListButton(), "updateJoystickListButton"},
        {page->addHotKeyButton(), "addHotKeyButton"},
        {page->removeHotKeyButton(), "removeHotKeyButton"},
        {page->serviceConnectionTestButton(), "serviceConnectionTestButton"},
        {page->importedDevicesView(), "importedDevicesView"},
        {page->serverConnectionTestButton(), "serverConnectionTestButton"},
    };
    for (const auto &[widget, name] : getters) {
        // Fatal on purpose: the next line dereferences the pointer. A null getter therefore ends
        // the test, and the rows after it are not checked in that run.
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(name));
        // isAncestorOf() accepts any depth of nesting, so moving a widget into another box or tab
        // of the page keeps this true, while a widget left without a parent fails.
        EXPECT_TRUE(page->isAncestorOf(widget)) << name;
    }
}

// One row of the text field table. The accessors take the page as an argument, so rows that call
// different members still have the same type.
struct TextField {
    const char *widget;
    std::function<QString(QConfigDevices &)> get;
    std::function<void(QConfigDevices &, const QString &)> set;
};

// Splices the member names into two captureless lambdas. TEXT_FIELD("deviceNameEdit", deviceName,
// setDeviceName) yields one lambda calling p.deviceName() and one calling p.setDeviceName(t), so
// the names must be written as bare tokens, not strings.
#define TEXT_FIELD(widget, getter, setter)                                                                             \
    TextField                                                                                                          \
    {                                                                                                                  \
        widget, [](QConfigDevices &p) { return p.getter(); }, [](QConfigDevices &p, const QString &t) { p.setter(t); } \
    }

// Each field goes through four states: written by the setter, cleared, typed into, then set to a
// null string. Widget and getter are both checked after the write, so two accessors that alter the
// text in opposite ways cannot cancel out unnoticed.
TEST_F(ConfigDevicesOperations, TextFieldsReadAndWriteAsIs)
{
    const TextField fields[] = {
        TEXT_FIELD("deviceNameEdit", deviceName, setDeviceName),
        TEXT_FIELD("deviceAddressEdit", deviceAddress, setDeviceAddress),
        TEXT_FIELD("loopbackAddressEdit", loopbackAddress, setLoopbackAddress),
        TEXT_FIELD("deviceUserEdit", deviceUser, setDeviceUser),
        TEXT_FIELD("devicePasswordEdit", devicePassword, setDevicePassword),
        TEXT_FIELD("deviceUrlEdit", deviceUrl, setDeviceUrl),
        TEXT_FIELD("streamNameEdit", streamName, setStreamName),
        TEXT_FIELD("joystickNameEdit", joystickName, setJoystickName),
        TEXT_FIELD("serviceHostEdit", serviceHost, setServiceHost),
        TEXT_FIELD("serviceUserEdit", serviceUser, setServiceUser),
        TEXT_FIELD("servicePasswordEdit", servicePassword, setServicePassword),
        TEXT_FIELD("importedDeviceUserEdit", importedDeviceUser, setImportedDeviceUser),
        TEXT_FIELD("importedDevicePasswordEdit", importedDevicePassword, setImportedDevicePassword),
        TEXT_FIELD("serverNameEdit", serverName, setServerName),
        TEXT_FIELD("serverAddressEdit", serverAddress, setServerAddress),
        TEXT_FIELD("serverUserEdit", serverUser, setServerUser),
        TEXT_FIELD("serverPasswordEdit", serverPassword, setServerPassword),
    };
    // Two spaces at each end, a non-ASCII letter and URL punctuation: trimming, narrowing to ASCII
    // or percent-encoding would each change this string and fail the comparison.
    const QString odd = QStringLiteral("  rtsp://h\u00f4te:554/a?b=c&d  ");
    for (const TextField &f : fields) {
        SCOPED_TRACE(f.widget);
        auto *edit = child<QLineEdit>(f.widget);
        f.set(*page, odd);
        EXPECT_EQ(edit->text(), odd);
        EXPECT_EQ(f.get(*page), odd);
        // keyClicks() inserts at the cursor, so without the clear "typed" would be joined to the
        // previous text. Typing also shows that the getter reads the live widget and not a copy
        // kept by the setter.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        EXPECT_EQ(f.get(*page), QStringLiteral("typed"));
        // A null string is a valid argument and must empty the field. isEmpty() is true for both
        // null and "", so callers should not rely on which of the two comes back.
        f.set(*page, QString());
        EXPECT_TRUE(f.get(*page).isEmpty());
    }
    // Labels the controller writes only.
    const std::pair<const char *, std::function<void(const QString &)>> labels[] = {
        {"deviceIdLabel", [&](const QString &t) { page->setDeviceId(t); }},
        {"streamIdLabel", [&](const QString &t) { page->setStreamId(t); }},
        {"ptzLabel", [&](const QString &t) { page->setPtzText(t); }},
        {"panLabel", [&](const QString &t) { page->setPanText(t); }},
        {"tiltLabel", [&](const QString &t) { page->setTiltText(t); }},
        {"zoomLabel", [&](const QString &t) { page->setZoomText(t); }},
        {"ptzCapacitiesLabel", [&](const QString &t) { page->setPtzCapacitiesText(t); }},
        {"locationLabel", [&](const QString &t) { page->setLocationText(t); }},
        {"latitudeLabel", [&](const QString &t) { page->setLatitudeText(t); }},
        {"longitudeLabel", [&](const QString &t) { page->setLongitudeText(t); }},
    };
    // The label itself is read, right after its own setter has run, so a setter wired to a
    // different label leaves the named one without the text.
    for (const auto &[name, set] : labels) {
        set(QStringLiteral("48.85 N"));
        EXPECT_EQ(child<QLabel>(name)->text(), QStringLiteral("48.85 N")) << name;
    }
}

// One row of the combo table. Values travel as QVariant because the item data may be a number, a
// string or nothing at all.
struct DataCombo {
    const char *widget;
    std::function<QVariant(QConfigDevices &)> get;
    std::function<void(QConfigDevices &, const QVariant &)> set;
    std::function<void(QConfigDevices &, bool)> enable;
};

// Same scheme as TEXT_FIELD, with a fourth member name for the call that enables or disables the
// combo.
#define DATA_COMBO(widget, getter, setter, enabler)                                                                    \
    DataCombo                                                                                                          \
    {                                                                                                                  \
        widget, [](QConfigDevices &p) { return p.getter(); },                                                          \
            [](QConfigDevices &p, const QVariant &v) { p.setter(v); }, [](QConfigDevices &p, bool e) { p.enabler(e); } \
    }

// The family rule: a setter looks for an item whose data equals the value, and a value found
// nowhere must not leave the earlier choice in place. Otherwise the form would go on showing a
// setting that the device does not have.
TEST_F(ConfigDevicesOperations, DataCombosSelectByExactDataOrNothing)
{
    const DataCombo combos[] = {
        DATA_COMBO("deviceCategoryCombo", deviceCategory, setDeviceCategory, setDeviceCategoryEnabled),
        DATA_COMBO("deviceIconCombo", deviceIcon, setDeviceIcon, setDeviceIconEnabled),
        DATA_COMBO("deviceTypeCombo", deviceType, setDeviceType, setDeviceTypeEnabled),
        DATA_COMBO("deviceProductCombo", deviceProduct, setDeviceProduct, setDeviceProductEnabled),
        DATA_COMBO("frameRateCombo", frameRate, setFrameRate, setFrameRateEnabled),
        DATA_COMBO("rotationCombo", rotation, setRotation, setRotationEnabled),
        DATA_COMBO("resolutionCombo", resolution, setResolution, setResolutionEnabled),
        DATA_COMBO("cropModeCombo", cropMode, setCropMode, setCropModeEnabled),
        DATA_COMBO("mountLocationCombo", mountLocation, setMountLocation, setMountLocationEnabled),
        DATA_COMBO("imageModeCombo", imageMode, setImageMode, setImageModeEnabled),
    };
    for (const DataCombo &c : combos) {
        SCOPED_TRACE(c.widget);
        auto *combo = child<QComboBox>(c.widget);
        // The four items mix the kinds of data: none, int 10, string "Word", int 30. The third
        // item's text is "word" while its data is "Word", which makes a lookup by text
        // distinguishable from one by data.
        fillCombo(combo, {{"-- Select --", QVariant()}, {"ten", 10}, {"word", QStringLiteral("Word")}, {"30", 30}});
        c.set(*page, 30);
        EXPECT_EQ(combo->currentIndex(), 3);
        EXPECT_EQ(c.get(*page), QVariant(30));
        c.set(*page, QStringLiteral("Word"));
        EXPECT_EQ(combo->currentIndex(), 2);
        EXPECT_EQ(c.get(*page), QVariant(QStringLiteral("Word")));
        // isEnabled() also turns false when a parent is disabled, so the check for true two lines
        // down relies on the boxes and tabs around the combo being enabled as well.
        c.enable(*page, false);
        EXPECT_FALSE(combo->isEnabled());
        c.enable(*page, true);
        EXPECT_TRUE(combo->isEnabled());
        // No item carries these: no current item, an invalid value (the image mode falls back to the first).
        for (const QVariant &missing : {QVariant(QStringLiteral("word")), QVariant(11)}) {
            // "word" is the text of the third item but differs from its data "Word" by case, so
            // matching by text or ignoring case would wrongly select index 2. The number 11 is
            // close to nothing here: the int data are 10 and 30.
            c.set(*page, missing);
            // Compares contents through QLatin1String, since == on two char pointers would compare
            // addresses. The first item has no data, so both branches read an invalid value and
            // only the index tells "first item" from "no item".
            if (QLatin1String(c.widget) == QLatin1String("imageModeCombo")) {
                EXPECT_EQ(combo->currentIndex(), 0);
                EXPECT_FALSE(c.get(*page).isValid());
            } else {
                EXPECT_EQ(combo->currentIndex(), -1);
                EXPECT_FALSE(c.get(*page).isValid());
            }
        }
    }
}

// These two combos use the items the page itself provides; nothing is filled in here. The
// accessors carry plain strings, so "no current item" reads as an empty string instead of an
// invalid QVariant.
TEST_F(ConfigDevicesOperations, TextDataCombosSelectTheProtocolByItsData)
{
    const std::pair<const char *, std::pair<std::function<QString()>, std::function<void(const QString &)>>> combos[] =
        {
            {"deviceProtocolCombo",
             {[&] { return page->deviceProtocol(); }, [&](const QString &t) { page->setDeviceProtocol(t); }}},
            {"loopbackProtocolCombo",
             {[&] { return page->loopbackProtocol(); }, [&](const QString &t) { page->setLoopbackProtocol(t); }}},
        };
    for (const auto &[name, access] : combos) {
        SCOPED_TRACE(name);
        auto *combo = child<QComboBox>(name);
        access.second(QStringLiteral("https"));
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(access.first(), QStringLiteral("https"));
        access.second(QStringLiteral("http"));
        EXPECT_EQ(access.first(), QStringLiteral("http"));
        // Matching is case-sensitive: "HTTPS" does not find "https". The combo then drops its
        // current item, so the getter must not return the "http" selected just before.
        access.second(QStringLiteral("HTTPS"));
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_TRUE(access.first().isEmpty());
    }
}

// Setters and getters are checked against the button itself. QAbstractButton is the common base
// that lets radio buttons and the check box go through the same loop.
TEST_F(ConfigDevicesOperations, CheckStatesReadAndWrite)
{
    const std::pair<const char *, std::pair<std::function<bool()>, std::function<void(bool)>>> checks[] = {
        {"videoStreamRadio",
         {[&] { return page->isVideoStreamChecked(); }, [&](bool c) { page->setVideoStreamChecked(c); }}},
        {"audioStreamRadio",
         {[&] { return page->isAudioStreamChecked(); }, [&](bool c) { page->setAudioStreamChecked(c); }}},
        {"ioPortStreamRadio",
         {[&] { return page->isIoPortStreamChecked(); }, [&](bool c) { page->setIoPortStreamChecked(c); }}},
        {"replaceCredentialsCheck",
         {[&] { return page->isReplaceCredentialsChecked(); }, [&](bool c) { page->setReplaceCredentialsChecked(c); }}},
    };
    for (const auto &[name, access] : checks) {
        SCOPED_TRACE(name);
        auto *button = child<QAbstractButton>(name);
        access.second(true);
        EXPECT_TRUE(button->isChecked());
        EXPECT_TRUE(access.first());
        // A click stands for the user's action, which bypasses the setter. Comparing the getter
        // with the widget instead of a fixed value suits both kinds: afterwards the radios read
        // true and the check box false.
        button->click();
        // A radio button stays checked when clicked; a check box toggles.
        EXPECT_EQ(access.first(), button->isChecked());
    }
    // The loop passes only true to the setters. False is tried on the check box alone, because the
    // checked button of an exclusive group of radio buttons refuses to be unchecked.
    page->setReplaceCredentialsChecked(false);
    EXPECT_FALSE(page->isReplaceCredentialsChecked());

    // For these two only the getter is exercised, so the check box is driven directly. The first
    // pair spells out its type because the element type of the braced list is deduced from it; the
    // second is then converted to that type.
    for (const auto &[name, get] :
         {std::pair<const char *, std::function<bool()>>{"downloadDeviceInfosCheck",
                                                         [&] { return page->isDownloadDeviceInfosChecked(); }},
          {"importServerStreamsCheck", [&] { return page->isImportServerStreamsChecked(); }}}) {
        SCOPED_TRACE(name);
        auto *check = child<QCheckBox>(name);
        check->setChecked(true);
        EXPECT_TRUE(get());
        check->setChecked(false);
        EXPECT_FALSE(get());
    }
}

TEST_F(ConfigDevicesOperations, EnableOperations)
{
    // Each setter is paired with the widget it should affect, so one wired to a neighbour leaves
    // its own widget in the wrong state for at least one of the values below.
    const std::pair<QWidget *, std::function<void(bool)>> enables[] = {
        {page->addButton(), [&](bool e) { page->setAddEnabled(e); }},
        {page->removeButton(), [&](bool e) { page->setRemoveEnabled(e); }},
        {child("streamNameEdit"), [&](bool e) { page->setStreamNameEnabled(e); }},
        {page->channelCombo(), [&](bool e) { page->setChannelEnabled(e); }},
        {page->profileCombo(), [&](bool e) { page->setProfileEnabled(e); }},
        {child("programNameEdit"), [&](bool e) { page->setProgramNameEnabled(e); }},
        {page->addHotKeyButton(), [&](bool e) { page->setAddHotKeyEnabled(e); }},
        {page->removeHotKeyButton(), [&](bool e) { page->setRemoveHotKeyEnabled(e); }},
    };
    for (const auto &[widget, enable] : enables) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // False comes twice in a row to prove that the argument is the state itself. A setter that
        // toggled would turn the widget back on at the second false.
        for (bool state : {true, false, false, true}) {
            enable(state);
            EXPECT_EQ(widget->isEnabled(), state);
        }
    }
}

// One write to a port field: the object name of the field, the number given to the setter and the
// exact text the field must then show.
struct PortSetCase {
    const char *field;
    int port;
    const char *text;
};

// The rules differ by field. For device, service and stream, -1 empties the field and 0 is
// written; device and stream also write other negatives, such as -2 as "-2". Loopback empties on 0
// and on negatives. Server writes even -1. The rows run in order on one page, so a number stands
// in the field before the first row that expects it empty: device shows "0", then -1 gives "".
const PortSetCase PortSetCases[] = {
    {"devicePortEdit", 554, "554"}, {"devicePortEdit", 0, "0"},     {"devicePortEdit", -1, ""},
    {"devicePortEdit", -2, "-2"},   {"loopbackPortEdit", 80, "80"}, {"loopbackPortEdit", 0, ""},
    {"loopbackPortEdit", -1, ""},   {"loopbackPortEdit", -7, ""},   {"servicePortEdit", 443, "443"},
    {"servicePortEdit", 0, "0"},    {"servicePortEdit", -1, ""},    {"serverPortEdit", 8080, "8080"},
    {"serverPortEdit", 0, "0"},     {"serverPortEdit", -1, "-1"},   {"streamPortEdit", 8554, "8554"},
    {"streamPortEdit", 0, "0"},     {"streamPortEdit", -1, ""},     {"streamPortEdit", -3, "-3"},
};

// Two passes over the same five fields: first the text each setter writes, then the number each
// getter makes of a given text. The two are not inverses, since an emptied field reads 0 and not
// -1.
TEST_F(ConfigDevicesOperations, PortFieldsParseBaseTenAndWriteByTheirRules)
{
    // Keyed by std::string so that the char pointers of the tables are compared by content. The
    // lookups use at(), which throws on a misspelt field name instead of adding an empty entry.
    const std::map<std::string, std::pair<std::function<int()>, std::function<void(int)>>> ports = {
        {"devicePortEdit", {[&] { return page->devicePort(); }, [&](int p) { page->setDevicePort(p); }}},
        {"loopbackPortEdit", {[&] { return page->loopbackPort(); }, [&](int p) { page->setLoopbackPort(p); }}},
        {"servicePortEdit", {[&] { return page->servicePort(); }, [&](int p) { page->setServicePort(p); }}},
        {"serverPortEdit", {[&] { return page->serverPort(); }, [&](int p) { page->setServerPort(p); }}},
        {"streamPortEdit", {[&] { return page->streamPort(); }, [&](int p) { page->setStreamPort(p); }}},
    };
    for (const PortSetCase &c : PortSetCases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.port);
        ports.at(c.field).second(c.port);
        EXPECT_EQ(child<QLineEdit>(c.field)->text(), QString::fromLatin1(c.text));
    }
    // Runs parallel to the array below: entry i says whether field i accepts a minus sign. Here
    // that is the server and stream ports. Adding a field means extending both arrays, the map and
    // the loop bound of 5.
    const bool isSigned[] = {false, false, false, true, true};
    const char *fields[] = {"devicePortEdit", "loopbackPortEdit", "servicePortEdit", "serverPortEdit",
                            "streamPortEdit"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(fields[i]);
        auto *edit = child<QLineEdit>(fields[i]);
        // Puts the text in the field and returns what the getter makes of it, so each line below
        // is one complete round trip.
        const auto read = [&](const char *text) {
            edit->setText(QString::fromLatin1(text));
            return ports.at(fields[i]).first();
        };
        EXPECT_EQ(read("8080"), 8080);
        // A parser that guesses the base would give 8 here and 31 for "0x1F" below. One that stops
        // at the first bad character would give 80 for "80a". The whole text must be a decimal
        // number, or the result is 0.
        EXPECT_EQ(read("010"), 10) << "base 10, not octal";
        EXPECT_EQ(read("abc"), 0);
        EXPECT_EQ(read("0x1F"), 0);
        EXPECT_EQ(read("80a"), 0);
        EXPECT_EQ(read(""), 0);
        // The unsigned fields treat a minus sign as bad input and give 0. The device field can
        // show a negative number that its setter wrote, yet negative text does not read back as
        // negative there.
        EXPECT_EQ(read("-5"), isSigned[i] ? -5 : 0);
    }
}

// The combo is editable, so a channel can be picked or typed. Unlike the ports, which give 0, text
// that is no number reads as -1 here, which keeps it distinct from a channel 0.
TEST_F(ConfigDevicesOperations, ChannelReadsDataThenTextAndWritesByDataOrText)
{
    QComboBox *combo = page->channelCombo();
    EXPECT_EQ(page->channel(), -1) << "empty text";
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("7"));
    EXPECT_EQ(page->channel(), 7) << "no items, typed text";
    combo->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(page->channel(), -1);

    // Three forms of the same information: data as a string, data as an int and no data. The
    // getter must turn each of them into an int.
    fillCombo(combo, {{"Channel one", QStringLiteral("1")}, {"Channel two", 2}, {"3", QVariant()}});
    // The item's text, "Channel two", is no number, so only its data can give 2. If the text were
    // read first, this would be -1.
    combo->setCurrentIndex(1);
    EXPECT_EQ(page->channel(), 2) << "the item's data";
    combo->setCurrentIndex(2);
    EXPECT_EQ(page->channel(), 3) << "an item without data gives its text";
    // "1" is the data of the first item, not its text, so the setter selects that item instead of
    // writing "1" into the edit field.
    page->setChannel(QStringLiteral("1"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(page->channel(), 1);
    // No item has this channel, so it becomes free text in the edit field. This keeps a value that
    // the list does not offer.
    page->setChannel(QStringLiteral("12"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("12"));
    // An empty channel clears the text and must read -1, not the 1 of the item that was selected
    // before: the cleared text wins over the earlier choice.
    page->setChannel(QString());
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(page->channel(), -1);
}

// Differs from the data combos in two ways: the first item stands for "no profile" whatever it
// carries, and an unknown value leaves the selection alone.
TEST_F(ConfigDevicesOperations, ProfileSkipsTheDefaultEntryAndKeepsTheItemWhenNothingMatches)
{
    QComboBox *combo = page->profileCombo();
    // The first item carries 5 on purpose, to show that its data is ignored. The others cover int
    // data, no data (the text is used) and string data that differs from the text only by case.
    fillCombo(combo, {{"Default", 5}, {"High", 2}, {"7", QVariant()}, {"Main", QStringLiteral("main")}});
    combo->setCurrentIndex(0);
    EXPECT_EQ(page->profile(), QString()) << "the first item whatever its data";
    combo->setCurrentIndex(1);
    EXPECT_EQ(page->profile(), QStringLiteral("2"));
    combo->setCurrentIndex(2);
    EXPECT_EQ(page->profile(), QStringLiteral("7"));
    page->setProfile(QStringLiteral("main"));
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(page->profile(), QStringLiteral("main")) << "a named profile by its name";
    page->setProfile(QStringLiteral("missing"));
    EXPECT_EQ(combo->currentIndex(), 3) << "kept";
    // No current item reads as an empty string, the same as the default entry, so a caller cannot
    // tell the two apart.
    combo->setCurrentIndex(-1);
    EXPECT_EQ(page->profile(), QString());
}

// Protocols are items the controller adds and clears, found by their text. Transports are items
// the page already has, found by their number. The two also differ when nothing matches: the
// protocol is kept, the transport goes back to the first item.
TEST_F(ConfigDevicesOperations, StreamProtocolAndTransport)
{
    page->addStreamProtocol(QStringLiteral("RTSP"));
    page->addStreamProtocol(QStringLiteral("HTTP"));
    QComboBox *protocols = page->streamProtocolCombo();
    ASSERT_EQ(protocols->count(), 2);
    // The item has neither data nor icon, so the text is the only key by which setStreamProtocol()
    // can find it.
    EXPECT_FALSE(protocols->itemData(1).isValid());
    EXPECT_TRUE(protocols->itemIcon(1).isNull());
    page->setStreamProtocol(QStringLiteral("HTTP"), 8080);
    EXPECT_EQ(page->streamProtocol(), QStringLiteral("HTTP"));
    EXPECT_EQ(page->streamPort(), 8080);
    // Protocol and port are handled separately. "rtsp" does not match "RTSP", and 0 is not
    // written, so this call changes neither of them.
    page->setStreamProtocol(QStringLiteral("rtsp"), 0);
    EXPECT_EQ(page->streamProtocol(), QStringLiteral("HTTP")) << "kept when nothing matches";
    EXPECT_EQ(page->streamPort(), 8080) << "written only above 0";
    // The protocol changes while the port stays at 8080. This is unlike setStreamPort(-1), which
    // empties the field: here a port of 0 or less means "leave it as it is".
    page->setStreamProtocol(QStringLiteral("RTSP"), -1);
    EXPECT_EQ(page->streamProtocol(), QStringLiteral("RTSP"));
    EXPECT_EQ(page->streamPort(), 8080);
    page->setStreamProtocol(QStringLiteral("RTSP"), 554);
    EXPECT_EQ(page->streamPort(), 554);
    page->clearStreamProtocols();
    EXPECT_EQ(protocols->count(), 0);
    EXPECT_TRUE(page->streamProtocol().isEmpty());

    page->setStreamTransport(2);
    EXPECT_EQ(page->streamTransport(), 2);
    // No item carries 9. The fallback selects the first item, whose value is 0, and not an empty
    // selection as most of the data combos do.
    page->setStreamTransport(9);
    EXPECT_EQ(page->streamTransportCombo()->currentIndex(), 0) << "the first item when none has it";
    EXPECT_EQ(page->streamTransport(), 0);
    // Moves away from 0 first, so the 0 read after the index becomes -1 comes from the missing
    // item and is not left over from the fallback.
    page->setStreamTransport(1);
    EXPECT_EQ(page->streamTransport(), 1);
    page->streamTransportCombo()->setCurrentIndex(-1);
    EXPECT_EQ(page->streamTransport(), 0);
    page->setStreamTransportVisible(false);
    // isHidden() reports the widget's own state. isVisible() would be false in both cases, because
    // the page has not been shown on screen.
    EXPECT_TRUE(page->streamTransportCombo()->isHidden());
    page->setStreamTransportVisible(true);
    EXPECT_FALSE(page->streamTransportCombo()->isHidden());
}

// The getter combines two states, checked and enabled. Disabling the box does not clear its tick,
// so the choice counts again as soon as the box is enabled, without another click.
TEST_F(ConfigDevicesOperations, MosaicCheckCountsOnlyWhileEnabled)
{
    auto *mosaic = child<QCheckBox>("createImportMosaicCheck");
    mosaic->setChecked(true);
    mosaic->setEnabled(false);
    EXPECT_FALSE(page->isCreateImportMosaicChecked());
    mosaic->setEnabled(true);
    EXPECT_TRUE(page->isCreateImportMosaicChecked());
    mosaic->setChecked(false);
    EXPECT_FALSE(page->isCreateImportMosaicChecked());
}

// Runs ffmpeg to create its two pictures, so it cannot pass where that program is unavailable. The
// asserts stop the test there instead of letting it go on with files that do not exist.
TEST_F(ConfigDevicesOperations, OverviewImageScaledToTheLabelOrEmpty)
{
    TvTest::TempDir dir;
    const std::string wide = dir.file("wide.jpg");
    const std::string square = dir.file("square.jpg");
    // One picture is larger than the label and one smaller, so scaling is tested both down and up.
    // Keeping the aspect ratio within 480x300 would give 400x300 for this one and 300x300 for the
    // square one.
    ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i color=c=0x2040C0:s=640x480 -frames:v 1 '" + wide + "'"), 0);
    ASSERT_EQ(TvTest::runFfmpeg("-f lavfi -i color=c=0xC04020:s=100x100 -frames:v 1 '" + square + "'"), 0);
    // This file exists but holds no image, so it exercises a failed decode, as opposed to the
    // missing path and the empty path used further down.
    const std::string broken = dir.write("broken.jpg", "not a picture at all");
    auto *label = child<QLabel>("overviewImageLabel");

    // The second picture is loaded after the bad paths have emptied the label, which shows that a
    // good picture brings back both the image and the delete button.
    for (const auto &[path, colour] : {std::pair{wide, QColor(0x20, 0x40, 0xC0)}, {square, QColor(0xC0, 0x40, 0x20)}}) {
        SCOPED_TRACE(path);
        page->setOverviewImage(QString::fromStdString(path));
        const QPixmap shown = label->pixmap();
        EXPECT_EQ(shown.size(), QSize(480, 300)) << "scaled to the label, aspect ignored";
        // The middle of 480x300. JPEG is lossy and stores colour in another form, so even a plain
        // picture comes back slightly off; hence the margin of 12 per channel instead of an exact
        // match.
        const QColor centre = shown.toImage().pixelColor(240, 150);
        EXPECT_NEAR(centre.red(), colour.red(), 12);
        EXPECT_NEAR(centre.green(), colour.green(), 12);
        EXPECT_NEAR(centre.blue(), colour.blue(), 12);
        EXPECT_TRUE(page->deleteOverviewButton()->isEnabled());
        // Three ways to have no picture. Each must clear the old image and also disable the delete
        // button, or the page would offer to delete something it does not show.
        for (const std::string &bad : {dir.file("missing.jpg"), broken, std::string()}) {
            page->setOverviewImage(QString::fromStdString(bad));
            EXPECT_TRUE(label->pixmap().isNull()) << bad;
            EXPECT_FALSE(page->deleteOverviewButton()->isEnabled()) << bad;
        }
    }
}

TEST_F(ConfigDevicesOperations, StreamErrorShownWithItsTextOrHiddenAndEmpty)
{
    auto *error = child<QLabel>("streamErrorLabel");
    page->setStreamError(true, QStringLiteral("Unreachable"));
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), QStringLiteral("Unreachable"));
    // The text passed along with false must be dropped, not merely hidden; otherwise it would
    // still be in the label when something else shows it.
    page->setStreamError(false, QStringLiteral("Ignored"));
    EXPECT_TRUE(error->isHidden());
    EXPECT_TRUE(error->text().isEmpty());
}

// With base 0, columns 1 and 2 stretch, while column 0 before them and column 3 after them stay
// adjustable by the user. Four columns are the fewest that show both edges of the stretched pair.
TEST_F(ConfigDevicesOperations, HotKeysModelStretchesTheColumnsAfterTheBase)
{
    QStandardItemModel hotKeys(2, 4);
    // The view owns neither the model nor the delegate it is given. Both belong to the caller,
    // which must keep them alive for as long as the view uses them; here they live to the end of
    // the test.
    QStyledItemDelegate delegate;
    page->setHotKeysModel(&hotKeys, 0, &delegate);
    QTreeView *view = page->joystickHotKeysView();
    QHeaderView *header = view->header();
    EXPECT_EQ(view->model(), &hotKeys);
    EXPECT_EQ(view->itemDelegate(), &delegate);
    EXPECT_EQ(header->defaultAlignment(), Qt::AlignLeft);
    EXPECT_FALSE(header->stretchLastSection());
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Stretch);
    EXPECT_EQ(header->sectionResizeMode(3), QHeaderView::Interactive);

    // A model narrower than the stretched columns, then a hidden header: the model and delegate still land.
    QStandardItemModel narrow(1, 1);
    QStyledItemDelegate other;
    // With base 1 the columns to stretch would be 2 and 3, but this model has only column 0. The
    // setter must not address header sections that do not exist.
    view->setHeaderHidden(true);
    page->setHotKeysModel(&narrow, 1, &other);
    EXPECT_EQ(view->model(), &narrow);
    EXPECT_EQ(view->itemDelegate(), &other);
}

TEST_F(ConfigDevicesOperations, IdentifiersVisibility)
{
    // Goes through hiding, showing and hiding again, so that neither state passes merely because
    // the page started in it.
    for (bool visible : {false, true, false}) {
        SCOPED_TRACE(visible);
        page->setIdentifiersVisible(visible);
        for (const char *name : {"deviceIdCaptionLabel", "deviceIdLabel", "streamIdCaptionLabel", "streamIdWidget"})
            EXPECT_EQ(!child(name)->isHidden(), visible) << name;
        // The add-stream button is the opposite of the identifiers: it appears when they are
        // hidden. The properties button below stays hidden in both states.
        EXPECT_EQ(!page->addStreamButton()->isHidden(), !visible);
        EXPECT_TRUE(page->devicePropertiesButton()->isHidden());
    }
}

// The device form's rebuild showed the identifier again after the controller
// had hidden it, leaving a value without its caption.
TEST_F(ConfigDevicesOperations, HiddenIdentifiersStayHiddenThroughRebuilds)
{
    page->setIdentifiersVisible(false);
    // Each form type is shown on two page numbers, and type 0 comes last, so a return to it from
    // another type is covered as well as the changes between the others.
    for (int formType : {1, 2, 3, 0}) {
        for (int pageNumber : {1, 3}) {
            page->showForm(pageNumber, false, false, formType, false);
            for (const char *name : {"deviceIdCaptionLabel", "deviceIdLabel", "streamIdCaptionLabel", "streamIdWidget"})
                EXPECT_TRUE(child(name)->isHidden()) << name << " type " << formType;
        }
    }
    // The counterpart of the loop: a showForm() that hid the identifiers every time would pass
    // everything above and fail here.
    page->setIdentifiersVisible(true);
    page->showForm(1, false, false, 2, false);
    for (const char *name : {"deviceIdCaptionLabel", "deviceIdLabel", "streamIdCaptionLabel", "streamIdWidget"})
        EXPECT_FALSE(child(name)->isHidden()) << name;
}

// Each radio is checked through its getter and on the widget. The getter must report the hidden
// state that was set, not whether the radio can be seen at the moment, which also depends on the
// page and its tabs.
TEST_F(ConfigDevicesOperations, StreamChoicesHiddenByTheirOwnState)
{
    const std::tuple<const char *, std::function<void(bool)>, std::function<bool()>> radios[] = {
        {"videoStreamRadio", [&](bool h) { page->setVideoStreamHidden(h); },
         [&] { return page->isVideoStreamHidden(); }},
        {"audioStreamRadio", [&](bool h) { page->setAudioStreamHidden(h); },
         [&] { return page->isAudioStreamHidden(); }},
        {"ioPortStreamRadio", [&](bool h) { page->setIoPortStreamHidden(h); },
         [&] { return page->isIoPortStreamHidden(); }},
    };
    for (const auto &[name, setHidden, isHidden] : radios) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isHidden()) << "a page never shown hides nothing itself";
        setHidden(true);
        EXPECT_TRUE(isHidden());
        EXPECT_TRUE(child(name)->isHidden());
        setHidden(false);
        EXPECT_FALSE(isHidden());
    }
}

TEST_F(ConfigDevicesOperations, ModelsOfTheViewsAndTheImportedDevicesTitle)
{
    QStandardItemModel joysticks, services, imported;
    page->setJoysticksModel(&joysticks);
    page->setImportedServicesModel(&services);
    page->setImportedDevicesModel(&imported);
    EXPECT_EQ(page->joystickListView()->model(), &joysticks);
    EXPECT_EQ(page->importedServicesView()->model(), &services);
    EXPECT_EQ(page->importedDevicesView()->model(), &imported);
    // The caller passes only the changing part; the setter puts the fixed caption and a space in
    // front of it. Calling it again with a new count should therefore not include the caption.
    page->setImportedDevicesTitle(QStringLiteral("(2/5)"));
    EXPECT_EQ(child<QGroupBox>("importedDevicesBox")->title(), QStringLiteral("Imported devices (2/5)"));
    page->setUpdateImportedDevicesVisible(true);
    EXPECT_FALSE(child("updateImportedDevicesRadio")->isHidden());
    page->setUpdateImportedDevicesVisible(false);
    EXPECT_TRUE(child("updateImportedDevicesRadio")->isHidden());
}

TEST_F(ConfigDevicesOperations, ImportedDevicesColumnsAreNeverNarrowerThanTheirTitles)
{
    // There are no rows, so the cells cannot widen a column: whatever width it gets comes from the
    // title alone.
    QStandardItemModel imported(0, 3);
    imported.setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Nom d'hôte du serveur distant"), QStringLiteral("Id")});
    page->setImportedDevicesModel(&imported);
    QHeaderView *header = page->importedDevicesView()->header();
    // A title set after the model (the controller's, in the operator's language) is fitted as well.
    imported.setHeaderData(2, Qt::Horizontal, QStringLiteral("Mot de passe de l'appareil importé"));
    // sectionSizeHint() is the width the title needs in the current font and style, so the check
    // holds on machines with different fonts, where a fixed pixel count would not.
    for (int section = 0; section < 3; ++section)
        EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section)) << section;
    // Proves that the long title really exceeds the default width. Without this, the loop could
    // pass just because the default was already wide enough.
    EXPECT_GT(header->sectionSize(1), header->defaultSectionSize());
}

// Each time a view gets a different model, Qt creates a new selection model for it but does not
// delete the old one. The setter has to do that, or one would pile up for every change of model.
TEST_F(ConfigDevicesOperations, DevicesModelReplacesTheViewsSelectionModel)
{
    QStandardItemModel first(3, 1), second(2, 1);
    page->setDevicesModel(&first);
    // A QPointer turns null when its object is destroyed, so the deletion can be observed without
    // touching freed memory.
    QPointer<QItemSelectionModel> firstSelection = page->devicesView()->selectionModel();
    ASSERT_FALSE(firstSelection.isNull());
    // No event loop runs between this call and the check, so the old selection model must be
    // deleted at once; deleteLater() would leave the pointer set.
    page->setDevicesModel(&second);
    EXPECT_TRUE(firstSelection.isNull()) << "the selection model of the previous model is deleted";
    EXPECT_EQ(page->devicesView()->model(), &second);
    // The new selection model must be in working order too: making an index current in the view
    // has to select it there.
    page->devicesView()->setCurrentIndex(second.index(1, 0));
    EXPECT_TRUE(page->devicesView()->selectionModel()->isSelected(second.index(1, 0)));
}

// Setting the model the view already has keeps the view's selection model:
// deleting it then left the view with a dangling one.
TEST_F(ConfigDevicesOperations, DevicesModelSetTwiceKeepsTheLiveSelectionModel)
{
    QStandardItemModel devices(3, 1);
    page->setDevicesModel(&devices);
    QPointer<QItemSelectionModel> selection = page->devicesView()->selectionModel();
    page->setDevicesModel(&devices);
    // Fatal, because the pointer is dereferenced below. Together with the next check it shows that
    // the object is both alive and still the one the view uses.
    ASSERT_FALSE(selection.isNull());
    EXPECT_EQ(page->devicesView()->selectionModel(), selection.data());
    page->devicesView()->setCurrentIndex(devices.index(2, 0));
    // Select adds to the selection without clearing it, so row 0 joins row 2, which
    // setCurrentIndex() selected just above. Both rows are read through the pointer taken before
    // the second setDevicesModel() call.
    page->devicesView()->selectionModel()->select(devices.index(0, 0), QItemSelectionModel::Select);
    EXPECT_TRUE(selection->isSelected(devices.index(0, 0)));
    EXPECT_TRUE(selection->isSelected(devices.index(2, 0)));
    // showForm() also acts on the devices view: with these arguments it must leave nothing
    // selected. It works through the view's selection model, so that object has to be still alive
    // here.
    page->showForm(0, true, true, 0, true);
    EXPECT_FALSE(selection->hasSelection());
}

} // namespace
