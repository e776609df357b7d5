// The frame of the devices page: construction, the pages, showForm's buttons,
// reset, sections and titles, the handler calls and the page's slots.

#include "ConfigDevicesTestSupport.h"
#include "SavingProgressChecks.h"
#include "support/QtMessageCapture.h"
#include "support/gui/TestIconTheme.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace ConfigDevicesTest;

namespace
{

// Drives a devices page through its public calls and its named child widgets, then compares what
// the operator would see with fixed tables. Most tests go through showForm, which takes page, new,
// wizard, form type and reset, and from them sets the button row, the visible sections, the box
// titles and the calls made on the handler. The tests share the fixture's page and its recording
// handler, whose calls are compared as ordered lists of strings. Because showForm leaves some
// widgets as they were, tests first put the page into a known or opposite state. Visibility is
// read as six letters by a helper, so a whole row compares as one string.
class ConfigDevicesFrame : public PageTest
{
protected:
    // Visibility of the command buttons: Previous, Next, Create, Save, Cancel, and the device actions.
    std::string commands() const
    {
        // Builds one letter per widget in the fixed order below, so "HSHHHH" means that only Next
        // is shown. isHidden() reads the widget's own flag, not whether it is on screen, so the
        // result holds although the tests do not show the page. The tables depend on this order.
        std::string shown;
        for (QWidget *w :
             std::initializer_list<QWidget *>{page->previousButton(), page->nextButton(), page->createButton(),
                                              page->saveButton(), page->cancelButton(), child("deviceActionsWidget")})
            shown += w->isHidden() ? 'H' : 'S';
        return shown;
    }
};

TEST_F(ConfigDevicesFrame, ConstructionState)
{
    EXPECT_EQ(page->currentPage(), 0);
    EXPECT_FALSE(page->addButton()->isEnabled());
    EXPECT_FALSE(page->removeButton()->isEnabled());
    // Cancel and Save start disabled while the device informations button starts enabled: this is
    // the unmodified state. setFormModified(true) flips all three together.
    EXPECT_FALSE(page->cancelButton()->isEnabled());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_TRUE(page->updateDeviceInfosButton()->isEnabled());
    QProgressBar *progress = page->saveProgressBar();
    EXPECT_TRUE(progress->isHidden());
    EXPECT_TRUE(PagesTest::isSavingProgressBar(progress));
    EXPECT_TRUE(page->devicesView()->isHeaderHidden());
    EXPECT_EQ(page->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    auto *title = qobject_cast<QLabel *>(page->layout()->itemAt(0)->widget());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("<b>Devices configuration</b>"));

    const std::pair<QPushButton *, const char *> texts[] = {
        {page->removeButton(), "Remove"}, {page->addButton(), "Add"},       {page->previousButton(), "Previous"},
        {page->nextButton(), "Next"},     {page->cancelButton(), "Cancel"}, {page->saveButton(), "Save"},
        {page->createButton(), "Create"}};
    for (const auto &[button, text] : texts)
        EXPECT_EQ(button->text(), QString::fromLatin1(text));
    // Nothing was asked of a controller.
    EXPECT_TRUE(handler.calls.empty());
}

TEST_F(ConfigDevicesFrame, ButtonIconsComeFromTheTheme)
{
    // The theme has to be in place before the page is built, as the icons are looked up during
    // construction. That is why a second page is created here instead of using the fixture's.
    TvTest::TestIconTheme theme({"list-remove", "list-add", "go-previous", "go-next", "document-revert",
                                 "document-save", "document-new", "edit-copy"});
    QConfigDevices themed;
    const std::pair<const char *, const char *> icons[] = {
        {"removeButton", "list-remove"},     {"addButton", "list-add"},
        {"previousButton", "go-previous"},   {"nextButton", "go-next"},
        {"cancelButton", "document-revert"}, {"saveButton", "document-save"},
        {"createButton", "document-new"},    {"removeServiceButton", "list-remove"}};
    for (const auto &[name, icon] : icons) {
        // The buttons are found by object name and as QAbstractButton, so a push button and a tool
        // button both match. The assertion stops the test before a null pointer is used.
        auto *button = themed.findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(TvTest::isIcon(button->icon(), icon)) << name;
    }
    auto *copy = themed.findChild<QToolButton *>(QStringLiteral("streamIdCopyButton"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(TvTest::isIcon(copy->icon(), "edit-copy"));
}

// Rebuilding layouts that lost every row once asked Qt for an item past the end.
TEST_F(ConfigDevicesFrame, BuildingAndShowingEveryFormLogsNothing)
{
    // Capturing starts before the page is constructed, so messages logged while the layouts are
    // first built count as well.
    QtMessageCapture capture;
    QConfigDevices fresh;
    // The first round runs outside the wizard and the second inside it. Within a round every page
    // is combined with form types 0 to 10, so sections are taken away and brought back many times
    // on the same page object.
    for (int round = 0; round < 2; ++round) {
        for (int p = 0; p < 8; ++p) {
            for (int formType = 0; formType <= 10; ++formType) {
                // The flags are derived from the form type to vary them without more loops. Type 4
                // gives video, new and reset; type 3 gives audio, not new and no reset. Since
                // reset needs a multiple of 4, it is combined only with new forms.
                fresh.setVideoStreamChecked(formType % 3 != 0);
                fresh.setAudioStreamChecked(formType % 3 == 0);
                fresh.showForm(p, formType % 2 == 0, round == 1, formType, formType % 4 == 0);
            }
        }
    }
    for (const auto &[type, text] : capture.messages())
        ADD_FAILURE() << text.toStdString();
}

TEST_F(ConfigDevicesFrame, EightPagesInOrder)
{
    auto *stack = child<QStackedWidget>("formStack");
    ASSERT_EQ(stack->count(), 8);
    // The position in this array is the page number that showForm takes, so reordering the stack
    // breaks each caller that passes a page by number.
    const char *boxes[] = {"addDeviceBox",    "deviceFormBox",  "streamTypeFormBox", "streamFormBox",
                           "joystickFormBox", "serviceFormBox", "serverFormBox",     "programFormBox"};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(stack->widget(i)->isAncestorOf(child(boxes[i]))) << boxes[i];
}

// One call of showForm and the button row it must leave. The update field is not an argument of
// showForm: it tells which import radio button is checked before the call.
struct CommandsCase {
    int page;
    bool isNew;
    bool wizard;
    bool update;
    const char *expected; // Previous, Next, Create, Save, Cancel, device actions
};

// When editing, the row is the same whatever the page, wizard or update values. When creating,
// Save, Cancel and the device actions go away and the page decides between Next and Create. The
// one exception is wizard page 6 with the update choice, which ends in Save: "SHHSHH" instead of
// "SHSHHH".
const CommandsCase CommandsCases[] = {
    // Editing.
    {0, false, false, false, "HHHSSS"},
    {1, false, false, false, "HHHSSS"},
    {3, false, false, false, "HHHSSS"},
    {6, false, true, true, "HHHSSS"},
    {7, false, false, false, "HHHSSS"},
    // Creating outside the wizard.
    {1, true, false, false, "HHSHHH"},
    {2, true, false, false, "HSHHHH"},
    {3, true, false, false, "HHSHHH"},
    {6, true, false, true, "HHSHHH"},
    // Wizard.
    {0, true, true, false, "HSHHHH"},
    {1, true, true, false, "SSHHHH"},
    {2, true, true, false, "SSHHHH"},
    {3, true, true, false, "SHSHHH"},
    {4, true, true, false, "SHSHHH"},
    {5, true, true, false, "SSHHHH"},
    {6, true, true, false, "SHSHHH"},
    {6, true, true, true, "SHHSHH"},
    {7, true, true, false, "HHHHHH"},
};

TEST_F(ConfigDevicesFrame, CommandButtonsByModeAndPage)
{
    for (const CommandsCase &c : CommandsCases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " new " << c.isNew << " wizard " << c.wizard
                                        << " update " << c.update);
        // From the opposite state each time.
        page->showForm(1, false, false, 2, false);
        // The four buttons all get the opposite of what Previous should become. For "HHHSSS" they
        // are all made visible, so showForm has to hide three of them itself; for "SSHHHH" they
        // are all hidden, so it has to show Previous and Next. A call that did nothing could not
        // pass.
        for (QWidget *w : std::initializer_list<QWidget *>{page->previousButton(), page->nextButton(),
                                                           page->createButton(), page->saveButton()})
            w->setVisible(c.expected[0] == 'H');
        // The import choice must be made before showForm, which reads it to pick between Create
        // and Save on page 6. The other branch undoes the choice left by an earlier case.
        if (c.update) {
            page->setUpdateImportedDevicesVisible(true);
            child<QRadioButton>("updateImportedDevicesRadio")->setChecked(true);
        } else {
            page->checkImportDevices();
        }
        page->showForm(c.page, c.isNew, c.wizard, 2, false);
        EXPECT_EQ(commands(), c.expected);
        EXPECT_EQ(page->currentPage(), c.page);
    }
}

TEST_F(ConfigDevicesFrame, WizardPagesPastTheLastLeaveTheButtonsAsTheyWere)
{
    page->showForm(1, false, false, 2, false);
    ASSERT_EQ(commands(), "HHHSSS");
    // Page 8 is one past the last index of the stack. Cancel and the device actions are still
    // hidden because the form is new, but Previous, Next, Create and Save keep their former state,
    // giving "HHHSHH", and the stack stays on page 1.
    page->showForm(8, true, true, 2, false);
    EXPECT_EQ(commands(), "HHHSHH");
    EXPECT_EQ(page->currentPage(), 1);
}

TEST_F(ConfigDevicesFrame, WizardFirstStepClearsTheDeviceSelectionAndDisablesAddAndRemove)
{
    QStandardItemModel devices(3, 1);
    page->setDevicesModel(&devices);
    // Selecting a row and enabling both buttons first makes sure that the checks below see a
    // change made by showForm and not the state after construction, where both buttons are
    // disabled too.
    page->devicesView()->setCurrentIndex(devices.index(1, 0));
    ASSERT_TRUE(page->devicesView()->selectionModel()->hasSelection());
    page->setAddEnabled(true);
    page->setRemoveEnabled(true);
    page->showForm(0, true, true, 0, true);
    EXPECT_FALSE(page->devicesView()->selectionModel()->hasSelection());
    // The current index is checked apart from the selection because a Qt view keeps the two
    // separately: clearing the selection alone would leave row 1 current.
    EXPECT_FALSE(page->devicesView()->currentIndex().isValid());
    EXPECT_FALSE(page->addButton()->isEnabled());
    EXPECT_FALSE(page->removeButton()->isEnabled());
}

TEST_F(ConfigDevicesFrame, AddingStreamOnlyForNewResetStreamPagesAndRecomputedEachTime)
{
    for (int round = 0; round < 2; ++round) {
        for (int p = 0; p < 8; ++p) {
            for (int flags = 0; flags < 8; ++flags) {
                // The bits of the counter are new (1), reset (2) and wizard (4). On page 2, flags
                // 3 expects true and the following flags 4 expects false, so a value that was only
                // ever set and not recomputed would fail. The wizard bit makes no difference to
                // the result.
                const bool isNew = flags & 1, reset = flags & 2, wizard = flags & 4;
                page->showForm(p, isNew, wizard, 2, reset);
                EXPECT_EQ(page->isAddingStream(), (p == 2 || p == 3) && isNew && reset)
                    << "page " << p << " new " << isNew << " reset " << reset << " wizard " << wizard;
            }
        }
    }
}

TEST_F(ConfigDevicesFrame, ResetEmptiesTheFormsInOrderThenTellsTheHandler)
{
    // Three entries with the last one selected let the checks tell three outcomes apart: untouched
    // (index 2), moved back to the first entry (index 0, still three items) and emptied (no
    // items).
    const QList<std::pair<QString, QVariant>> items = {{"first", 1}, {"second", 2}, {"third", 3}};
    for (const char *name : {"deviceCategoryCombo", "deviceIconCombo", "deviceTypeCombo", "deviceProductCombo",
                             "channelCombo", "frameRateCombo", "rotationCombo", "resolutionCombo", "profileCombo",
                             "cropModeCombo", "streamProtocolCombo", "imageModeCombo", "mountLocationCombo"}) {
        auto *combo = child<QComboBox>(name);
        fillCombo(combo, items);
        combo->setCurrentIndex(2);
    }
    // Disabled here so that the reset has to enable them again; a new device must be able to
    // choose all four.
    page->setDeviceCategoryEnabled(false);
    page->setDeviceIconEnabled(false);
    page->setDeviceTypeEnabled(false);
    page->setDeviceProductEnabled(false);
    const char *edits[] = {
        "deviceNameEdit",         "deviceAddressEdit", "devicePortEdit",     "loopbackAddressEdit",
        "loopbackPortEdit",       "deviceUserEdit",    "devicePasswordEdit", "deviceUrlEdit",
        "streamNameEdit",         "streamPortEdit",    "joystickNameEdit",   "serviceHostEdit",
        "servicePasswordEdit",    "serviceUserEdit",   "servicePortEdit",    "importedDevicePasswordEdit",
        "importedDeviceUserEdit", "serverNameEdit",    "serverAddressEdit",  "serverPortEdit",
        "serverUserEdit",         "serverPasswordEdit"};
    for (const char *name : edits)
        child<QLineEdit>(name)->setText(QStringLiteral("value"));
    page->setDeviceId(QStringLiteral("dev-1"));
    page->setStreamId(QStringLiteral("str-1"));
    // Each check box gets the opposite of its value after a reset. The mosaic box is enabled
    // before it is checked, and the reset must both uncheck and disable it.
    child<QCheckBox>("importServerStreamsCheck")->setChecked(false);
    child<QCheckBox>("createImportMosaicCheck")->setEnabled(true);
    child<QCheckBox>("createImportMosaicCheck")->setChecked(true);
    child<QCheckBox>("downloadDeviceInfosCheck")->setChecked(false);
    page->setReplaceCredentialsChecked(true);
    page->streamTransportCombo()->setCurrentIndex(2);
    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    child<QLabel>("overviewImageLabel")->setPixmap(picture);

    // The handler's cache reset comes after the fields, before the form type.
    std::vector<std::string> atReset;
    // Records like the fixture's handler, then runs a callback at the very moment of the cache
    // reset. That makes the state of the page during showForm visible, which the list of calls
    // alone cannot show.
    struct Observer : RecordingHandler {
        std::function<void()> onReset;
        void resetFormCache() override
        {
            RecordingHandler::resetFormCache();
            onReset();
        }
    } observer;
    bool emptiedBeforeReset = false;
    // Two fields of different forms, the server password and the device name, stand for the rest.
    // Both held "value" before, so they are empty here only if the fields were cleared ahead of
    // the handler call.
    observer.onReset = [&] { emptiedBeforeReset = page->serverPassword().isEmpty() && page->deviceName().isEmpty(); };
    page->setHandler(&observer);
    page->showForm(3, true, false, 2, true);

    // Exactly one reset followed by one form type. A handler that fills combos when told the type
    // would otherwise have its work wiped by a later reset.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"reset", "type 2"}));
    EXPECT_TRUE(emptiedBeforeReset);
    for (const char *name : edits)
        EXPECT_TRUE(child<QLineEdit>(name)->text().isEmpty()) << name;
    EXPECT_TRUE(child<QLabel>("deviceIdLabel")->text().isEmpty());
    EXPECT_TRUE(child<QLabel>("streamIdLabel")->text().isEmpty());
    // These four combos keep their entries and go back to the first one, as does the rotation
    // combo below. The remaining combos lose their entries altogether.
    for (const char *name : {"deviceCategoryCombo", "deviceIconCombo", "deviceTypeCombo", "deviceProductCombo"}) {
        EXPECT_TRUE(child(name)->isEnabled()) << name;
        EXPECT_EQ(child<QComboBox>(name)->currentIndex(), 0) << name;
    }
    EXPECT_EQ(page->rotationCombo()->currentIndex(), 0);
    EXPECT_EQ(page->rotationCombo()->count(), 3);
    for (const char *name : {"channelCombo", "frameRateCombo", "resolutionCombo", "profileCombo", "cropModeCombo",
                             "streamProtocolCombo", "imageModeCombo", "mountLocationCombo"})
        EXPECT_EQ(child<QComboBox>(name)->count(), 0) << name;
    EXPECT_EQ(page->streamTransport(), 2) << "the transport choice is kept";
    EXPECT_TRUE(page->isImportServerStreamsChecked());
    EXPECT_FALSE(child("createImportMosaicCheck")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("createImportMosaicCheck")->isChecked());
    EXPECT_TRUE(page->isDownloadDeviceInfosChecked());
    EXPECT_FALSE(page->isReplaceCredentialsChecked());
    EXPECT_TRUE(child<QLabel>("overviewImageLabel")->pixmap().isNull());

    // Without reset nothing is emptied and the cache is kept.
    observer.calls.clear();
    // The name is set after the earlier reset, so only a second, unwanted reset could remove it.
    page->setDeviceName(QStringLiteral("kept"));
    page->showForm(1, false, false, 4, false);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"type 4"}));
    EXPECT_EQ(page->deviceName(), QStringLiteral("kept"));
}

TEST_F(ConfigDevicesFrame, ConfigurationBoxOnlyForNewServersCamerasEncodersAndSpeakers)
{
    for (bool isNew : {false, true}) {
        for (int formType = 0; formType <= 10; ++formType) {
            page->showForm(1, isNew, false, formType, false);
            // The form has to be new, and its type one of 1, 2, 4 and 6. Editing a camera (type 2,
            // not new) hides the box. Since the loop goes from one type to the next on the same
            // page, the box has to be both shown and hidden again.
            const bool expected = isNew && (formType == 1 || formType == 2 || formType == 4 || formType == 6);
            EXPECT_EQ(!child("deviceConfigurationBox")->isHidden(), expected)
                << "new " << isNew << " type " << formType;
        }
    }
}

TEST_F(ConfigDevicesFrame, EveryShownFormTypeReachesTheHandler)
{
    std::vector<std::string> expected;
    for (int formType = 0; formType <= 11; ++formType) {
        // Page and flags are derived from the type to mix them: type 11 gives page 3, new, outside
        // the wizard. Types 10 and 11 change no section but must still be passed on, and without
        // reset no "reset" entry may slip in between.
        page->showForm(formType % 8, formType % 2 == 1, formType % 3 == 1, formType, false);
        expected.push_back("type " + std::to_string(formType));
    }
    EXPECT_EQ(handler.calls, expected);
}

TEST_F(ConfigDevicesFrame, WithoutHandlerEveryCallIsSkipped)
{
    // The recording handler still exists, so its empty list shows that the page dropped it. The
    // reset flag matters here: it takes the path that would call the handler twice.
    page->setHandler(nullptr);
    page->showForm(3, true, true, 2, true);
    page->switchModeAddDevice();
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(page->currentPage(), 0);
}

// Sections by form type: Update device informations, stream General, Stream
// parameters, Stream options, PTZ, Overview, Streams import, the joystick
// sections, the service sections; S shown, H hidden, V as the Video choice,
// = unchanged.
struct SectionsCase {
    // The letters of sections stand in the same order as the groups in the test's state helper;
    // adding a section means extending both, and each row.
    int formType;
    bool isNew;
    bool wizard;
    const char *sections;
    const char *checked; // the wizard choice, or nullptr for none
};

// A row holds placeholders that the test resolves per run. With audio chosen and the service
// widgets hidden before, "SSSVVVHH=" becomes "SSSHHHHHH"; with video chosen and them shown, it
// becomes "SSSSSSHHS". Type 1 has three rows because its sections depend on both new and wizard.
const SectionsCase SectionsCases[] = {
    {0, true, true, "HSSSSSHHH", nullptr},
    {1, true, true, "HHHHHHSH=", "serverRadio"},
    {1, false, false, "SSSVVVHH=", "serverRadio"},
    {1, true, false, "HSSVVVHH=", "serverRadio"},
    {2, false, false, "SSSVVVHHH", "cameraRadio"},
    {2, true, true, "SSSVVVHHH", "cameraRadio"},
    {3, false, false, "HSSSHSHHH", "genericStreamRadio"},
    {4, false, false, "SSSHSSHHH", "videoEncoderRadio"},
    {5, false, false, "HSSSHSHHH", "streamCaptureRadio"},
    {6, false, false, "SSSHHHHHH", "speakerRadio"},
    {7, true, true, "HHHHHHHSH", "joystickRadio"},
    // The service pages keep an import choice: the first one when neither was taken.
    {8, true, true, "HHHHHHHHS", "importDevicesRadio"},
    {9, false, false, "HSSSSSHHH", nullptr},
};

TEST_F(ConfigDevicesFrame, SectionsByFormType)
{
    const auto state = [&] {
        const std::initializer_list<const char *> groups[] = {
            {"updateDeviceInfosButton"},
            {"streamGeneralBox"},
            {"streamParametersBox"},
            {"streamOptionsBox"},
            {"streamPtzBox"},
            {"overviewBox"},
            {"streamsImportBox"},
            {"joystickGeneralBox", "joystickSelectBox", "joystickHotKeysBox"},
            {"serviceConnectionBox", "serviceConnectionWidget", "importSettingsWidget"}};
        std::string shown;
        for (const auto &group : groups) {
            // A group yields one letter when its widgets agree. As soon as two differ it becomes
            // '?', which equals neither 'H' nor 'S' and so sticks for the rest of the group. No
            // expected string contains '?', so a half-shown group fails.
            char sight = 0;
            for (const char *name : group) {
                const char one = child(name)->isHidden() ? 'H' : 'S';
                sight = sight == 0 || sight == one ? one : '?';
            }
            shown += sight;
        }
        return shown;
    };
    // Thirteen rows run with video and with audio, and with the service widgets shown and hidden
    // before: 52 runs. Both starting states are needed for '=', since a single one could not tell
    // "left alone" from "set to that value".
    for (bool video : {true, false}) {
        for (const char *service : {"S", "H"}) {
            for (const SectionsCase &c : SectionsCases) {
                SCOPED_TRACE(testing::Message() << "type " << c.formType << " new " << c.isNew << " wizard " << c.wizard
                                                << " video " << video << " service before " << service);
                // Goes to the service type first so that each row starts from the same form. The
                // service widgets must be set after this call, which changes them itself.
                page->showForm(1, false, false, 8, false);
                for (const char *name : {"serviceConnectionBox", "serviceConnectionWidget", "importSettingsWidget"})
                    child(name)->setVisible(*service == 'S');
                if (video)
                    page->setVideoStreamChecked(true);
                else
                    page->setAudioStreamChecked(true);
                page->showForm(3, c.isNew, c.wizard, c.formType, false);
                std::string expected = c.sections;
                for (char &sight : expected) {
                    if (sight == 'V')
                        sight = video ? 'S' : 'H';
                    else if (sight == '=')
                        sight = *service;
                }
                EXPECT_EQ(state(), expected);
                // A null choice means that no radio button of the wizard stands for the type, and
                // chosenFormType() then reports 0.
                if (c.checked) {
                    EXPECT_TRUE(child<QRadioButton>(c.checked)->isChecked());
                } else {
                    EXPECT_EQ(page->chosenFormType(), 0);
                }
            }
        }
    }
    // Form types past the last change nothing.
    page->showForm(1, false, false, 2, false);
    // The sections and the choice are recorded after type 2, then type 10 is shown with page, new
    // and wizard all changed as well. Only the form type may decide, so both must come out equal.
    const std::string before = state();
    const int chosen = page->chosenFormType();
    page->showForm(3, true, true, 10, false);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(page->chosenFormType(), chosen);
}

TEST_F(ConfigDevicesFrame, TitlesByPageAndFormType)
{
    // Pages 1 to 4 put the word for the form type in brackets, and types without a word, such as 0
    // and 12, leave it empty. Pages 5 to 7 have wording of their own: type 8 reads "Service" on
    // page 1 but not on page 5.
    const struct {
        int page;
        int formType;
        const char *box;
        const char *title;
    } cases[] = {
        {1, 0, "deviceFormBox", "Configuration of a device (Type )"},
        {1, 1, "deviceFormBox", "Configuration of a device (Type Server)"},
        {2, 2, "streamTypeFormBox", "Configuration of a device (Type Camera)"},
        {3, 3, "streamFormBox", "Configuration of a device (Type Stream)"},
        {3, 4, "streamFormBox", "Configuration of a device (Type Video encoder)"},
        {3, 5, "streamFormBox", "Configuration of a device (Type Miscellaneous)"},
        {1, 6, "deviceFormBox", "Configuration of a device (Type Speaker)"},
        {4, 7, "joystickFormBox", "Configuration of a device (Type Joystick)"},
        {1, 8, "deviceFormBox", "Configuration of a device (Type Service)"},
        {3, 9, "streamFormBox", "Configuration of a device (Type Program)"},
        {1, 12, "deviceFormBox", "Configuration of a device (Type )"},
        {5, 8, "serviceFormBox", "Configuration of a service (Type Harnel)"},
        {6, 1, "serverFormBox", "Importation of devices (Type Server)"},
        {7, 9, "programFormBox", "Importation of programs"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        page->showForm(c.page, false, false, c.formType, false);
        EXPECT_EQ(child<QGroupBox>(c.box)->title(), QString::fromLatin1(c.title));
    }
    // Page 0 sets none; the others keep their last titles.
    page->showForm(0, true, true, 2, true);
    EXPECT_EQ(child<QGroupBox>("deviceFormBox")->title(), QStringLiteral("Configuration of a device (Type )"));
    EXPECT_EQ(child<QGroupBox>("streamFormBox")->title(), QStringLiteral("Configuration of a device (Type Program)"));
    EXPECT_EQ(child<QGroupBox>("programFormBox")->title(), QStringLiteral("Importation of programs"));
    EXPECT_TRUE(child<QGroupBox>("addDeviceBox")->title() == QStringLiteral("Add a device"));
    EXPECT_EQ(QConfigDevices::formTypeTitleWord(-1), QString());
}

TEST_F(ConfigDevicesFrame, NotifyFormChangedEmitsOnTheImportedServerPageAndMarksElsewhere)
{
    QSignalSpy changed(page.get(), &QConfigDevices::importDevicesFormChanged);
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        page->showForm(p, false, false, 2, false);
        page->setFormModified(false);
        // The count is taken after showForm, so the check covers only what notifyFormChanged()
        // emits.
        const int before = changed.count();
        page->notifyFormChanged();
        EXPECT_EQ(changed.count(), before + (p == 6 ? 1 : 0));
        EXPECT_EQ(modified(), p != 6);
        // A modified form disables this button. On page 6 the form is not marked, so the button
        // stays enabled there.
        EXPECT_EQ(page->updateDeviceInfosButton()->isEnabled(), p == 6);
    }
}

TEST_F(ConfigDevicesFrame, FormModifiedTouchesTheButtonsOnlyWhenTheirStateChanges)
{
    struct EnabledChanges : QObject {
        int count = 0;
        // Returning false lets the event go on to the button, so counting does not alter its
        // behaviour.
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::EnabledChange ? 1 : 0;
            return false;
        }
    } changes;
    for (QWidget *w :
         std::initializer_list<QWidget *>{page->cancelButton(), page->saveButton(), page->updateDeviceInfosButton()})
        w->installEventFilter(&changes);
    // The page is unmodified after construction, so this call has nothing to change. The next one
    // flips Cancel, Save and the device informations button, one event each, and its repetition
    // adds none.
    page->setFormModified(false);
    EXPECT_EQ(changes.count, 0);
    page->setFormModified(true);
    EXPECT_EQ(changes.count, 3);
    page->setFormModified(true);
    EXPECT_EQ(changes.count, 3);
}

TEST_F(ConfigDevicesFrame, AddButtonSwitchesToTheWizardWithAReset)
{
    page->showForm(3, false, false, 2, false);
    page->setStreamError(true, QStringLiteral("No stream"));
    page->setDeviceName(QStringLiteral("old"));
    // QAbstractButton::click() does nothing on a disabled button, and Add is disabled after
    // construction, so it has to be enabled before the click.
    page->setAddEnabled(true);
    // Drops the "type 2" entry made by the showForm call above, leaving only what the click
    // causes.
    handler.calls.clear();
    page->addButton()->click();
    EXPECT_TRUE(child("streamErrorLabel")->isHidden());
    EXPECT_TRUE(child<QLabel>("streamErrorLabel")->text().isEmpty());
    EXPECT_EQ(page->currentPage(), 0);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"reset", "type 0"}));
    EXPECT_TRUE(page->deviceName().isEmpty());
    EXPECT_EQ(commands(), "HSHHHH");
    EXPECT_FALSE(page->addButton()->isEnabled());
    EXPECT_EQ(page->chosenFormType(), 0) << "no choice is made for the operator";
}

TEST_F(ConfigDevicesFrame, CopyStreamDeviceIdUsesTheClipboardNotTheSelection)
{
    page->setStreamId(QStringLiteral("abc-123"));
    // A different text is put in first, so a leftover clipboard value cannot satisfy the check.
    // The mode is named because platforms such as X11 have a separate selection buffer.
    QGuiApplication::clipboard()->setText(QStringLiteral("other"), QClipboard::Clipboard);
    page->copyStreamDeviceID();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("abc-123"));
}

TEST_F(ConfigDevicesFrame, ChosenFormTypeOfTheImportsAndOfNoChoice)
{
    page->checkImportDevices();
    // Both import buttons report type 8, so the form type alone does not tell importing from
    // updating; the radio button itself has to be asked.
    EXPECT_EQ(page->chosenFormType(), 8);
    child<QRadioButton>("updateImportedDevicesRadio")->click();
    EXPECT_EQ(page->chosenFormType(), 8);
    // The wizard's service pages keep the import choice taken (their saves dispatch on it).
    page->showForm(5, true, true, 8, true);
    page->showForm(6, true, true, 8, false);
    EXPECT_TRUE(child<QRadioButton>("updateImportedDevicesRadio")->isChecked());
    EXPECT_EQ(page->chosenFormType(), 8);
    EXPECT_FALSE(page->saveButton()->isHidden());
    EXPECT_TRUE(page->createButton()->isHidden());
    // Going back to the first step with type 0 is what clears the choice, so the wizard starts
    // again with nothing taken.
    page->showForm(0, true, true, 0, true);
    EXPECT_EQ(page->chosenFormType(), 0);
    child<QRadioButton>("speakerRadio")->click();
    EXPECT_EQ(page->chosenFormType(), 6);
}

} // namespace
