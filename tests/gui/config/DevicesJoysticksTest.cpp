// The joystick form of the devices page over the fake joystick back end (two
// sticks, inputs "0" and "2"): the list of connected joysticks, the capture of
// a button into the hot-key table through the controller's application event
// filter, and the save with its checks, its rows and its failures.
#include "DevicesStoreFixture.h"
#include "MemberPagesFixture.h"
#include "SessionScope.h"

#include "app/controller/ApplicationController.h"
#include "app/events/JoystickEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/DeviceEvent.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/models/QHotKeyModel.h"
#include "media/modules/ModulesController.h"
#include "model/DeviceAction.h"
#include "support/FakeJoysticks.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/core/Properties.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProgressDialog>
#include <QTest>

namespace
{

using ConfigTest::DevicesCreateTest;

constexpr char kPadInput[] = "0";
constexpr char kStickInput[] = "2";

class DevicesJoysticksTest : public DevicesCreateTest
{
protected:
    void SetUp() override
    {
        sticks.attach(0, "Pad Zero", 2, 8);
        sticks.attach(2, "Stick Two");
        setDeviceActionsEnabled(true);
        DevicesCreateTest::SetUp();
        if (HasFatalFailure())
            return;
        dialog->resize(1200, 800);
        dialog->show();
    }
    void TearDown() override
    {
        DevicesCreateTest::TearDown();
        setDeviceActionList({});
        setDeviceActionsEnabled(true);
    }

    // "Add", the joystick choice and "Next": the wizard lists the joysticks.
    void openNewJoystickForm()
    {
        page()->addButton()->setEnabled(true);
        page()->addButton()->click();
        child<QRadioButton>("joystickRadio")->click();
        page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageJoystick);
    }
    QTreeView *list() const { return page()->joystickListView(); }
    QTreeView *table() const { return page()->joystickHotKeysView(); }
    void selectJoystick(const char *input)
    {
        const QModelIndexList found = list()->model()->match(list()->model()->index(0, 0), Qt::DisplayRole,
                                                             QString::fromLatin1(input), 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << input;
        list()->setCurrentIndex(found.first());
    }
    QStringList listedJoysticks() const
    {
        QStringList out;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            out << list()->model()->index(row, 0).data().toString() + QLatin1Char('|') +
                       list()->model()->index(row, 1).data().toString();
        return out;
    }
    QSharedPointer<DeviceAction> rowAction(int row) const
    {
        auto *proxy = qobject_cast<QHotKeyProxyModel *>(table()->model());
        return proxy ? proxy->actionAt(proxy->index(row, 0)) : QSharedPointer<DeviceAction>();
    }
    // A row added with "Add", given an action of its own.
    void addRow(int actionType, int actionId = DeviceAction::NoId)
    {
        page()->addHotKeyButton()->click();
        const QSharedPointer<DeviceAction> action = rowAction(table()->model()->rowCount() - 1);
        ASSERT_TRUE(action);
        action->setActionType(actionType);
        action->setActionId(actionId);
    }
    QRect keyCell(int row) const { return table()->visualRect(table()->model()->index(row, 0)); }
    void releaseOn(const QPoint &point) { QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, point); }
    void pressOn(const QPoint &point) { QTest::mousePress(table()->viewport(), Qt::LeftButton, {}, point); }
    // The key cell of a row made current and released on: the capture waits for a button.
    void captureInto(int row)
    {
        table()->setCurrentIndex(table()->model()->index(row, 0));
        releaseOn(keyCell(row).center());
    }
    // A button of a joystick, pressed or released, as the device manager thread posts it.
    static void sendButton(const char *input, int button, bool pressed = false)
    {
        TkDevice::JoystickEventRecord record;
        record.kind = TkDevice::JoystickEventRecord::KindButton;
        record.index = int16_t(button);
        record.value = pressed ? 1 : 0;
        auto *event = new QJoystickEvent(record);
        event->deviceName = TkCore::String(input);
        QCoreApplication::postEvent(qApp, event);
        QCoreApplication::sendPostedEvents(qApp, QUserEvent::Joystick);
    }
    bool highlighted(int row) const
    {
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(table()->model());
        const QModelIndex cell = proxy->mapToSource(proxy->index(row, 0));
        return cell.data(Qt::BackgroundRole).value<QBrush>().color() == QColor(Qt::darkBlue);
    }
    QStringList eventIds() const
    {
        QStringList out;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            out << QString::number(rowAction(row)->getEventType()) + QLatin1Char(':') + rowAction(row)->getEventId();
        return out;
    }
    QStringList liveActions() const
    {
        QStringList out;
        if (getDeviceActionList())
            for (const QSharedPointer<DeviceAction> &action : *getDeviceActionList())
                out << QStringLiteral("%1|%2|%3|%4")
                           .arg(action->getId())
                           .arg(action->getDeviceId())
                           .arg(action->getEventId())
                           .arg(action->getActionType());
        return out;
    }
    QStringList storedActions()
    {
        TvTest::SqliteFile check(databasePath());
        return check.rows(QStringLiteral("SELECT id, device_id, event_id, action_type FROM device_action ORDER BY id"));
    }
    // A new joystick on the pad named "Desk" with two hot keys (buttons 1 and 2),
    // stored through "Create"; the tree then shows it.
    void createDeskJoystick()
    {
        openNewJoystickForm();
        selectJoystick(kPadInput);
        page()->setJoystickName(QStringLiteral(" Desk "));
        for (int button : {1, 2}) {
            addRow(DeviceAction::ActionStopVideo);
            captureInto(table()->model()->rowCount() - 1);
            sendButton(kPadInput, button);
        }
        page()->createButton()->click();
    }
    // The application hot keys a new database holds (F1 and F2), in the program-wide list.
    void keepApplicationHotKeys()
    {
        QSharedPointer<DeviceActionList> actions = DeviceActionList::create();
        for (int id : {1, 2}) {
            QSharedPointer<DeviceAction> key = DeviceAction::create();
            key->setId(id);
            key->setEventType(DeviceAction::EventTypeTrigger);
            key->setEventId(QStringLiteral("F%1").arg(id));
            key->setActionType(id == 1 ? DeviceAction::ActionIdentifierCall : DeviceAction::ActionBookmark);
            actions->append(key);
        }
        setDeviceActionList(actions);
    }
    // A click on a row, as the operator selects it: "Remove" is enabled.
    void clickRow(int row)
    {
        const QModelIndex index = table()->model()->index(row, 0);
        table()->setCurrentIndex(index);
        emit table()->clicked(index);
    }

    TvTest::FakeJoysticks sticks;
};

// The labels of the progress dialogs shown while it lives.
class ShownProgress : public QObject
{
public:
    ShownProgress() { qApp->installEventFilter(this); }
    ~ShownProgress() override { qApp->removeEventFilter(this); }
    QStringList labels;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *progress = qobject_cast<QProgressDialog *>(watched))
                labels << progress->labelText() + QLatin1Char('|') + QString::number(progress->maximum());
        return false;
    }
};

TEST_F(DevicesJoysticksTest, UpdateListsBothJoysticksBehindItsProgress)
{
    TvTest::ModalBoxFixture boxes;
    ShownProgress progress;
    openNewJoystickForm();
    EXPECT_EQ(listedJoysticks(), QStringList({"0|Pad Zero", "2|Stick Two"}));
    EXPECT_FALSE(page()->addHotKeyButton()->isEnabled());
    EXPECT_EQ(progress.labels, QStringList({"Retrieving connected joysticks...|0"}));
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());

    // Another run lists them again, not twice.
    page()->updateJoystickListButton()->click();
    EXPECT_EQ(listedJoysticks(), QStringList({"0|Pad Zero", "2|Stick Two"}));
}

TEST_F(DevicesJoysticksTest, NoJoystickModuleShowsItsTextUnderError)
{
    openNewJoystickForm();
    ModulesController::instance()->disposeModules();
    TvTest::ModalBoxFixture boxes;
    page()->updateJoystickListButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().title, QStringLiteral("Error!"));
    EXPECT_EQ(shown.first().text, QStringLiteral("Unable to retrieve joysticks"));
    EXPECT_EQ(shown.first().icon, int(QMessageBox::Critical));
    EXPECT_TRUE(listedJoysticks().isEmpty());
    ModulesController::instance()->registerModules(TkCore::Properties());
}

TEST_F(DevicesJoysticksTest, SelectingAJoystickWhileAddingFillsTheCacheAndEnablesAdd)
{
    openNewJoystickForm();
    devices().formProperties().clear();
    selectJoystick(kStickInput);
    EXPECT_GT(devices().formProperties().size(), 0u) << "the general section of the stick";
    EXPECT_EQ(table()->model()->rowCount(), 0) << "a new joystick has no hot key yet";
    EXPECT_TRUE(page()->addHotKeyButton()->isEnabled());
}

TEST_F(DevicesJoysticksTest, ARemovedLastRowDisablesRemove)
{
    openNewJoystickForm();
    selectJoystick(kPadInput);
    addRow(DeviceAction::ActionStopVideo);
    addRow(DeviceAction::ActionStopVideo);
    table()->setCurrentIndex(table()->model()->index(1, 1));
    emit table()->clicked(table()->currentIndex());
    EXPECT_TRUE(page()->removeHotKeyButton()->isEnabled());
    page()->removeHotKeyButton()->click();
    EXPECT_EQ(table()->model()->rowCount(), 1);
    EXPECT_TRUE(page()->removeHotKeyButton()->isEnabled());
    table()->setCurrentIndex(table()->model()->index(0, 0));
    page()->removeHotKeyButton()->click();
    EXPECT_EQ(table()->model()->rowCount(), 0);
    EXPECT_FALSE(page()->removeHotKeyButton()->isEnabled());
}

// The capture, step by step: each step's effect on the rows, the highlight and
// the program-wide hot keys.
TEST_F(DevicesJoysticksTest, CaptureWritesButtonsOfTheSelectedJoystickIntoTheCurrentRow)
{
    openNewJoystickForm();
    selectJoystick(kPadInput);
    addRow(DeviceAction::ActionStopVideo);
    addRow(DeviceAction::ActionStopVideo);

    // A release on a key cell highlights it and holds the hot keys off.
    captureInto(0);
    EXPECT_TRUE(highlighted(0));
    EXPECT_FALSE(isDeviceActionsEnabled());
    // A pressed button writes nothing.
    sendButton(kPadInput, 3, true);
    EXPECT_EQ(eventIds(), QStringList({"0:", "0:"}));
    EXPECT_FALSE(isDeviceActionsEnabled());

    // A released button of the selected joystick: type 2 and its number; the
    // highlight ends, the capture stays on for further buttons.
    sendButton(kPadInput, 3);
    EXPECT_EQ(eventIds(), QStringList({"2:3", "0:"}));
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(isDeviceActionsEnabled());
    sendButton(kPadInput, 5);
    EXPECT_EQ(eventIds(), QStringList({"2:5", "0:"}));

    // A button another row uses changes nothing and keeps the highlight.
    captureInto(1);
    EXPECT_TRUE(highlighted(1));
    sendButton(kPadInput, 5);
    EXPECT_EQ(eventIds(), QStringList({"2:5", "0:"}));
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(isDeviceActionsEnabled());

    // A button of the other joystick is ignored but ends the highlight.
    sendButton(kStickInput, 7);
    EXPECT_EQ(eventIds(), QStringList({"2:5", "0:"}));
    EXPECT_FALSE(highlighted(1));
    EXPECT_TRUE(isDeviceActionsEnabled());

    // Without a current row nothing is written, and a used button is still refused.
    captureInto(1);
    table()->selectionModel()->clearCurrentIndex();
    sendButton(kPadInput, 5);
    EXPECT_TRUE(highlighted(1)) << "refused: row 0 uses it";
    sendButton(kPadInput, 6);
    EXPECT_EQ(eventIds(), QStringList({"2:5", "0:"}));
    EXPECT_FALSE(highlighted(1));

    // A release elsewhere than on a key cell, then a press, end the capture.
    captureInto(1);
    releaseOn(table()->visualRect(table()->model()->index(1, 1)).center());
    EXPECT_FALSE(highlighted(1));
    EXPECT_TRUE(isDeviceActionsEnabled());
    captureInto(1);
    pressOn(keyCell(1).center());
    EXPECT_TRUE(isDeviceActionsEnabled());
    sendButton(kPadInput, 4);
    EXPECT_EQ(eventIds(), QStringList({"2:5", "0:"})) << "no capture after a press";
}

TEST_F(DevicesJoysticksTest, ClosingTheDialogDuringACaptureSwitchesTheHotKeysBackOn)
{
    openNewJoystickForm();
    selectJoystick(kPadInput);
    addRow(DeviceAction::ActionStopVideo);
    captureInto(0);
    ASSERT_FALSE(isDeviceActionsEnabled());
    controller.reset();
    dialog.reset();
    EXPECT_TRUE(isDeviceActionsEnabled());
}

TEST_F(DevicesJoysticksTest, SaveChecksComeInOrderAndStoreNothing)
{
    struct Case {
        const char *name;
        QString joystickName;
        bool select;
        int actionType;
        QString message;
    };
    const QString hotKeys = QStringLiteral("Error on hot keys: some values are incomplete or incorrect.");
    const Case cases[] = {
        {"no name", QStringLiteral("  "), false, 1, QStringLiteral("The field name is mandatory")},
        {"no joystick", QStringLiteral("Desk"), false, 1, QStringLiteral("You must select a joystick in a list")},
        {"type 1 without target", QStringLiteral("Desk"), true, DeviceAction::ActionPlayMosaic, hotKeys},
        {"type 8 without target", QStringLiteral("Desk"), true, DeviceAction::ActionStopVideo, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openNewJoystickForm();
        if (c.select)
            selectJoystick(kPadInput);
        page()->setJoystickName(c.joystickName);
        if (c.select) {
            addRow(c.actionType);
            captureInto(0);
            sendButton(kPadInput, 1);
        }
        TvTest::ModalBoxFixture boxes;
        const QString before = TvTest::logicalDump(databasePath());
        page()->createButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_NE(TvTest::logicalDump(databasePath()), before);
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().text, c.message);
            EXPECT_EQ(TvTest::logicalDump(databasePath()), before);
        }
    }
}

TEST_F(DevicesJoysticksTest, NewJoystickStoresItsRowPropertiesAndHotKeys)
{
    keepApplicationHotKeys();
    TvTest::ModalBoxFixture boxes;
    createDeskJoystick();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();

    TvTest::SqliteFile check(databasePath());
    const QStringList rows = check.rows(QStringLiteral("SELECT id, name, category_id, access_input FROM device"));
    ASSERT_EQ(rows.size(), 1);
    const QString id = rows.first().section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(rows.first().section(QLatin1Char('|'), 1), QStringLiteral("Desk|7|0"));
    EXPECT_GT(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties WHERE device_id = %1").arg(id)).toInt(),
              0);
    EXPECT_EQ(storedActions(), QStringList({"1|-1|F1|9", "2|-1|F2|10", QStringLiteral("3|%1|1|8").arg(id),
                                            QStringLiteral("4|%1|2|8").arg(id)}));
    // The program-wide lists: the joystick, and its hot keys before the other ones.
    ASSERT_TRUE(getNamedDeviceList());
    const QSharedPointer<NamedDevice> live = getNamedDeviceList()->getById(id.toUInt());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->getName(), QStringLiteral("Desk"));
    EXPECT_EQ(liveActions(), QStringList({QStringLiteral("3|%1|1|8").arg(id), QStringLiteral("4|%1|2|8").arg(id),
                                          "1|-1|F1|9", "2|-1|F2|10"}));
    // The tree shows the new joystick with its form and its hot keys.
    EXPECT_TRUE(currentTreeText().startsWith(QStringLiteral("Desk")));
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageJoystick);
    EXPECT_EQ(page()->joystickName(), QStringLiteral("Desk"));
    EXPECT_EQ(eventIds(), QStringList({"2:1", "2:2"}));
}

TEST_F(DevicesJoysticksTest, StoredJoystickLosesItsRemovedHotKeyAndTakesTheOtherStick)
{
    keepApplicationHotKeys();
    TvTest::ModalBoxFixture boxes;
    createDeskJoystick();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    const QSharedPointer<NamedDevice> live = getNamedDeviceList()->first();
    const QString id = QString::number(live->getId());

    select(QStringLiteral("Desk"));
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageJoystick);
    // The form of a stored joystick finds its stick in the list and shows its hot keys.
    EXPECT_EQ(list()->currentIndex().data().toString(), QString::fromLatin1(kPadInput));
    EXPECT_TRUE(page()->addHotKeyButton()->isEnabled());
    ASSERT_EQ(eventIds(), QStringList({"2:1", "2:2"}));
    // Choosing a stick shows the stored hot keys again: it comes first.
    selectJoystick(kStickInput);
    clickRow(0);
    page()->removeHotKeyButton()->click();
    page()->setJoystickName(QStringLiteral("Console"));
    page()->saveButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();

    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, name, access_input FROM device")),
              QStringList({id + QStringLiteral("|Console|2")}));
    EXPECT_EQ(storedActions(), QStringList({"1|-1|F1|9", "2|-1|F2|10", QStringLiteral("4|%1|2|8").arg(id)}));
    EXPECT_EQ(liveActions(), QStringList({QStringLiteral("4|%1|2|8").arg(id), "1|-1|F1|9", "2|-1|F2|10"}));
    // The same object, renamed and on the other stick; its row replaced and current.
    EXPECT_EQ(getNamedDeviceList()->size(), 1);
    EXPECT_EQ(live->getName(), QStringLiteral("Console"));
    EXPECT_EQ(live->getDevice()->accessInput(), TkCore::String(kStickInput));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 1);
    EXPECT_TRUE(currentTreeText().startsWith(QStringLiteral("Console")));
    EXPECT_EQ(list()->currentIndex().data().toString(), QString::fromLatin1(kStickInput));
    EXPECT_FALSE(page()->saveButton()->isEnabled());
}

// A failed hot-key write rolls everything back and leaves memory as it was:
// no device joins the program-wide list, the stored joystick keeps its name.
TEST_F(DevicesJoysticksTest, FailedHotKeyWriteLeavesDatabaseAndMemoryAsTheyWere)
{
    keepApplicationHotKeys();
    {
        TvTest::SqliteFile trigger(databasePath());
        ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER refuse_action BEFORE INSERT ON device_action WHEN "
                                                "NEW.event_id = '2' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    TvTest::ModalBoxFixture boxes;
    const QString before = TvTest::logicalDump(databasePath());
    createDeskJoystick();
    QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Cannot update hot keys in database."));
    EXPECT_EQ(TvTest::logicalDump(databasePath()), before);
    EXPECT_TRUE(!getNamedDeviceList() || getNamedDeviceList()->isEmpty());
    EXPECT_EQ(liveActions(), QStringList({"1|-1|F1|9", "2|-1|F2|10"}));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 0);
    EXPECT_EQ(eventIds(), QStringList({"2:1", "2:2"}));
    EXPECT_EQ(rowAction(0)->getId(), DeviceAction::NoId) << "the rolled-back insert gave it no id";

    // Without the trigger the same form is stored, its hot keys inserted once.
    {
        TvTest::SqliteFile check(databasePath());
        ASSERT_TRUE(check.exec(QStringLiteral("DROP TRIGGER refuse_action")));
    }
    boxes.clear();
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    EXPECT_EQ(storedActions().size(), 4);

    // A stored joystick whose save fails keeps its name in memory.
    {
        TvTest::SqliteFile trigger(databasePath());
        ASSERT_TRUE(trigger.exec(QStringLiteral(
            "CREATE TRIGGER refuse_update BEFORE UPDATE ON device BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    select(QStringLiteral("Desk"));
    page()->setJoystickName(QStringLiteral("Console"));
    boxes.clear();
    page()->saveButton()->click();
    shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Cannot add device in database."));
    EXPECT_EQ(getNamedDeviceList()->first()->getName(), QStringLiteral("Desk"));
}

TEST_F(DevicesJoysticksTest, ASaveWhoseOpenBeginOrCommitFailsIsReportedAndLeavesNothingBehind)
{
    struct Case {
        const char *name;
        ConfigTest::FailInstanceStep::Step step;
        QString message;
    };
    const Case cases[] = {
        {"open", ConfigTest::FailInstanceStep::Open, QStringLiteral("Cannot open the database.")},
        {"begin", ConfigTest::FailInstanceStep::Begin, QStringLiteral("Cannot update database.")},
        {"commit", ConfigTest::FailInstanceStep::Commit, QStringLiteral("Cannot update database.")},
    };
    ConfigTest::FailInstanceStep hooks;
    hooks.instance = QStringLiteral("config_savenewjoystick");
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
    TvTest::ModalBoxFixture boxes;
    const QString before = TvTest::logicalDump(databasePath());
    openNewJoystickForm();
    selectJoystick(kPadInput);
    page()->setJoystickName(QStringLiteral("Desk"));
    addRow(DeviceAction::ActionStopVideo);
    captureInto(0);
    sendButton(kPadInput, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.step = c.step;
        boxes.clear();
        page()->createButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, c.message);
        EXPECT_EQ(hooks.step, ConfigTest::FailInstanceStep::None);
        EXPECT_EQ(TvTest::logicalDump(databasePath()), before);
        EXPECT_TRUE(!getNamedDeviceList() || getNamedDeviceList()->isEmpty());
        EXPECT_TRUE(liveActions().isEmpty());
        EXPECT_EQ(rowAction(0)->getId(), DeviceAction::NoId);
    }
    DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);
}

class DevicesJoysticksSessionTest : public DevicesJoysticksTest
{
protected:
    static void SetUpTestSuite()
    {
        DevicesJoysticksTest::SetUpTestSuite();
        session = new TvTest::UserSessionPeer();
        sessionStarted = session->start();
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
        DevicesJoysticksTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DevicesJoysticksTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(sessionStarted);
        ASSERT_TRUE(session->reset());
        scope.emplace(session->port);
    }
    void TearDown() override
    {
        scope.reset();
        DevicesJoysticksTest::TearDown();
    }
    static int uploads() { return int(session->requestsTo(UserSessionServiceController::FinalizePath).size()); }

    inline static TvTest::UserSessionPeer *session = nullptr;
    inline static bool sessionStarted = false;
    std::optional<ConfigTest::SessionScope> scope;
};

// In a user session the configuration lives on the server: no row is written,
// new objects take the largest identifier of their list plus 1, and each save
// uploads the configuration once.
TEST_F(DevicesJoysticksSessionTest, SaveWritesNoRowNumbersAfterTheListsAndUploadsOnce)
{
    keepApplicationHotKeys();
    const QSharedPointer<NamedDevice> camera =
        makeDevice(6, 2, ConfigTest::kActiCamera, QStringLiteral("Camera"), ConfigTest::kCameraTree);
    getNamedDeviceList() = NamedDeviceList::create();
    ModelController::instance()->setDevices(getNamedDeviceList());
    getNamedDeviceList()->append(camera);
    const QString before = TvTest::logicalDump(databasePath());
    TvTest::ModalBoxFixture boxes;
    createDeskJoystick();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    EXPECT_EQ(TvTest::logicalDump(databasePath()), before);
    EXPECT_EQ(uploads(), 1);
    ASSERT_EQ(getNamedDeviceList()->size(), 2);
    EXPECT_EQ(getNamedDeviceList()->at(1)->getId(), 7u);
    EXPECT_EQ(liveActions(), QStringList({"3|7|1|8", "4|7|2|8", "1|-1|F1|9", "2|-1|F2|10"}));

    // A stored joystick: its removed hot key leaves the list only, one more upload.
    select(QStringLiteral("Desk"));
    clickRow(1);
    page()->removeHotKeyButton()->click();
    page()->saveButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    EXPECT_EQ(TvTest::logicalDump(databasePath()), before);
    EXPECT_EQ(uploads(), 2);
    EXPECT_EQ(liveActions(), QStringList({"3|7|1|8", "1|-1|F1|9", "2|-1|F2|10"}));
}

// Fault: a refused upload ended the save as if saved. It shows its message,
// and what went to the server before the refusal carried the joystick.
TEST_F(DevicesJoysticksSessionTest, ARefusedUploadOfTheSaveIsShownAfterSendingTheChange)
{
    keepApplicationHotKeys();
    scope.reset();
    scope.emplace(session->port, &ApplicationController::userSessionConfigurationDocument);
    ASSERT_TRUE(session->script(UserSessionServiceController::FinalizePath, 500));
    TvTest::ModalBoxFixture boxes;
    createDeskJoystick();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, ConfigTest::kUploadRefused);
    EXPECT_TRUE(ConfigTest::uploadedConfiguration(*session).contains("name=\"Desk\""))
        << ConfigTest::uploadedConfiguration(*session).toStdString();
    EXPECT_EQ(uploads(), 1);
}

} // namespace
