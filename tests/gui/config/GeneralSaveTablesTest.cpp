// The general page's save with its two tables as the page wires them: the
// application hot keys (completeness, stored copies, identifiers given only
// after the commit, removed rows, a user session) and the expert table, which
// wins over the form and whose removed trust entries stop trusting their peer
// once the running program applies the saved preferences.
#include "GeneralFormFixture.h"
#include "SessionScope.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/models/QHotKeyModel.h"
#include "gui/models/QPreferenceModel.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QTreeView>

namespace
{

using ConfigTest::GeneralFormTest;

// The cases act on the page through its own widgets and models, then compare three places: the
// device_action rows, the program-wide action list and the table's row objects. The helpers return
// the table's own objects, so changing one edits the pending form.
class GeneralSaveTablesTest : public GeneralFormTest
{
protected:
    void SetUp() override
    {
        GeneralFormTest::SetUp();
        // A fatal assertion in the base SetUp() leaves just that function, so the failure has to
        // be asked for here before the database is touched.
        if (HasFatalFailure())
            return;
        // The schema's own hot keys go: each case stores those it needs.
        TvTest::SqliteFile file(databasePath());
        // With the table empty, row numbers and counts are exact: after two storedHotKey() calls
        // the page shows two rows, and row 1 is the second one.
        ASSERT_TRUE(file.exec(QStringLiteral("DELETE FROM device_action")));
    }
    void TearDown() override
    {
        // The hooks are locals of the test bodies and are already destroyed here, so the manager
        // must drop its pointer before the base teardown runs.
        DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);
        // The policy is one object for the whole process, so pins left by one case would still be
        // in force in the next. The callback goes first, so that clear() can no longer reach it.
        TkNetwork::HttpSecurityPolicy::instance().setChangeCallback({});
        TkNetwork::HttpSecurityPolicy::instance().clear();
        GeneralFormTest::TearDown();
    }

    QAbstractItemModel *hotKeys() const { return generalPage()->hotKeysView()->model(); }
    // The row counts in the proxy's order, as the view shows it. The cast is unchecked and relies
    // on the view's model being the hot key proxy.
    QSharedPointer<DeviceAction> hotKeyAt(int row) const
    {
        auto *proxy = static_cast<QHotKeyProxyModel *>(hotKeys());
        return proxy->actionAt(proxy->index(row, 0));
    }
    // A new row of the table, filled as the capture and the editors fill it.
    QSharedPointer<DeviceAction> addHotKey(const QString &keys, int actionType, int actionId)
    {
        generalPage()->hotKeyAddButton()->click();
        // The new action is taken from the last row, which relies on the add button appending.
        QSharedPointer<DeviceAction> action = hotKeyAt(hotKeys()->rowCount() - 1);
        EXPECT_TRUE(action);
        // An ASSERT cannot be used in a function that returns a value, so a missing action is
        // recorded as a failure and handed back as null.
        if (!action)
            return action;
        action->setEventType(DeviceAction::EventTypeTrigger);
        action->setEventId(keys);
        action->updateKeySequence();
        action->setActionType(actionType);
        action->setActionId(actionId);
        return action;
    }
    // An application hot key stored and in the program-wide list.
    QSharedPointer<DeviceAction> storedHotKey(const QString &keys, int actionType)
    {
        auto action = DeviceAction::create();
        action->setEventType(DeviceAction::EventTypeTrigger);
        action->setEventId(keys);
        action->updateKeySequence();
        action->setActionType(actionType);
        DatabaseInstance instance(QStringLiteral("test_hotkey"));
        DatabaseController *db = instance.getController();
        EXPECT_TRUE(db->open());
        EXPECT_TRUE(db->saveDeviceAction(action, false));
        db->close();
        // The list receives the same object that is returned, so a case can compare identifiers
        // with the row, the list and its own pointer.
        getDeviceActionList()->append(action);
        return action;
    }
    // Selects a row as a click on it does, then "Remove".
    void removeHotKeyRow(int row)
    {
        const QModelIndex index = hotKeys()->index(row, 0);
        generalPage()->hotKeysView()->setCurrentIndex(index);
        // Setting the current index in code does not emit the view's clicked signal, so the slot
        // is called directly. Without it the page would not be told of the click before "Remove".
        general().hotKeyTreeViewClicked(index);
        generalPage()->hotKeyRemoveButton()->click();
    }
    QStringList storedHotKeyRows() const
    {
        // The identifier comes first because a case cuts it from the joined row at the first '|'.
        // The fixed order lets two lists be compared as a whole.
        return rows(QStringLiteral("SELECT id, device_id, event_id, action_type FROM device_action ORDER BY id"));
    }

    QAbstractItemModel *expert() const { return generalPage()->expertModeView()->model(); }
    // The expert rows' keys and values as the rows' properties hold them (the view masks secrets).
    QMap<QString, QString> expertRows() const
    {
        QMap<QString, QString> out;
        auto *proxy = static_cast<QSortFilterProxyModel *>(expert());
        auto *source = static_cast<QStandardItemModel *>(proxy->sourceModel());
        for (int row = 0; row < proxy->rowCount(); ++row) {
            // The items belong to the source model while the rows are counted in the proxy, hence
            // the mapping. Rows without a preference item or property are skipped, and of two rows
            // with the same key the later one stays in the map.
            auto *item =
                dynamic_cast<QPreferenceItem *>(source->itemFromIndex(proxy->mapToSource(proxy->index(row, 0))));
            if (item && item->getProperty())
                out.insert(item->getProperty()->getKeyString(), item->getProperty()->getValueString());
        }
        return out;
    }
    // Searches the text shown in column 0 and returns the cell of that row in the wanted column,
    // or an invalid index if the key is not shown. Fetch the index after the form is refilled,
    // since a refill may replace the rows.
    QModelIndex expertRow(const QString &key, int column) const
    {
        for (int row = 0; row < expert()->rowCount(); ++row)
            if (expert()->index(row, 0).data().toString() == key)
                return expert()->index(row, column);
        return QModelIndex();
    }
};

TEST_F(GeneralSaveTablesTest, AHotKeyWithoutTargetIsCompleteOnlyForActionsThatNeedNone)
{
    struct Case {
        int actionType;
        bool complete;
    };
    for (const Case c : {Case{DeviceAction::ActionIdentifierCall, true}, Case{DeviceAction::ActionStopVideo, true},
                         Case{DeviceAction::ActionPlayMosaic, false}, Case{DeviceAction::ActionPlayStream, false}}) {
        SCOPED_TRACE(c.actionType);
        // The refill drops the incomplete row that a refused save leaves in the table, so the next
        // case is judged on its own hot key alone.
        general().updateGeneralForm();
        // Read again in each round because the complete cases add a row: the count goes 0, 1, 2
        // and then stays at 2 for the two refused actions.
        const QStringList before = storedHotKeyRows();
        addHotKey(QStringLiteral("Ctrl+F%1").arg(c.actionType), c.actionType, DeviceAction::NoId);

        const QStringList shown = save();

        if (c.complete) {
            EXPECT_EQ(shown, QStringList());
            EXPECT_EQ(storedHotKeyRows().size(), before.size() + 1);
        } else {
            EXPECT_EQ(shown,
                      QStringList{QStringLiteral("Error on hot keys: some values are incomplete or incorrect.")});
            EXPECT_EQ(storedHotKeyRows(), before);
        }
    }
}

TEST_F(GeneralSaveTablesTest, NewHotKeysGetTheirIdentifiersAndJoinTheProgramListOnlyAfterTheCommit)
{
    auto joystick = DeviceAction::create();
    // An action with a device identifier lives in the program's list but does not belong to this
    // table. It is not stored in the database, so the row counts below concern the new hot key
    // alone.
    joystick->setId(400);
    joystick->setDeviceId(7);
    getDeviceActionList()->append(joystick);
    // Keeping the pointer lets the check after the failed save tell the same list from a new one
    // with equal contents. The size check then shows that the list was not changed in place
    // either.
    const QSharedPointer<DeviceActionList> liveBefore = getDeviceActionList();
    general().updateGeneralForm();
    const QSharedPointer<DeviceAction> shown =
        addHotKey(QStringLiteral("Ctrl+Shift+F5"), DeviceAction::ActionStopVideo, DeviceAction::NoId);
    ConfigTest::FailInstanceStep hooks;
    hooks.step = ConfigTest::FailInstanceStep::Commit;
    // Names the connection that the general page's save opens, so the failure is aimed at that
    // save.
    hooks.instance = QStringLiteral("config_savegeneral");
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);

    EXPECT_EQ(save(), QStringList{QStringLiteral("Cannot update database.")});

    EXPECT_EQ(shown->getId(), DeviceAction::NoId);
    EXPECT_EQ(getDeviceActionList(), liveBefore);
    EXPECT_EQ(liveBefore->size(), 1);
    EXPECT_TRUE(storedHotKeyRows().isEmpty());

    // Nothing is refilled between the two saves: the same row is saved again, so the failed commit
    // must have left it pending and without an identifier. The hooks are still installed, and
    // success here relies on the first save having used up the armed failure.
    ASSERT_EQ(save(), QStringList());
    const QStringList stored = storedHotKeyRows();
    ASSERT_EQ(stored.size(), 1);
    const int id = stored.first().section(QLatin1Char('|'), 0, 0).toInt();
    const QSharedPointer<DeviceActionList> live = getDeviceActionList();
    ASSERT_EQ(live->size(), 2);
    EXPECT_EQ(live->at(0)->getId(), id);
    EXPECT_EQ(live->at(0)->getEventId(), QStringLiteral("Ctrl+Shift+F5"));
    EXPECT_EQ(live->at(1), joystick) << "the devices' actions follow the application's";
    // The refilled table shows copies, never the program's objects.
    ASSERT_EQ(hotKeys()->rowCount(), 1);
    EXPECT_EQ(hotKeyAt(0)->getId(), id);
    // Compares the pointers, not the contents: an edit in the table must not reach the program's
    // list before a save.
    EXPECT_NE(hotKeyAt(0), live->at(0));
}

TEST_F(GeneralSaveTablesTest, ARemovedHotKeyIsDeletedAndAFailingStatementKeepsEverything)
{
    const QSharedPointer<DeviceAction> kept = storedHotKey(QStringLiteral("F6"), DeviceAction::ActionStopVideo);
    const QSharedPointer<DeviceAction> removed = storedHotKey(QStringLiteral("F7"), DeviceAction::ActionSnapshot);
    const QStringList before = storedHotKeyRows();
    ASSERT_EQ(before.size(), 2);
    struct Case {
        const char *name;
        const char *trigger;
    };
    // The save deletes the removed row and updates the remaining one, so each trigger hits a
    // different statement. In both cases the two rows must still be there afterwards, so a
    // deletion may not outlive a refused update.
    for (const Case &c : {Case{"delete refused", "BEFORE DELETE ON device_action"},
                          Case{"update refused", "BEFORE UPDATE ON device_action"}}) {
        SCOPED_TRACE(c.name);
        {
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                      .arg(QLatin1String(c.trigger))));
        }
        // After a failed save the program's list still has both hot keys, and the refill brings
        // the removed row back for the second round.
        general().updateGeneralForm();
        ASSERT_EQ(hotKeys()->rowCount(), 2);
        removeHotKeyRow(1);
        ASSERT_EQ(hotKeys()->rowCount(), 1);

        EXPECT_EQ(save(), QStringList{QStringLiteral("Cannot update hot keys in database.")});

        EXPECT_EQ(storedHotKeyRows(), before);
        EXPECT_EQ(getDeviceActionList()->size(), 2);
        TvTest::SqliteFile file(databasePath());
        // Both rounds use the same trigger name, so the old one must go before the next can be
        // created. It would also refuse the final save.
        file.exec(QStringLiteral("DROP TRIGGER refuse"));
    }

    // The table was not refilled after the last refusal, so the removal is still pending and this
    // save carries it out.
    ASSERT_EQ(save(), QStringList());
    EXPECT_EQ(storedHotKeyRows(), QStringList{before.first()});
    ASSERT_EQ(getDeviceActionList()->size(), 1);
    EXPECT_EQ(getDeviceActionList()->first()->getId(), kept->getId());
    EXPECT_FALSE(getDeviceActionList()->containsId(removed->getId()));
}

TEST_F(GeneralSaveTablesTest, TheExpertTableWinsOverTheFormAndAnAddedExistingKeySavesItsEmptyValue)
{
    // The axis key is present beforehand so that adding it below meets an existing key. The two
    // passwords are there to show that masking in the view does not leak into what is saved.
    setLive({{"settings.miscellaneous.quickaccesslink", "stored"},
             {"settings.database.password", QString::fromUtf8(TvTest::Secrets::DevicePassword)},
             {"settings.screencast.ftp.password", QString::fromUtf8(TvTest::Secrets::NeverSentPassword)},
             {"settings.joysticks.invertedaxis", "false"}});
    general().updateGeneralForm();
    ASSERT_EQ(expertRows().value(QStringLiteral("settings.miscellaneous.quickaccesslink")), QStringLiteral("stored"));

    // The form and the expert table now disagree on two keys. The link gets one text here and
    // another in the table. The axis is switched on here while its added row stays empty.
    generalPage()->setQuickAccessLink(QStringLiteral("from the form"));
    generalPage()->setInvertJoystickAxis(true);
    const QModelIndex value = expertRow(QStringLiteral("settings.miscellaneous.quickaccesslink"), 1);
    ASSERT_TRUE(value.isValid());
    ASSERT_TRUE(expert()->setData(value, QStringLiteral("from the expert table")));
    generalPage()->expertModeNewKeyEdit()->setText(QStringLiteral("settings.joysticks.invertedaxis"));
    generalPage()->expertModeAddButton()->click();
    // Applying a profile rebuilds the rows from their properties: the masked secrets survive.
    generalPage()->expertModeApplyButton()->click();

    ASSERT_EQ(save(), QStringList());

    const QSharedPointer<Preferences> stored = storedPreferences();
    EXPECT_EQ(valueOf(stored, "settings.miscellaneous.quickaccesslink"), QStringLiteral("from the expert table"));
    // The added row carries an empty value, and that value replaces both the earlier "false" and
    // the form's switched-on state.
    EXPECT_EQ(valueOf(stored, "settings.joysticks.invertedaxis"), QString());
    EXPECT_EQ(valueOf(stored, "settings.database.password"), QString::fromUtf8(TvTest::Secrets::DevicePassword));
    EXPECT_EQ(valueOf(stored, "settings.screencast.ftp.password"),
              QString::fromUtf8(TvTest::Secrets::NeverSentPassword));
    EXPECT_EQ(liveValue(QStringLiteral("settings.miscellaneous.quickaccesslink")),
              QStringLiteral("from the expert table"));
    // The refill shows the live preferences again and forgets the expert edit.
    EXPECT_EQ(expertRows().value(QStringLiteral("settings.miscellaneous.quickaccesslink")),
              QStringLiteral("from the expert table"));
    // If the earlier expert edit were still pending, it would win again and the live value would
    // stay "from the expert table".
    generalPage()->setQuickAccessLink(QStringLiteral("form only"));
    ASSERT_EQ(save(), QStringList());
    EXPECT_EQ(liveValue(QStringLiteral("settings.miscellaneous.quickaccesslink")), QStringLiteral("form only"));
}

TEST_F(GeneralSaveTablesTest, ATrustEntryRemovedInTheExpertTableStopsTrustingItsPeerOnceTheProgramAppliesIt)
{
    // A SHA-256 digest has 32 bytes, which base64 writes as 43 characters and one '=', 44 in all.
    // The pin therefore has a valid form without belonging to a real key.
    const QString pin = QStringLiteral("sha256//") + QString(43, QLatin1Char('A')) + QLatin1Char('=');
    const int port = 8443;
    live->lockForWrite();
    ASSERT_TRUE(live->setSecurityPin(QStringLiteral("127.0.0.1"), port, pin));
    // The neighbouring port is the control: 8443 loses its pin and 8444 must keep it, which tells
    // a removed entry from an emptied policy.
    ASSERT_TRUE(live->setSecurityPin(QStringLiteral("127.0.0.1"), port + 1, pin));
    live->unlock();
    ApplicationController::installPolicyEntries(live);
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    // Shows that the pin is in force beforehand. Without this the null result at the end would
    // prove nothing.
    ASSERT_FALSE(policy.pinnedPublicKey(TkCore::String("127.0.0.1"), port).isNull());
    QGUIEventFilter filter;
    // This filter stands for the running program: it lets the application react to the event the
    // save posts, and that reaction updates the policy. It has to be in place before the save.
    QCoreApplication::instance()->installEventFilter(&filter);
    general().updateGeneralForm();
    const QModelIndex row = expertRow(Preferences::getSecurityPinKey(QStringLiteral("127.0.0.1"), port), 0);
    ASSERT_TRUE(row.isValid());
    generalPage()->expertModeView()->setCurrentIndex(row);
    general().expertModeTreeViewClicked(row);
    generalPage()->expertModeRemoveButton()->click();

    ASSERT_EQ(save(), QStringList());

    // Taken off before the checks, so that a later case does not run with this filter.
    QCoreApplication::instance()->removeEventFilter(&filter);
    EXPECT_EQ(live->getSecurityPin(QStringLiteral("127.0.0.1"), port), QString());
    EXPECT_TRUE(policy.pinnedPublicKey(TkCore::String("127.0.0.1"), port).isNull());
    EXPECT_FALSE(policy.pinnedPublicKey(TkCore::String("127.0.0.1"), port + 1).isNull());
}

// Adds a server peer shared by the suite. The session itself is started by the case, so that hot
// keys can be stored in the database before it begins.
class GeneralSessionTablesTest : public GeneralSaveTablesTest
{
protected:
    static void SetUpTestSuite()
    {
        peer = new TvTest::UserSessionPeer();
        // The result is kept and asserted in SetUp(), where a failed start makes the case itself
        // fail.
        peerStarted = peer->start();
    }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override
    {
        GeneralSaveTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(peerStarted);
        ASSERT_TRUE(peer->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // The default connector is shared by the process. It is read before install() so that
        // TearDown() can put the earlier one back.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
    }
    void TearDown() override
    {
        // The session ends first, while the connector and the database it ran with are still in
        // place.
        scope.reset();
        GeneralSaveTablesTest::TearDown();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }

    inline static TvTest::UserSessionPeer *peer = nullptr;
    inline static bool peerStarted = false;
    TkCore::IHttpConnector *previousConnector = nullptr;
    std::optional<ConfigTest::SessionScope> scope;
};

TEST_F(GeneralSessionTablesTest, ARemovedHotKeyLeavesTheProgramListButNotTheDatabase)
{
    storedHotKey(QStringLiteral("F6"), DeviceAction::ActionStopVideo);
    const QSharedPointer<DeviceAction> removed = storedHotKey(QStringLiteral("F7"), DeviceAction::ActionSnapshot);
    const QStringList before = storedHotKeyRows();
    // Starts the session after both hot keys are stored, so the rows saved in "before" are those
    // of this computer.
    scope.emplace(peer->port);
    general().updateGeneralForm();
    removeHotKeyRow(1);
    ASSERT_EQ(hotKeys()->rowCount(), 1);
    const QSharedPointer<DeviceAction> added =
        addHotKey(QStringLiteral("F8"), DeviceAction::ActionPlayPause, DeviceAction::NoId);

    ASSERT_EQ(save(), QStringList());

    // One hot key was removed and one added, yet the local rows stay as they were. The changes go
    // into the program's list and the upload.
    EXPECT_EQ(storedHotKeyRows(), before);
    const QSharedPointer<DeviceActionList> live = getDeviceActionList();
    ASSERT_EQ(live->size(), 2);
    EXPECT_FALSE(live->containsId(removed->getId()));
    // Numbered after the program's list, as every new object of a session.
    EXPECT_EQ(live->at(1)->getId(), removed->getId() + 1);
    EXPECT_EQ(added->getId(), removed->getId() + 1);
    // One save makes one upload.
    EXPECT_EQ(int(peer->requestsTo(UserSessionServiceController::FinalizePath).size()), 1);
}

} // namespace
