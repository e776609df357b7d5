// The general page's form: every preference key shown by its widget and read
// back from it, the defaults the first save writes, the protection password
// fields, the tiny-mode count, the start-up items of "Last view" and the
// hardware acceleration list.
#include "GeneralFormFixture.h"

#include "support/TestSecrets.h"

#include <QStackedWidget>
#include <QTest>

#include <functional>

namespace
{

using ConfigTest::GeneralFormTest;

// Spells a flag as the preferences store it, so a widget's state can be compared with the text of
// a row.
QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Goes round in both directions with one table: stored text to widget, then widget back to stored
// text. What a getter returns often differs from what is stored, so each row carries both.
TEST_F(GeneralFormTest, EveryKeyIsShownByItsWidgetAndReadBackUnchanged)
{
    const QString databasePassword = QString::fromUtf8(TvTest::Secrets::DevicePassword);
    const QString ftpPassword = QString::fromUtf8(TvTest::Secrets::NeverSentPassword);
    // The key, the text put into the live preferences, the getter that tells what the page shows,
    // and that getter's result as text.
    struct Row {
        const char *key;
        QString stored;
        std::function<QString(const QConfigGeneral *)> shown;
        QString expectedShown;
    };
    // These three helpers turn a getter of the page into a function returning text, so that
    // numbers, flags and strings fit one table and one comparison.
    const auto number = [](int (QConfigGeneral::*getter)() const) {
        return [getter](const QConfigGeneral *page) { return QString::number((page->*getter)()); };
    };
    const auto flag = [](bool (QConfigGeneral::*getter)() const) {
        return [getter](const QConfigGeneral *page) { return yesNo((page->*getter)()); };
    };
    const auto text = [](QString (QConfigGeneral::*getter)() const) {
        return [getter](const QConfigGeneral *page) { return (page->*getter)(); };
    };
    // The less obvious rows: a digest shows as eight asterisks, and no password as an empty field.
    // Grid mode 2 takes its count from the rows key, so the columns row, stored as 0, also expects
    // 3 from the shared count field. "if_empty" shows as a ticked "don't regenerate" flag.
    // "direct2d" is mode 4, "Qt" is fisheye mode 0 and "https" is protocol 2. The flags value 1189
    // is 1024 + 128 + 32 + 4 + 1, five options ticked.
    const Row rows[] = {
        {"settings.startup.fullscreen", "true", flag(&QConfigGeneral::isStartupFullscreen), "true"},
        {"settings.startup.singleinstance", "false", flag(&QConfigGeneral::isSingleInstance), "false"},
        {"settings.startup.items.mode", "1", number(&QConfigGeneral::startupViewMode), "1"},
        {"settings.visualization.search.startup.mode", "2", number(&QConfigGeneral::startupSearchStartupMode), "2"},
        {"settings.visualization.search.mode", "5", number(&QConfigGeneral::startupSearchMode), "5"},
        {"settings.security.password.startup", digestOf("alpha"), text(&QConfigGeneral::startupPassword), "********"},
        {"settings.security.password.preference", "", text(&QConfigGeneral::preferencePassword), ""},
        {"settings.security.password.exit", digestOf("gamma"), text(&QConfigGeneral::exitPassword), "********"},
        {"settings.exports.directory", "/srv/exports", text(&QConfigGeneral::exportsDirectory), "/srv/exports"},
        {"settings.miscellaneous.quickaccesslink", "https://example.invalid/quick",
         text(&QConfigGeneral::quickAccessLink), "https://example.invalid/quick"},
        {"settings.visualization.timebar.common", "true", flag(&QConfigGeneral::mainWindowInMultiView), "true"},
        {"settings.joysticks.invertedaxis", "true", flag(&QConfigGeneral::isInvertJoystickAxis), "true"},
        {"settings.visualization.modemini.gridview.mode", "2", number(&QConfigGeneral::miniGridViewMode), "2"},
        {"settings.visualization.modemini.gridview.columns", "0", number(&QConfigGeneral::miniGridViewCount), "3"},
        {"settings.visualization.modemini.gridview.rows", "3", number(&QConfigGeneral::miniGridViewCount), "3"},
        {"settings.streamlist.overview.generate", "if_empty", flag(&QConfigGeneral::isDontRegenerateOverview), "true"},
        {"settings.visualization.streamprofile.adaptive", "true", flag(&QConfigGeneral::isAdaptStreamsToCellSize),
         "true"},
        // Stream name, resolution, device name, microseconds, hardware acceleration.
        {"settings.visualization.viewinfos", "1189", number(&QConfigGeneral::streamInformationFlags), "1189"},
        {"settings.video.hwaccel.mode", "direct2d", number(&QConfigGeneral::hardwareAccelerationMode), "4"},
        {"settings.videooutput.fisheye.rendering", "Qt", number(&QConfigGeneral::fisheyeRenderingMode), "0"},
        {"settings.alarm.sound.enable", "true", flag(&QConfigGeneral::isSoundAlertEnabled), "true"},
        {"settings.alarm.sound.mode", "0", number(&QConfigGeneral::soundFileType), "0"},
        {"settings.database.hostname", "db.example.invalid", text(&QConfigGeneral::databaseHost), "db.example.invalid"},
        {"settings.database.port", "3307", number(&QConfigGeneral::databasePort), "3307"},
        {"settings.database.username", "viewer", text(&QConfigGeneral::databaseUser), "viewer"},
        {"settings.database.password", databasePassword, text(&QConfigGeneral::databasePassword), databasePassword},
        {"settings.database.name", "tv_logs", text(&QConfigGeneral::databaseName), "tv_logs"},
        {"settings.service.port", "25010", number(&QConfigGeneral::servicePort), "25010"},
        {"settings.screencast.activated", "false", flag(&QConfigGeneral::isVideoBackupEnabled), "false"},
        {"settings.screencast.ftp.hostname", "ftp.example.invalid", text(&QConfigGeneral::ftpHost),
         "ftp.example.invalid"},
        {"settings.screencast.ftp.port", "2121", number(&QConfigGeneral::ftpPort), "2121"},
        {"settings.screencast.ftp.username", "backup", text(&QConfigGeneral::ftpUser), "backup"},
        {"settings.screencast.ftp.password", ftpPassword, text(&QConfigGeneral::ftpPassword), ftpPassword},
        {"settings.screencast.ftp.path", "/videos", text(&QConfigGeneral::ftpPath), "/videos"},
        {"settings.usersession.activated", "true", flag(&QConfigGeneral::isUserSessionActivated), "true"},
        {"settings.usersession.server.protocol", "https", number(&QConfigGeneral::userSessionProtocol), "2"},
        {"settings.usersession.server.host", "sessions.example.invalid", text(&QConfigGeneral::userSessionHost),
         "sessions.example.invalid"},
        {"settings.usersession.server.port", "8443", number(&QConfigGeneral::userSessionPort), "8443"},
    };
    // All rows are set together before the form is filled, because some widgets depend on several
    // keys: the count field needs both the grid mode and the rows value.
    QMap<QString, QString> values;
    for (const Row &row : rows)
        values.insert(QString::fromLatin1(row.key), row.stored);
    setLive(values);

    // The form was filled from empty preferences in SetUp, so it has to be filled again to show
    // the values just set.
    general().updateGeneralForm();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.shown(generalPage()), row.expectedShown);
    }

    live->lockForRead();
    // The form is read into a clone, so the live preferences stay as they were set and the reading
    // is judged alone.
    const QSharedPointer<Preferences> read = live->clone();
    live->unlock();
    // Whatever the clone held is overwritten from the widgets.
    for (const Row &row : rows)
        read->setValue(QString::fromLatin1(row.key), QStringLiteral("overwritten"));
    // The password keys get their stored values back, because a field that only shows the mask
    // cannot yield a digest. For an untouched field the reading keeps what the object already
    // holds, and here that would be "overwritten".
    for (const char *key : {"settings.security.password.startup", "settings.security.password.preference",
                            "settings.security.password.exit"})
        read->setValue(QString::fromLatin1(key), values.value(QString::fromLatin1(key)));
    QError error;
    ASSERT_TRUE(general().readPreferencesFromForm(read, &error)) << error.message().toStdString();
    // The comparison is with the stored text, not the shown one: columns must come back as 0
    // although the field shows 3, and the protocol as "https" although the getter gives 2.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(valueOf(read, row.key), row.stored);
    }
}

// Starts from preferences without any key, so each expected value has to come from the widgets'
// own initial state.
TEST_F(GeneralFormTest, TheFirstSaveWritesEveryKeyOfThePageWithTheDefaultItShowed)
{
    // The export directory is asked for at run time, since it depends on the machine. The flags
    // default 863 is 512 + 256 + 64 + 16 + 8 + 4 + 2 + 1, eight options ticked. Grid mode 0 stores
    // 0 for both columns and rows.
    const QMap<QString, QString> defaults = {
        {"settings.startup.fullscreen", "false"},
        {"settings.startup.singleinstance", "true"},
        {"settings.startup.items.mode", "0"},
        {"settings.visualization.search.startup.mode", "0"},
        {"settings.security.password.startup", ""},
        {"settings.security.password.preference", ""},
        {"settings.security.password.exit", ""},
        {"settings.exports.directory", getExportDirectory().path()},
        {"settings.miscellaneous.quickaccesslink", ""},
        {"settings.visualization.timebar.common", "false"},
        {"settings.joysticks.invertedaxis", "false"},
        {"settings.visualization.modemini.gridview.mode", "0"},
        {"settings.visualization.modemini.gridview.columns", "0"},
        {"settings.visualization.modemini.gridview.rows", "0"},
        {"settings.streamlist.overview.generate", "always"},
        {"settings.visualization.streamprofile.adaptive", "true"},
        {"settings.visualization.viewinfos", "863"},
        {"settings.video.hwaccel.mode", "auto"},
        {"settings.videooutput.fisheye.rendering", "QtOpenGL"},
        {"settings.alarm.sound.enable", "false"},
        {"settings.alarm.sound.mode", "0"},
        {"settings.database.hostname", ""},
        {"settings.database.port", "3306"},
        {"settings.database.username", ""},
        {"settings.database.password", ""},
        {"settings.database.name", ""},
        {"settings.service.port", "25001"},
        {"settings.screencast.activated", "true"},
        {"settings.screencast.ftp.hostname", ""},
        {"settings.screencast.ftp.port", "21"},
        {"settings.screencast.ftp.username", ""},
        {"settings.screencast.ftp.password", ""},
        {"settings.screencast.ftp.path", ""},
        {"settings.usersession.activated", "false"},
        {"settings.usersession.server.protocol", "http"},
        {"settings.usersession.server.host", ""},
        {"settings.usersession.server.port", "0"},
    };
    // Guards the premise: a key already present could pass for a default written by the save.
    ASSERT_TRUE(live->getProperties().isEmpty());

    // No field is edited beforehand, so the defaults have to be written even though the operator
    // changed nothing.
    EXPECT_EQ(save(), QStringList());

    const QSharedPointer<Preferences> stored = storedPreferences();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Both copies are checked, because a save has to reach the database and the preferences
        // the running program uses.
        EXPECT_EQ(valueOf(stored, it.key().toLatin1().constData()), it.value());
        EXPECT_EQ(liveValue(it.key()), it.value());
    }
}

// Follows the three fields through two saves: one with all of them untouched, one where each is
// handled differently. The mask is display text only and must never be hashed as if it were a
// password.
TEST_F(GeneralFormTest, PasswordFieldsShowTheMaskAndOnlyATypedPasswordChangesItsDigest)
{
    // Three different passwords, so a digest stored under the wrong key would show.
    setLive({{"settings.security.password.startup", digestOf("alpha")},
             {"settings.security.password.preference", digestOf("beta")},
             {"settings.security.password.exit", digestOf("gamma")}});
    general().updateGeneralForm();
    QLineEdit *startup = labelledField(QStringLiteral("Startup:"));
    QLineEdit *preference = labelledField(QStringLiteral("Preferences:"));
    QLineEdit *exit = labelledField(QStringLiteral("Exit:"));
    ASSERT_TRUE(startup && preference && exit);
    for (QLineEdit *field : {startup, preference, exit})
        EXPECT_EQ(field->text(), QStringLiteral("********"));

    // Untouched fields keep the three digests.
    generalPage()->setQuickAccessLink(QStringLiteral("first save"));
    // Only the link was changed, so this save writes the page while all three password fields
    // still hold their mask.
    ASSERT_EQ(save(), QStringList());
    EXPECT_EQ(valueOf(storedPreferences(), "settings.security.password.startup"), digestOf("alpha"));
    EXPECT_EQ(valueOf(storedPreferences(), "settings.security.password.preference"), digestOf("beta"));
    EXPECT_EQ(valueOf(storedPreferences(), "settings.security.password.exit"), digestOf("gamma"));

    // A character typed and deleted leaves the mask: that is no password.
    startup->setCursorPosition(startup->text().size());
    // Key events edit the field as an operator's typing does. With the cursor at the end, the
    // eight asterisks become nine characters and then eight again, so the text matches the mask
    // although the field was edited.
    QTest::keyClick(startup, Qt::Key_X);
    QTest::keyClick(startup, Qt::Key_Backspace);
    ASSERT_EQ(startup->text(), QStringLiteral("********"));
    QString text;
    // Starts as false, so the true expected below can only come from the call.
    bool edited = false;
    ASSERT_TRUE(general().getPasswordField(Preferences::PasswordStartup, &text, &edited));
    // The field counts as edited even though it shows the mask. The edited flag alone therefore
    // cannot decide that a new password was given; the save has to recognise the mask text too.
    EXPECT_TRUE(edited);
    // An emptied field removes the password, while new text replaces it. Together with the startup
    // field, one save covers keeping, removing and changing.
    preference->clear();
    exit->setText(QStringLiteral("delta"));
    ASSERT_EQ(save(), QStringList());

    const QSharedPointer<Preferences> stored = storedPreferences();
    // The digest of "alpha" remains, not one of eight asterisks. The cleared field stores an empty
    // string rather than the digest of an empty password, and "delta" is stored hashed.
    EXPECT_EQ(valueOf(stored, "settings.security.password.startup"), digestOf("alpha"));
    EXPECT_EQ(valueOf(stored, "settings.security.password.preference"), QString());
    EXPECT_EQ(valueOf(stored, "settings.security.password.exit"), digestOf("delta"));
    EXPECT_EQ(liveValue(QStringLiteral("settings.security.password.startup")), digestOf("alpha"));
    // The refill after the save shows the mask again, or nothing for no password.
    EXPECT_EQ(startup->text(), QStringLiteral("********"));
    // The field without a password stays empty, so the operator can tell it from one that is set.
    EXPECT_EQ(preference->text(), QString());
    EXPECT_EQ(exit->text(), QStringLiteral("********"));
}

// A kind that names none of the three fields returns false and leaves the caller's text alone.
TEST_F(GeneralFormTest, PasswordFieldKindsOtherThanTheThreeAreRefused)
{
    // A recognisable text, so that a refused call which wrote to it would be noticed.
    QString text = QStringLiteral("unchanged");
    bool edited = true;
    for (int kind : {0, 3, 8, -1}) {
        EXPECT_FALSE(general().getPasswordField(kind, &text, &edited)) << kind;
        EXPECT_EQ(text, QStringLiteral("unchanged"));
    }
}

// One count field serves two keys. Mode 1 stores it as columns and mode 2 as rows; the key not in
// use gets 0, and so do both keys in the other modes tried.
TEST_F(GeneralFormTest, TinyModeCountIsStoredOnlyForFixedColumnsOrRowsAndAtLeastOne)
{
    QLineEdit *count = tinyModeCountField();
    ASSERT_TRUE(count);
    struct Case {
        int mode;
        const char *count;
        const char *columns;
        const char *rows;
    };
    // With mode 1, "0" and "-3" are below one and store 0, while "4" stores columns 4 and rows 0.
    // With mode 2, "abc" is no number and stores 0, while "4" stores rows 4. Modes 3 and 0 ignore
    // a valid "4".
    const Case cases[] = {
        {1, "0", "0", "0"}, {1, "-3", "0", "0"}, {2, "abc", "0", "0"}, {1, "4", "4", "0"},
        {2, "4", "0", "4"}, {3, "4", "0", "0"},  {0, "4", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.count);
        generalPage()->setMiniGridViewMode(c.mode);
        // setText does not consult a validator, so texts that typing might not allow still reach
        // the reading code.
        count->setText(QString::fromLatin1(c.count));
        // A new object for each case, so a count from the case before cannot be mistaken for this
        // one's.
        auto read = Preferences::create();
        QError error;
        ASSERT_TRUE(general().readPreferencesFromForm(read, &error));
        EXPECT_EQ(valueOf(read, "settings.visualization.modemini.gridview.mode"), QString::number(c.mode));
        EXPECT_EQ(valueOf(read, "settings.visualization.modemini.gridview.columns"), QString::fromLatin1(c.columns));
        EXPECT_EQ(valueOf(read, "settings.visualization.modemini.gridview.rows"), QString::fromLatin1(c.rows));
    }
}

// In mode 1 the start-up items are not chosen on this page, so saving another field must hand them
// through unchanged.
TEST_F(GeneralFormTest, LastViewKeepsTheStoredStartupItems)
{
    // A stream and a mosaic together, so a save that put a single selected item in their place
    // would be noticed.
    QMediaItemsIdentifier items;
    items.addStream(int(frontVideo->getId()));
    items.addMosaic(int(hall->getId()), {});
    setLive({{"settings.startup.items.mode", "1"}, {"settings.startup.items", items.toString()}});
    general().updateGeneralForm();
    ASSERT_EQ(generalPage()->startupViewMode(), 1);
    // An unrelated field is edited, which gives the save something to store without touching the
    // start-up settings.
    generalPage()->setQuickAccessLink(QStringLiteral("edited"));

    ASSERT_EQ(save(), QStringList());

    EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items"), items.toString());
    EXPECT_EQ(liveValue(QStringLiteral("settings.startup.items")), items.toString());
}

// Fixed stores the item of the start-up list's current row; with no current
// row it stores an empty list.
TEST_F(GeneralFormTest, FixedStoresTheCurrentStartupRowOrAnEmptyList)
{
    // Mode 2 works with one item, so a single stream is stored and its row has to become the
    // current one.
    QMediaItemsIdentifier items;
    items.addStream(int(frontVideo->getId()));
    setLive({{"settings.startup.items.mode", "2"}, {"settings.startup.items", items.toString()}});
    general().updateGeneralForm();
    ASSERT_EQ(generalPage()->startupViewMode(), 2);
    const QMediaItemsIdentifier selected = general().getSelectedStartupItem();
    // An empty selection here would make the comparison after the save pass with nothing chosen at
    // all.
    ASSERT_FALSE(selected.isEmpty()) << "the stored stream's row is not current";
    generalPage()->setQuickAccessLink(QStringLiteral("edited"));
    ASSERT_EQ(save(), QStringList());
    EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items"), selected.toString());

    // Index -1 leaves the combo box without a current row while its items stay in the list. The
    // stream stored by the save before must then be replaced by an empty list, not kept.
    generalPage()->startupViewItemCombo()->setCurrentIndex(-1);
    generalPage()->setQuickAccessLink(QStringLiteral("edited again"));
    ASSERT_EQ(save(), QStringList());
    EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items"), QString());
    EXPECT_EQ(liveValue(QStringLiteral("settings.startup.items")), QString());
}

// Fault: removing the mosaic that was the Fixed start-up item left the list's
// row on whichever item took its place, and any later save of the page stored
// that item nobody chose. The page shows no item, stays clean, and a save
// stores the empty list it shows; a dialog opened afterwards shows none either.
// Fault: Cancel after a pick of another item kept that pick shown when the
// stored item was gone or the stored list empty, and the next save stored it.
TEST_F(GeneralFormTest, ARemovedStartupItemLeavesNoItemShownAndASaveStoresNone)
{
    // The mosaic is the only start-up item, so removing it later leaves nothing valid to show.
    QMediaItemsIdentifier items;
    items.addMosaic(int(hall->getId()), {});
    setLive({{"settings.startup.items.mode", "2"}, {"settings.startup.items", items.toString()}});
    general().updateGeneralForm();
    ASSERT_EQ(general().getSelectedStartupItem(), items);
    ASSERT_EQ(generalPage()->startupViewItemCombo()->currentText(), QStringLiteral("Hall"));
    // The cycle picked, then dropped by Cancel.
    const auto pickTourAndCancel = [this] {
        QComboBox *combo = generalPage()->startupViewItemCombo();
        const int tourRow = combo->findText(QStringLiteral("Tour"));
        // A failed assertion leaves only this lambda, not the test, which is why the calls are
        // wrapped in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(tourRow, 0);
        combo->setCurrentIndex(tourRow);
        // An enabled Cancel button shows that the page took the pick as an edit; without that, the
        // click would prove nothing.
        ASSERT_TRUE(generalPage()->cancelButton()->isEnabled());
        generalPage()->cancelButton()->click();
        EXPECT_FALSE(generalPage()->saveButton()->isEnabled());
    };

    // The stored item comes back, and stays shown after a save.
    ASSERT_NO_FATAL_FAILURE(pickTourAndCancel());
    EXPECT_EQ(generalPage()->startupViewItemCombo()->currentText(), QStringLiteral("Hall"));
    // Saving after the cancelled pick shows that Cancel restored the item that gets stored, not
    // just the text on screen.
    generalPage()->setQuickAccessLink(QStringLiteral("edited before"));
    ASSERT_EQ(save(), QStringList());
    EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items"), items.toString());
    EXPECT_EQ(generalPage()->startupViewItemCombo()->currentText(), QStringLiteral("Hall"));

    // The mosaic is removed through its own page of the same dialog, so the general page has to
    // learn of the change while it is not the current page.
    dialog->pageStack()->setCurrentIndex(QConfigDialog::MosaicsPage);
    selectRow(dialog->mosaicsPage(), QStringLiteral("Hall"));
    {
        // The scope ends this box fixture before save creates one of its own.
        TvTest::ModalBoxFixture boxes;
        dialog->mosaicsPage()->removeButton()->click();
        ASSERT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join(QLatin1Char('\n')).toStdString();
    }
    // The removed mosaic was the only one in the list, so its former row cannot be taken by
    // another mosaic.
    ASSERT_TRUE(getMosaicMediaList()->isEmpty());
    // The first pass returns to the page in the same dialog, which saw the removal. The second
    // builds a new dialog, which knows only the stored identifier and finds no item for it.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "the dialog opened again" : "the page shown again");
        if (reopened) {
            // The save of the first pass emptied the stored items, so the removed mosaic's
            // identifier is put back to give the new dialog something it cannot find.
            setLive({{"settings.startup.items", items.toString()}});
            openGeneral();
        } else {
            dialog->pageStack()->setCurrentIndex(QConfigDialog::GeneralPage);
        }
        // Fetched in each pass, because openGeneral replaces the dialog and a combo box kept from
        // the first pass would be gone.
        QComboBox *combo = generalPage()->startupViewItemCombo();
        // With items in the list, an index of -1 means that none is chosen, not that there was
        // nothing to choose.
        ASSERT_GT(combo->count(), 0);
        EXPECT_EQ(combo->currentIndex(), -1) << combo->currentText().toStdString();
        EXPECT_TRUE(general().getSelectedStartupItem().isEmpty());
        // Losing the item is not an edit by the operator, so it must not enable Save.
        EXPECT_FALSE(generalPage()->saveButton()->isEnabled());
        // There is no stored row to go back to now, so Cancel has to clear the selection rather
        // than leave the cycle picked.
        ASSERT_NO_FATAL_FAILURE(pickTourAndCancel());
        EXPECT_EQ(combo->currentIndex(), -1) << combo->currentText().toStdString();

        // The text differs between the passes, so the second save also has a real change to store.
        generalPage()->setQuickAccessLink(reopened ? QStringLiteral("edited again") : QStringLiteral("edited"));
        ASSERT_EQ(save(), QStringList());
        // The mode stays Fixed and only the item list becomes empty; losing the item does not
        // switch the start-up mode.
        EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items.mode"), QStringLiteral("2"));
        EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items"), QString());
        EXPECT_EQ(liveValue(QStringLiteral("settings.startup.items")), QString());
    }

    // A stored empty list: Cancel drops the pick as well.
    setLive({{"settings.startup.items", ""}});
    // The mode is still 2 from the saves above, so the new dialog starts as Fixed with no item.
    openGeneral();
    ASSERT_NO_FATAL_FAILURE(pickTourAndCancel());
    EXPECT_EQ(generalPage()->startupViewItemCombo()->currentIndex(), -1)
        << generalPage()->startupViewItemCombo()->currentText().toStdString();
    generalPage()->setQuickAccessLink(QStringLiteral("edited with none"));
    ASSERT_EQ(save(), QStringList());
    EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items"), QString());

    // "Last view" stores no item of the list: the stored items stay as they were.
    setLive({{"settings.startup.items.mode", "1"}, {"settings.startup.items", items.toString()}});
    openGeneral();
    // Leaving the page and coming back gives it the chance to refresh its start-up list, which in
    // this mode must neither mark the page as edited nor change what is stored.
    dialog->pageStack()->setCurrentIndex(QConfigDialog::MosaicsPage);
    dialog->pageStack()->setCurrentIndex(QConfigDialog::GeneralPage);
    EXPECT_FALSE(generalPage()->saveButton()->isEnabled());
    generalPage()->setQuickAccessLink(QStringLiteral("edited in last view"));
    ASSERT_EQ(save(), QStringList());
    // The identifier of the removed mosaic is kept as it is: in this mode a save does not check
    // whether the stored items still exist.
    EXPECT_EQ(valueOf(storedPreferences(), "settings.startup.items"), items.toString());
}

// A stored mode that the list does not offer leaves the previous selection in place, and the next
// save replaces the stored mode with that selection.
TEST_F(GeneralFormTest, AnAccelerationModeWithoutItemKeepsTheSelectionAndSavesTheSelectedMode)
{
    // The list is found by one of its items, because the page's getter gives only the selected
    // mode and not the widget.
    QComboBox *combo = comboHolding(QStringLiteral("Qt canvas (Direct 2D, Windows only)"));
    ASSERT_TRUE(combo);
    setLive({{"settings.video.hwaccel.mode", "direct2d"}});
    general().updateGeneralForm();
    // Sets a known selection first: the 4 seen after the next refill then shows that the row was
    // kept, not reset to 0.
    ASSERT_EQ(generalPage()->hardwareAccelerationMode(), 4);
    setLive({{"settings.video.hwaccel.mode", "vdpau"}});
    general().updateGeneralForm();
    EXPECT_EQ(generalPage()->hardwareAccelerationMode(), 4);
    EXPECT_TRUE(combo->isEnabled());
    generalPage()->setQuickAccessLink(QStringLiteral("edited"));

    ASSERT_EQ(save(), QStringList());

    // "vdpau" is gone from the database: the save writes the mode the operator could see, not the
    // one that had no item.
    EXPECT_EQ(valueOf(storedPreferences(), "settings.video.hwaccel.mode"), QStringLiteral("direct2d"));
}

// While the mode is locked, what the list shows and what is stored differ on purpose. The display
// falls back to 0, but a save must not write that over the operator's own choice.
TEST_F(GeneralFormTest, ForcedQtRenderingShowsNoneDisabledAndLeavesTheModeAsStored)
{
    QComboBox *combo = comboHolding(QStringLiteral("Qt canvas (Direct 2D, Windows only)"));
    ASSERT_TRUE(combo);
    setLive({{"settings.video.hwaccel.mode", "direct3d11"}});
    // The lock is a state of the live object beside its key values, so the stored "direct3d11"
    // stays in place under it.
    live->setHwAccelModeLocked(true);
    general().updateGeneralForm();
    EXPECT_EQ(generalPage()->hardwareAccelerationMode(), 0);
    EXPECT_FALSE(combo->isEnabled());
    generalPage()->setQuickAccessLink(QStringLiteral("edited"));

    ASSERT_EQ(save(), QStringList());

    EXPECT_EQ(valueOf(storedPreferences(), "settings.video.hwaccel.mode"), QStringLiteral("direct3d11"));
    EXPECT_EQ(liveValue(QStringLiteral("settings.video.hwaccel.mode")), QStringLiteral("direct3d11"));
    // The save updates the live preferences, and the lock has to outlast that, or the next refill
    // would enable the list again.
    EXPECT_TRUE(live->isHwAccelModeLocked());

    // Once rendering is no longer forced the list is usable again and keeps its selection.
    live->setHwAccelModeLocked(false);
    general().updateGeneralForm();
    EXPECT_TRUE(combo->isEnabled());
    // Mode 5 is "direct3d11", taken from the stored value, which shows that the 0 displayed during
    // the lock never replaced it.
    EXPECT_EQ(generalPage()->hardwareAccelerationMode(), 5);
}

} // namespace
