// The general page's controller: its wiring, the capture of hot-key
// combinations on the hot-key table, the editors and the Remove button, and
// the program's hot keys after a dialog closed in the middle of a capture.
#include "GeneralControllerFixture.h"

#include "gui/config/MediaItemDelegate.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/main/ActionsSupport.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/models/QHotKeyComboBoxDelegate.h"
#include "gui/search/QSearchModeManager.h"
#include "model/DeviceAction.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <functional>

using namespace GeneralTest;

namespace
{

// These texts are compared whole with the text of the recorded message boxes, so a reworded
// refusal in the controller has to be repeated here letter by letter.
const QString kInvalid = QStringLiteral("Hot key denied: invalid combination.");
const QString kTooMany = QStringLiteral("Hot key denied: no more than four keys in the combination.");
const QString kUsed = QStringLiteral("Hot key denied: combination already used.");

// Reads the headers through the model that the view holds, so for a table behind a proxy it checks
// the columns as the operator sees them, not those of the source model.
QStringList headers(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    return texts;
}

// Keeps message boxes and skips the other kinds of record, in the order they were recorded. An
// empty list therefore says only that no message box came, not that no box opened.
QStringList boxTexts(const TvTest::ModalBoxFixture &boxes)
{
    QStringList texts;
    for (const TvTest::ModalBoxRecord &record : boxes.records()) {
        if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
            texts << record.text;
    }
    return texts;
}

TEST_F(GeneralControllerTest, WiringBuildsTheHotKeyAndExpertTablesAndTheStartupCombo)
{
    open();
    EXPECT_EQ(headers(hotKeys()->model()), QStringList({QStringLiteral("Command"), QStringLiteral("Identifier"),
                                                        QStringLiteral("Action"), QStringLiteral("Detail")}));
    // Other tests in this file click column 0 as a literal when they want a capture, so moving the
    // key column means changing them as well as this line.
    EXPECT_EQ(hotKeyProxy()->getKeyColumn(), 0);
    EXPECT_EQ(hotKeyProxy()->getIdentifierColumn(), 1);
    EXPECT_EQ(hotKeyProxy()->sourceModel()->columnCount(), 4);
    EXPECT_NE(qobject_cast<QHotKeyComboBoxDelegate *>(hotKeys()->itemDelegate()), nullptr);
    // A Qt view does not take ownership of the delegate it is given. The parent is what deletes
    // the delegate, and it ties its life to the table's.
    EXPECT_EQ(hotKeys()->itemDelegate()->parent(), hotKeys()) << "the delegate belongs to the table";
    EXPECT_EQ(hotKeyProxy()->parent(), &general());

    EXPECT_EQ(headers(expertView()->model()), QStringList({QStringLiteral("Key"), QStringLiteral("Value")}));
    EXPECT_NE(dynamic_cast<QPreferenceProxyModel *>(expertView()->model()), nullptr);

    QComboBox *startup = generalPage()->startupViewItemCombo();
    EXPECT_NE(qobject_cast<QStandardItemModel *>(startup->model()), nullptr);
    // A model with no parent is not deleted by the combo or the page. Its end depends on the
    // controller alone, which the last lines of this test check.
    EXPECT_EQ(startup->model()->parent(), nullptr) << "the controller owns the start-up list";
    EXPECT_NE(dynamic_cast<MediaItemDelegate *>(startup->itemDelegate()), nullptr);
    EXPECT_EQ(startup->itemDelegate()->parent(), startup);

    EXPECT_FALSE(generalPage()->saveButton()->isEnabled()) << "the page opens unmodified";
    EXPECT_FALSE(generalPage()->cancelButton()->isEnabled());

    // The start-up list dies with the controller; the combo survives it.
    QPointer<QAbstractItemModel> startupModel = startup->model();
    // Only the controller is destroyed; the dialog with its combo stays. The QPointer turns null
    // when the model is deleted, so the check reads no freed memory.
    controller.reset();
    EXPECT_TRUE(startupModel.isNull());
}

// The connection table: each control's signal reaches exactly its slot of the
// controller, once, and no other slot of it. Taking each connection away
// tells whether it was there; what is left afterwards would be a stray one.
TEST_F(GeneralControllerTest, EachControlOfTheConnectionTableReachesItsSlotOnly)
{
    using C = QConfigGeneralController;
    open();
    QConfigGeneral *v = generalPage();
    C *g = &general();
    // The sender is kept beside the closure because the closure names one signal and one slot,
    // while the sweep at the end needs the bare object to look for connections of other kinds.
    struct Row {
        const char *name;
        QObject *sender;
        std::function<bool()> disconnectSlot;
    };
    // Captures by value because the returned closure outlives this call. It serves the rows whose
    // signal is clicked and whose slot takes no argument; the combo, the tables and the proxy need
    // a signal of their own and write out their disconnect.
    const auto button = [g](QPushButton *b, void (C::*slot)()) {
        return [g, b, slot] { return QObject::disconnect(b, &QPushButton::clicked, g, slot); };
    };
    const Row rows[] = {
        {"database refresh", v->databaseRefreshButton(), button(v->databaseRefreshButton(), &C::updateDatabaseList)},
        {"database test", v->databaseTestButton(), button(v->databaseTestButton(), &C::testDatabase)},
        {"database upgrade", v->databaseUpgradeButton(), button(v->databaseUpgradeButton(), &C::upgradeDatabase)},
        {"FTP test", v->ftpTestButton(), button(v->ftpTestButton(), &C::testFTPBackup)},
        {"user-session test", v->userSessionTestButton(),
         button(v->userSessionTestButton(), &C::testUserSessionService)},
        {"export", v->exportConfigurationButton(), button(v->exportConfigurationButton(), &C::exportConfig)},
        {"import", v->importConfigurationButton(), button(v->importConfigurationButton(), &C::importConfig)},
        {"mode", v->modeButton(), button(v->modeButton(), &C::configModeButtonClicked)},
        {"cancel", v->cancelButton(), button(v->cancelButton(), &C::cancelGeneralForm)},
        {"save", v->saveButton(), button(v->saveButton(), &C::saveGeneralForm)},
        {"sound mode", v->soundFileTypeCombo(),
         [&] { return QObject::disconnect(v->soundFileTypeCombo(), &QComboBox::activated, g, &C::updateSoundMode); }},
        {"sound import", v->soundImportButton(), button(v->soundImportButton(), &C::importSoundFile)},
        {"sound test", v->soundTestButton(), button(v->soundTestButton(), &C::testSoundFile)},
        {"hot-key table", v->hotKeysView(),
         [&] { return QObject::disconnect(v->hotKeysView(), &QTreeView::clicked, g, &C::hotKeyTreeViewClicked); }},
        {"hot-key add", v->hotKeyAddButton(), button(v->hotKeyAddButton(), &C::addHotKey)},
        {"hot-key remove", v->hotKeyRemoveButton(), button(v->hotKeyRemoveButton(), &C::removeHotKey)},
        {"expert table", v->expertModeView(),
         [&] {
             return QObject::disconnect(v->expertModeView(), &QTreeView::clicked, g, &C::expertModeTreeViewClicked);
         }},
        {"expert proxy", v->expertModeView()->model(),
         [&] {
             // The signal belongs to the model set on the view, which is the proxy. An edit
             // reaches the controller from there, so the source model would be the wrong sender to
             // test.
             return QObject::disconnect(v->expertModeView()->model(), &QAbstractItemModel::dataChanged, g,
                                        &C::expertModeTreeViewDataChanged);
         }},
        {"expert add", v->expertModeAddButton(), button(v->expertModeAddButton(), &C::expertModeAddButtonClicked)},
        {"expert remove", v->expertModeRemoveButton(),
         button(v->expertModeRemoveButton(), &C::expertModeRemoveButtonClicked)},
        {"expert apply", v->expertModeApplyButton(),
         button(v->expertModeApplyButton(), &C::expertModeProfileApplyClicked)},
    };
    for (const Row &row : rows) {
        EXPECT_TRUE(row.disconnectSlot()) << row.name << ": not connected to its slot";
        EXPECT_FALSE(row.disconnectSlot()) << row.name << ": connected twice";
    }
    // Null for signal and slot matches whatever still joins this sender to the controller. The
    // loop has to come after the first one: run earlier, it would remove a row's proper connection
    // and report it as a stray. Connections from the sender to other objects are left alone.
    for (const Row &row : rows)
        EXPECT_FALSE(QObject::disconnect(row.sender, nullptr, g, nullptr)) << row.name << ": another slot too";
}

// Releasing the mouse on a key cell, then typing: what each combination gives
// the row, and which message refuses it.
TEST_F(GeneralControllerTest, CapturedCombinationsTable)
{
    // A case is told apart by eventId: with a text the combination must be stored under it, with
    // null the row must stay unbound. An empty message stands for no message box.
    struct Case {
        const char *name;
        std::initializer_list<int> keys;
        const char *eventId; // null: refused
        QString message;
    };
    // The accepted combinations differ from one another because the rows pile up in one table, and
    // a repeated one would be refused as already used. In the last case four modifiers and F5 make
    // five keys: the shape is that of an accepted combination, so it is the count above four that
    // refuses it.
    const Case cases[] = {
        {"Control+Shift+F5", {Qt::Key_Control, Qt::Key_Shift, Qt::Key_F5}, "Ctrl+Shift+F5", QString()},
        {"F5 alone", {Qt::Key_F5}, "F5", QString()},
        {"Alt+Q", {Qt::Key_Alt, Qt::Key_Q}, "Alt+Q", QString()},
        {"A alone", {Qt::Key_A}, nullptr, kInvalid},
        {"Control alone", {Qt::Key_Control}, nullptr, kInvalid},
        {"A+B", {Qt::Key_A, Qt::Key_B}, nullptr, kInvalid},
        {"Control+A+B", {Qt::Key_Control, Qt::Key_A, Qt::Key_B}, nullptr, kInvalid},
        {"five keys", {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_F5}, nullptr, kTooMany},
    };
    openShown(QStringLiteral("Hot keys"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so a message from the case before cannot be taken for one
        // of this case.
        TvTest::ModalBoxFixture boxes;
        const int row = addHotKeyRow();
        clickHotKeyCell(row, hotKeyProxy()->getKeyColumn());
        // Checked before typing: without a running capture the keys would be ignored, and the
        // refused cases would find an unbound row for the wrong reason.
        ASSERT_FALSE(isDeviceActionsEnabled()) << "the capture holds the program's hot keys off";
        typeOnHotKeys(c.keys);

        EXPECT_EQ(boxTexts(boxes), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        const QSharedPointer<DeviceAction> action = actionOfRow(row);
        ASSERT_TRUE(action);
        if (c.eventId) {
            const QString id = QString::fromLatin1(c.eventId);
            EXPECT_EQ(action->getEventType(), DeviceAction::EventTypeTrigger);
            EXPECT_EQ(action->getEventId(), id);
            // Portable text spells the modifiers the same on each platform and in each language,
            // so the expected sequence does not depend on where the test runs.
            EXPECT_EQ(action->getKeySequence(), QKeySequence::fromString(id, QKeySequence::PortableText));
            EXPECT_EQ(hotKeyProxy()->index(row, 0).data().toString(), id) << "the key cell shows it";
        } else {
            // A refusal must leave the new row as it was added. An event type of trigger with an
            // empty identifier would be a half-written binding.
            EXPECT_EQ(action->getEventType(), DeviceAction::EventTypeNone);
            EXPECT_TRUE(action->getEventId().isEmpty());
            EXPECT_TRUE(action->getKeySequence().isEmpty());
        }
        // Holds for both branches: a refused combination ends the capture just as an accepted one
        // does, with the hot keys on again and the cell's highlight gone.
        EXPECT_TRUE(isDeviceActionsEnabled()) << "the key release ends the capture";
        EXPECT_FALSE(anyCellHighlighted());
    }
}

TEST_F(GeneralControllerTest, ACombinationIsRefusedOnlyWhenAnotherRowHasIt)
{
    openShown(QStringLiteral("Hot keys"));
    const int first = addHotKeyRow();
    const int second = addHotKeyRow();
    TvTest::ModalBoxFixture boxes;
    // The first pass binds the row, the second types the same combination on it again. A duplicate
    // check that included the row itself would refuse the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        clickHotKeyCell(first, 0);
        typeOnHotKeys({Qt::Key_Control, Qt::Key_F7});
    }
    EXPECT_TRUE(boxTexts(boxes).isEmpty()) << "the row itself is not compared";
    EXPECT_EQ(actionOfRow(first)->getEventId(), QStringLiteral("Ctrl+F7"));

    clickHotKeyCell(second, 0);
    typeOnHotKeys({Qt::Key_Control, Qt::Key_F7});
    EXPECT_EQ(boxTexts(boxes), QStringList{kUsed});
    // The refused row stays unbound, and the capture is over, so the next attempt on it needs a
    // new click.
    EXPECT_TRUE(actionOfRow(second)->getEventId().isEmpty());
    EXPECT_EQ(actionOfRow(second)->getEventType(), DeviceAction::EventTypeNone);
    EXPECT_TRUE(isDeviceActionsEnabled());

    // Another combination on the second row is taken.
    clickHotKeyCell(second, 0);
    typeOnHotKeys({Qt::Key_Shift, Qt::Key_F7});
    EXPECT_EQ(actionOfRow(second)->getEventId(), QStringLiteral("Shift+F7"));
    // Still the one message from the refused Ctrl+F7, as the recorder spans all the attempts of
    // this test; Shift+F7 added none.
    EXPECT_EQ(boxes.count(), 1);
}

// Fault: the table's keyboard search took the typed text during a capture and
// moved the current row to a row whose key began with it; the combination was
// written there, over that row's own.
TEST_F(GeneralControllerTest, ACapturedCombinationLandsOnTheClickedRowWhateverItsTextSpells)
{
    openShown(QStringLiteral("Hot keys"));
    const int bound = addHotKeyRow();
    const int clicked = addHotKeyRow();
    clickHotKeyCell(bound, 0);
    typeOnHotKeys({Qt::Key_Shift, Qt::Key_F7});
    ASSERT_EQ(actionOfRow(bound)->getEventId(), QStringLiteral("Shift+F7"));

    TvTest::ModalBoxFixture boxes;
    clickHotKeyCell(clicked, 0);
    // The letter S is chosen because the bound row shows Shift+F7, which begins with it. If the
    // table's keyboard search received the letter, that row would be a hit and would become the
    // current one.
    typeOnHotKeys({Qt::Key_Shift, Qt::Key_S});
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(actionOfRow(clicked)->getEventId(), QStringLiteral("Shift+S"));
    EXPECT_EQ(actionOfRow(bound)->getEventId(), QStringLiteral("Shift+F7")) << "the other row keeps its binding";
    // The stored identifier tells where the combination went; the current row tells that the
    // selection did not wander on the way there.
    EXPECT_EQ(hotKeys()->currentIndex().row(), clicked) << "the keys moved no row";
    EXPECT_TRUE(isDeviceActionsEnabled());
}

TEST_F(GeneralControllerTest, KeysTypedWithoutAKeyCellReleasedAreIgnored)
{
    openShown(QStringLiteral("Hot keys"));
    const int row = addHotKeyRow();
    TvTest::ModalBoxFixture boxes;
    hotKeys()->setFocus();
    // Focus and current cell are set from code, so the table emits no clicked signal. Being on the
    // key cell is not enough to start a capture.
    hotKeys()->setCurrentIndex(hotKeyProxy()->index(row, 0));
    typeOnHotKeys({Qt::Key_Control, Qt::Key_F6});
    // A alone is refused with a message while a capture runs, as the combinations table shows.
    // That no box comes here proves that the key was not looked at, where Control+F6 alone would
    // only prove that nothing was stored.
    typeOnHotKeys({Qt::Key_A});
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(actionOfRow(row)->getEventId().isEmpty());
    EXPECT_TRUE(isDeviceActionsEnabled());

    // A click on another column ends a capture before any key comes.
    clickHotKeyCell(row, 0);
    ASSERT_FALSE(isDeviceActionsEnabled());
    // The action cell opens an editor at once, and that click has to give the hot keys back
    // although no key was released.
    clickHotKeyCell(row, hotKeyProxy()->getActionColumn());
    EXPECT_TRUE(isDeviceActionsEnabled());
    EXPECT_FALSE(anyCellHighlighted());
    // The editor opened by the click may hold the focus, so it is put back on the table before
    // typing. F6 is a function key, which a running capture would accept without a modifier.
    hotKeys()->setFocus();
    typeOnHotKeys({Qt::Key_F6});
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(actionOfRow(row)->getEventId().isEmpty());
}

// Keys held before the cell was clicked are no part of the combination.
TEST_F(GeneralControllerTest, AKeyHeldBeforeTheClickIsNotInTheCombination)
{
    openShown(QStringLiteral("Hot keys"));
    const int row = addHotKeyRow();
    clickHotKeyCell(row, 0);
    // Only the press is sent. A release would end the capture, and the second click would then
    // start from an empty state in any case.
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(hotKeys(), &control);
    // A new click before the release: the held Control is forgotten with it.
    clickHotKeyCell(row, 0);
    typeOnHotKeys({Qt::Key_F8});
    // Had the held Control been remembered, the identifier would be Ctrl+F8.
    EXPECT_EQ(actionOfRow(row)->getEventId(), QStringLiteral("F8"));
}

// What a click on each column of a row opens: an editor at once, or the
// capture in dark blue.
TEST_F(GeneralControllerTest, ClickedColumnTable)
{
    struct Case {
        const char *name;
        int column;
        bool editor;
    };
    const Case cases[] = {
        {"Command", 0, false},
        {"Identifier", 1, true},
        {"Action", 2, true},
        {"Detail", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openShown(QStringLiteral("Hot keys"));
        const int row = addHotKeyRow();
        // Adding the row has already marked the form changed. Clearing the mark lets the Save
        // button's state further down speak for the click alone.
        generalPage()->setFormModified(false);
        clickHotKeyCell(row, c.column);
        // The view places its cell editors as direct children of the viewport, so their number is
        // the number of open editors: one for columns 1 to 3, none for the key column.
        EXPECT_EQ(hotKeys()->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(),
                  c.editor ? 1 : 0);
        // Editor and capture exclude each other: the hot keys stay on exactly when an editor
        // opened, and a cell is highlighted exactly when none did.
        EXPECT_EQ(isDeviceActionsEnabled(), c.editor) << "only the key cell starts a capture";
        EXPECT_EQ(anyCellHighlighted(), !c.editor);
        if (!c.editor) {
            const QBrush background = hotKeyProxy()->index(row, c.column).data(Qt::BackgroundRole).value<QBrush>();
            EXPECT_EQ(background.color(), QColor(Qt::darkBlue));
            // The neighbouring cell may have no background or one of another colour; both pass.
            // Only the capture's dark blue would show that the highlight had spread along the row.
            EXPECT_FALSE(hotKeyProxy()->index(row, 1).data(Qt::BackgroundRole).isValid() &&
                         hotKeyProxy()->index(row, 1).data(Qt::BackgroundRole).value<QBrush>().color() ==
                             QColor(Qt::darkBlue))
                << "only the clicked cell";
        }
        EXPECT_TRUE(generalPage()->hotKeyRemoveButton()->isEnabled());
        EXPECT_TRUE(generalPage()->saveButton()->isEnabled()) << "a click marks the form changed";
        // Each case opens its own dialog, so the old pair goes first, the controller before the
        // dialog whose widgets it is connected to.
        controller.reset();
        dialog.reset();
        // The key column's case ends in the middle of a capture. Setting the switch by hand keeps
        // the cases independent, so a later one cannot fail because of the state left here.
        setDeviceActionsEnabled(true);
    }
}

TEST_F(GeneralControllerTest, RemoveIsEnabledBySelectingARowAndDisabledWithTheLastRow)
{
    openShown(QStringLiteral("Hot keys"));
    QPushButton *remove = generalPage()->hotKeyRemoveButton();
    addHotKeyRow();
    addHotKeyRow();
    EXPECT_EQ(hotKeyRows(), 2);
    // Adding rows is not selecting one: the button stays off until a row is clicked.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(generalPage()->saveButton()->isEnabled()) << "adding marks the form changed";

    // No current row: nothing goes.
    hotKeys()->setCurrentIndex(QModelIndex());
    // A disabled button ignores click(), so it is enabled by hand to reach the slot with no
    // current row. The slot has to cope with that by itself and not rely on the button's state.
    remove->setEnabled(true);
    remove->click();
    EXPECT_EQ(hotKeyRows(), 2);

    clickHotKeyCell(1, 0);
    EXPECT_TRUE(remove->isEnabled());
    // The shared pointer is kept to compare identity. Both rows are unbound and look alike, so
    // their contents could not tell which of the two was removed.
    const QSharedPointer<DeviceAction> kept = actionOfRow(0);
    remove->click();
    ASSERT_EQ(hotKeyRows(), 1);
    EXPECT_EQ(actionOfRow(0), kept) << "the current row went";
    // One row is left, so there is still something to remove and the button stays on.
    EXPECT_TRUE(remove->isEnabled());

    generalPage()->setFormModified(false);
    // The current index is set in column 2, not in the key column, as removal goes by the row.
    // Setting it from code also opens no editor and starts no capture.
    hotKeys()->setCurrentIndex(hotKeyProxy()->index(0, 2));
    remove->click();
    EXPECT_EQ(hotKeyRows(), 0);
    EXPECT_FALSE(remove->isEnabled()) << "the last row went";
    // The mark was cleared just before, so it is the removal that enabled Save again.
    EXPECT_TRUE(generalPage()->saveButton()->isEnabled());

    addHotKeyRow();
    clickHotKeyCell(0, 0);
    EXPECT_TRUE(remove->isEnabled()) << "selecting a row enables it again";
}

// Fault: the program's hot keys stayed off for good when the dialog went
// during a capture.
TEST_F(GeneralControllerTest, DestroyingTheControllerDuringACaptureSwitchesTheHotKeysOn)
{
    openShown(QStringLiteral("Hot keys"));
    addHotKeyRow();
    clickHotKeyCell(0, 0);
    ASSERT_FALSE(isDeviceActionsEnabled());
    // No key is released and no other cell is clicked, so the controller's end is the only thing
    // left that can close the capture. The dialog is still there at this point.
    controller.reset();
    EXPECT_TRUE(isDeviceActionsEnabled());
}

TEST_F(GeneralControllerTest, DestroyingTheControllerLeavesHotKeysSwitchedOffElsewhereAlone)
{
    openShown(QStringLiteral("Hot keys"));
    setDeviceActionsEnabled(false); // the identifier call dialog, say
    // A row is added but its key cell is not clicked, so this controller holds no capture. It may
    // switch back on only what it switched off itself; otherwise closing the page would undo
    // another holder's switch.
    addHotKeyRow();
    controller.reset();
    EXPECT_FALSE(isDeviceActionsEnabled());
}

// The same through the main window: its preferences action runs the dialog,
// the operator releases the mouse on a key cell and closes the dialog with
// Escape; a hot key of the main window then runs its action again.
class GeneralCaptureMainWindowTest : public GeneralControllerTest
{
protected:
    // Puts an empty action list in place of the program's and sets up the main window's key
    // handling. The old list is saved and the filter installed before the only check here that can
    // stop the set-up, because the test framework calls TearDown even then and it undoes both.
    void SetUp() override
    {
        GeneralControllerTest::SetUp();
        setPreferences(holders.environment.preferences);
        savedActions = getDeviceActionList();
        actions = DeviceActionList::create();
        setDeviceActionList(actions);
        filter.setWindowMain(holders.window.get());
        // Installed on the application object, the filter sees the events of all its windows, so
        // the preferences dialog's keys pass through it as well as the main window's.
        QCoreApplication::instance()->installEventFilter(&filter);
        modes = QApplicationGUIManagers::getSearchModeManager();
        ASSERT_NE(modes, nullptr);
        modes->setSearchMode(kNoMode);
        // Events still pending from the set-up are delivered first and then dropped from the
        // record, so they are not counted as the work of a hot key.
        ActionsTest::HoldersFixture::deliver();
        posted.events.clear();
    }
    // Undoes SetUp in reverse: the filter goes and the saved list returns before the base fixture
    // takes its own state down.
    void TearDown() override
    {
        ActionsTest::HoldersFixture::deliver();
        QCoreApplication::instance()->removeEventFilter(&filter);
        setDeviceActionList(savedActions);
        GeneralControllerTest::TearDown();
    }

    // Control+F5 on the main window; whether its action ran.
    bool hotKeyRuns()
    {
        // The mode is put back before each try. Without it a second call would find mode 6 left
        // over from the first and count a dead hot key as working.
        modes->setSearchMode(kNoMode);
        posted.events.clear();
        if (!holders.activate())
            return false;
        // The key goes to the native window and not to a chosen widget, so Qt finds the receiver
        // itself, as it does for a key typed by the operator.
        QTest::keyClick(holders.window->windowHandle(), Qt::Key_F5, Qt::ControlModifier);
        ActionsTest::HoldersFixture::deliver();
        // Both halves are needed: exactly one posted action shows that the key was recognised and
        // did not run twice, and the mode having moved from -1 to 6 shows that the action was
        // carried out.
        return posted.count(QUserEvent::DeviceAction) == 1 && modes->getSearchMode() == kSearchMode;
    }

    static constexpr int kNoMode = -1;
    static constexpr int kSearchMode = 6;
    ActionsTest::HoldersFixture holders;
    ActionsTest::PostedEventRecorder posted;
    QGUIEventFilter filter;
    QSearchModeManager *modes = nullptr;
    QSharedPointer<DeviceActionList> actions;
    QSharedPointer<DeviceActionList> savedActions;
};

TEST_F(GeneralCaptureMainWindowTest, ClosingTheDialogWithEscapeDuringACaptureLeavesTheHotKeysWorking)
{
    auto action = DeviceAction::create();
    action->setId(1);
    action->setActionType(DeviceAction::ActionSearchMode);
    action->setActionId(kSearchMode);
    action->setKeySequence(QKeySequence(QStringLiteral("Ctrl+F5")));
    // Appended after the list was made the program's, so the hot key depends on the test and the
    // program sharing one list object.
    actions->append(action);
    // The baseline: without it, a failure after the dialog could come from a hot key that had not
    // worked in the first place.
    ASSERT_TRUE(hotKeyRuns()) << "the hot key works before the dialog";

    TvTest::ModalBoxFixture boxes;
    bool capturing = false;
    bool closed = false;
    // The steps are handed over before the dialog opens, because the preferences action runs it
    // and control returns only after it has closed. A failed ASSERT in here leaves the lambda, not
    // the test; the two flags then stay false and fail the checks that follow.
    boxes.answerNextWith([&](QWidget *box) {
        auto *configDialog = qobject_cast<QConfigDialog *>(box);
        ASSERT_NE(configDialog, nullptr);
        QConfigGeneral *page = configDialog->generalPage();
        auto *pageTabs = page->findChild<QTabWidget *>();
        // The page is found by its tab text and brought to the front, since the table's cells need
        // a laid-out, visible view before a click can be aimed at them.
        for (int i = 0; i < pageTabs->count(); ++i) {
            if (pageTabs->tabText(i) == QStringLiteral("Hot keys"))
                pageTabs->setCurrentIndex(i);
        }
        page->hotKeyAddButton()->click();
        QTreeView *table = page->hotKeysView();
        // The row just added is the last one, and column 0 is its key cell. The rectangle is in
        // viewport coordinates, which is why the click goes to the viewport and not to the table.
        const QRect cell = table->visualRect(table->model()->index(table->model()->rowCount() - 1, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // Taken inside the callback, while the dialog is still open. If the capture had not
        // started, the rest of the test would pass without having tested anything.
        capturing = !isDeviceActionsEnabled();
        // The dialog closes on the press; the release goes to another window.
        QTest::keyPress(table, Qt::Key_Escape);
        closed = !configDialog->isVisible();
    });
    holders.window->getApplicationActions()->getActionPreferences()->trigger();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(capturing);
    EXPECT_TRUE(closed) << "Escape closed the dialog";
    EXPECT_TRUE(isDeviceActionsEnabled());
    // The switch being on is not the whole proof, so the same key is pressed again on the main
    // window and its action has to run.
    EXPECT_TRUE(hotKeyRuns()) << "the main window's hot key works after the dialog";
}

} // namespace
