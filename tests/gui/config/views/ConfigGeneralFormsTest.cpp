// The Audio, Database and Service tabs of the general page: number fields of
// both kinds, the database name list, the video backup visibility, the
// password fields and the change connections.

#include "ConfigGeneralTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace ConfigGeneralTest;

namespace
{

// Looks up the three tabs and then the group boxes inside them, so that a title is searched for
// within one tab. The members are plain pointers to widgets of the page: nothing here deletes
// them, and the page has to outlive this object, which is why the tests declare the page first.
struct FormTabsParts {
    explicit FormTabsParts(QConfigGeneral &page)
        : audio(tabPage(page, QStringLiteral("Audio"))), database(tabPage(page, QStringLiteral("Database"))),
          service(tabPage(page, QStringLiteral("Service")))
    {
        // EXPECT is used because the fatal ASSERT macros return from the calling function, which a
        // constructor does not allow. A failure is recorded and the constructor runs on.
        EXPECT_TRUE(audio && database && service);
        soundAlert = groupBox(audio, QStringLiteral("Sound alert:"));
        connection = groupBox(database, QStringLiteral("Connection information:"));
        serviceGroup = groupBox(service, QStringLiteral("Service:"));
        ftp = groupBox(service, QStringLiteral("FTP backup:"));
        userSession = groupBox(service, QStringLiteral("User session service:"));
        EXPECT_TRUE(soundAlert && connection && serviceGroup && ftp && userSession);
    }
    // A label alone does not name a field: "Port:" occurs in four groups and "Hostname:" in two.
    // The search therefore starts from the group, and the tables below carry both.
    QLineEdit *edit(QGroupBox *group, const char *label) const
    {
        return rowField<QLineEdit>(group, QString::fromLatin1(label));
    }

    QWidget *audio;
    QWidget *database;
    QWidget *service;
    // The groups start as null because they can be looked up only once the tabs are known, in the
    // constructor's body.
    QGroupBox *soundAlert = nullptr;
    QGroupBox *connection = nullptr;
    QGroupBox *serviceGroup = nullptr;
    QGroupBox *ftp = nullptr;
    QGroupBox *userSession = nullptr;
};

// Describes one port field by pointers to members, so that a single loop can drive the four
// fields. The group is resolved against a FormTabsParts object, the setter and getter against the
// page.
struct PortField {
    const char *name;
    QGroupBox *FormTabsParts::*group;
    void (QConfigGeneral::*set)(int);
    int (QConfigGeneral::*get)() const;
    // True for a field that shows an empty text for zero and negative numbers, false for one that
    // writes the number out as it is.
    bool zeroBlank;
    int maximumWidth;
};

// The database and service ports are of the blank kind, the FTP and user session ports of the
// plain kind. The name serves the failure messages alone.
const PortField kPortFields[] = {
    {"database", &FormTabsParts::connection, &QConfigGeneral::setDatabasePort, &QConfigGeneral::databasePort, true,
     100},
    {"service", &FormTabsParts::serviceGroup, &QConfigGeneral::setServicePort, &QConfigGeneral::servicePort, true, 100},
    {"ftp", &FormTabsParts::ftp, &QConfigGeneral::setFtpPort, &QConfigGeneral::ftpPort, false, 100},
    {"user session", &FormTabsParts::userSession, &QConfigGeneral::setUserSessionPort, &QConfigGeneral::userSessionPort,
     false, 150},
};

TEST(ConfigGeneralForms, PortSettersOfBothKindsAndDecimalReading)
{
    QConfigGeneral page;
    FormTabsParts parts(page);
    for (const PortField &port : kPortFields) {
        QLineEdit *field = parts.edit(parts.*port.group, "Port:");
        ASSERT_NE(field, nullptr) << port.name;
        EXPECT_EQ(field->maximumWidth(), port.maximumWidth) << port.name;
        // With neither a validator nor an input mask, letters reach the field. That is why the
        // getter has to cope with text that is no number, as the reads further down check.
        EXPECT_EQ(field->validator(), nullptr) << port.name;
        EXPECT_TRUE(field->inputMask().isEmpty()) << port.name;

        // The two kinds differ in the first two entries only: -5 gives an empty text in a blank
        // field and "-5" in a plain one.
        const std::pair<int, const char *> zeroBlank[] = {{0, ""}, {-5, ""}, {1, "1"}, {65535, "65535"}};
        const std::pair<int, const char *> plain[] = {{0, "0"}, {-5, "-5"}, {1, "1"}, {65535, "65535"}};
        // The choice between the two arrays compiles to an array that the loop can walk because
        // both have the same type and length. An entry added to one needs a partner in the other.
        for (const auto &[value, text] : port.zeroBlank ? zeroBlank : plain) {
            (page.*port.set)(value);
            EXPECT_EQ(field->text(), QString::fromLatin1(text)) << port.name << " " << value;
            // The getter reads the text, not the number last set. After -5 a blank field is empty
            // and gives 0, while a plain field holds "-5" and gives -5.
            EXPECT_EQ((page.*port.get)(), QString::fromLatin1(text).isEmpty() ? 0 : value) << port.name;
        }
        // The whole text has to be a number: "80a" gives 0, not 80. Nothing is clamped to the
        // range of ports either, so "-1" comes back as -1.
        const std::pair<const char *, int> reads[] = {{"", 0}, {"http", 0}, {"80a", 0}, {"5432", 5432}, {"-1", -1}};
        for (const auto &[text, value] : reads) {
            field->setText(QString::fromLatin1(text));
            EXPECT_EQ((page.*port.get)(), value) << port.name << " '" << text << "'";
        }
        // Any text can be typed; each keystroke is a change.
        field->clear();
        // The state is reset right before the typing, so that the changes made to the field above
        // cannot account for the result.
        page.setFormModified(false);
        QTest::keyClicks(field, "x9");
        EXPECT_EQ(field->text(), QStringLiteral("x9")) << port.name;
        EXPECT_TRUE(isModified(page)) << port.name;
    }
}

TEST(ConfigGeneralForms, TextFieldsReadBackAndTypingEnablesSave)
{
    using Set = void (QConfigGeneral::*)(const QString &);
    using Get = QString (QConfigGeneral::*)() const;
    // Holds one text field, with the same pointer technique as PortField. The password flag
    // chooses the expected echo mode and switches on the check of the displayed text.
    struct TextField {
        QGroupBox *FormTabsParts::*group;
        const char *label;
        Set set;
        Get get;
        int maximumWidth;
        bool password;
    };
    // The connection and FTP groups share the labels "Hostname:", "Username:" and "Password:", so
    // a row without its group would be ambiguous.
    const TextField fields[] = {
        {&FormTabsParts::connection, "Hostname:", &QConfigGeneral::setDatabaseHost, &QConfigGeneral::databaseHost, 250,
         false},
        {&FormTabsParts::connection, "Username:", &QConfigGeneral::setDatabaseUser, &QConfigGeneral::databaseUser, 150,
         false},
        {&FormTabsParts::connection, "Password:", &QConfigGeneral::setDatabasePassword,
         &QConfigGeneral::databasePassword, 150, true},
        {&FormTabsParts::ftp, "Hostname:", &QConfigGeneral::setFtpHost, &QConfigGeneral::ftpHost, 250, false},
        {&FormTabsParts::ftp, "Username:", &QConfigGeneral::setFtpUser, &QConfigGeneral::ftpUser, 150, false},
        {&FormTabsParts::ftp, "Password:", &QConfigGeneral::setFtpPassword, &QConfigGeneral::ftpPassword, 150, true},
        {&FormTabsParts::ftp, "Path:", &QConfigGeneral::setFtpPath, &QConfigGeneral::ftpPath, 250, false},
        {&FormTabsParts::userSession, "Host:", &QConfigGeneral::setUserSessionHost, &QConfigGeneral::userSessionHost,
         150, false},
    };
    // Passwords are set and returned as they are: no mask on these tabs.
    const QString values[] = {QStringLiteral("p@ss w0rd:;/\\\"'"), QStringLiteral("********"), QString(),
                              QStringLiteral("db.example.invalid")};
    QConfigGeneral page;
    FormTabsParts parts(page);
    for (const TextField &f : fields) {
        QLineEdit *field = parts.edit(parts.*f.group, f.label);
        ASSERT_NE(field, nullptr) << f.label;
        EXPECT_EQ(field->maximumWidth(), f.maximumWidth) << f.label;
        EXPECT_EQ(field->echoMode(), f.password ? QLineEdit::Password : QLineEdit::Normal) << f.label;
        // The values overwrite one another in the same field, so the null string, coming third,
        // also shows that a filled field can be emptied again.
        for (const QString &value : values) {
            (page.*f.set)(value);
            // Qt treats a null and an empty QString as equal, so the third value passes whichever
            // of the two the field hands back.
            EXPECT_EQ(field->text(), value) << f.label;
            EXPECT_EQ((page.*f.get)(), value) << f.label;
            // A password field displays mask characters in place of the text. The empty value is
            // left out because it has nothing to mask and both sides would be equal. For the value
            // of eight asterisks the check relies on the style's mask character not being an
            // asterisk.
            if (f.password && !value.isEmpty())
                EXPECT_NE(field->displayText(), value) << f.label;
        }
        page.setFormModified(false);
        QTest::keyClicks(field, "z");
        EXPECT_TRUE(isModified(page)) << f.label;
    }
}

TEST(ConfigGeneralForms, DatabaseListIsReplacedWholeAndItsNameEditsEnableSave)
{
    QConfigGeneral page;
    FormTabsParts parts(page);
    auto *names = rowField<QComboBox>(parts.connection, QStringLiteral("Database:"));
    ASSERT_NE(names, nullptr);
    // The later steps need an editable box: lineEdit() returns null for any other, and a name
    // outside the list could not be shown.
    EXPECT_TRUE(names->isEditable());
    // Equal minimum and maximum widths fix the box at 150 pixels, so long database names do not
    // widen it.
    EXPECT_EQ(names->minimumWidth(), 150);
    EXPECT_EQ(names->maximumWidth(), 150);

    const QStringList list = {"events", "archive", "tests"};
    page.setDatabaseList(list);
    // The second call with the same list tells replacing from appending: appended names would give
    // six items instead of three.
    page.setDatabaseList(list);
    QStringList items;
    for (int i = 0; i < names->count(); ++i)
        items << names->itemText(i);
    EXPECT_EQ(items, list);
    page.setDatabaseList({"other"});
    EXPECT_EQ(names->count(), 1);
    EXPECT_EQ(names->itemText(0), QStringLiteral("other"));
    // An empty list is valid input and leaves the box without items.
    page.setDatabaseList({});
    EXPECT_EQ(names->count(), 0);

    page.setDatabaseList(list);
    // A name that is not in the list becomes the current text without being added to the items, so
    // the count stays at three.
    page.setDatabaseName(QStringLiteral("not listed"));
    EXPECT_EQ(page.databaseName(), QStringLiteral("not listed"));
    EXPECT_EQ(names->count(), 3);

    page.setFormModified(false);
    // The keys go to the line edit inside the box. Its text becomes "not listed2", which shows
    // that databaseName follows what is typed and not the chosen item.
    QTest::keyClicks(names->lineEdit(), "2");
    EXPECT_EQ(page.databaseName(), QStringLiteral("not listed2"));
    EXPECT_TRUE(isModified(page));

    page.setFormModified(false);
    // Index 1 is "archive". Choosing an item replaces the typed text and counts as a change just
    // as typing does.
    names->setCurrentIndex(1);
    EXPECT_EQ(page.databaseName(), QStringLiteral("archive"));
    EXPECT_TRUE(isModified(page));
}

TEST(ConfigGeneralForms, DatabaseTestRowAndButtons)
{
    QConfigGeneral page;
    FormTabsParts parts(page);
    QGroupBox *test = groupBox(parts.database, QStringLiteral("Connection test:"));
    ASSERT_NE(test, nullptr);
    QStringList labels;
    for (QLabel *label : test->findChildren<QLabel *>())
        labels << label->text();
    // The comparison depends on the order in which the labels are found: the description first,
    // the result second. The at(1) below relies on the same order.
    EXPECT_EQ(labels, (QStringList{"Check the database connection:", "(Not tested)"}));
    page.setDatabaseTestResult(QStringLiteral("Connected"));
    EXPECT_TRUE(test->findChildren<QLabel *>().at(1)->text() == QStringLiteral("Connected"));
    EXPECT_EQ(page.databaseTestButton()->text(), QStringLiteral("Test"));
    EXPECT_EQ(page.databaseUpgradeButton()->text(), QStringLiteral("Install/Upgrade"));
    EXPECT_TRUE(parts.connection->isAncestorOf(page.databaseRefreshButton()));

    // The controller's buttons mark nothing by themselves.
    for (QPushButton *button : {page.databaseRefreshButton(), page.databaseTestButton(), page.databaseUpgradeButton(),
                                page.ftpTestButton(), page.userSessionTestButton(), page.soundTestButton()})
        button->click();
    // The page has not been reset since it was built, so this also shows that
    // setDatabaseTestResult leaves the form unmodified.
    EXPECT_TRUE(isUnmodified(page));
}

TEST(ConfigGeneralForms, VideoBackupVisibilityHidesItsRowAndTheFtpGroupOnly)
{
    QConfigGeneral page;
    FormTabsParts parts(page);
    // A form row consists of a label and a field, and hiding one leaves the other on screen, so
    // both halves are fetched. The port row of the same group serves as the control that has to
    // stay.
    const QPair<QLabel *, QLayoutItem *> backupRow = formRow(parts.serviceGroup, QStringLiteral("Video backup:"));
    const QPair<QLabel *, QLayoutItem *> portRow = formRow(parts.serviceGroup, QStringLiteral("Port:"));
    ASSERT_TRUE(backupRow.first && backupRow.second && portRow.first && portRow.second);
    QLabel *explanation = nullptr;
    for (QLabel *label : parts.serviceGroup->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Service can be used by the monitor to check if the program is alive"))
            explanation = label;
    }
    ASSERT_NE(explanation, nullptr);

    // Going from false to true and back to false shows that the row and the group return after
    // being hidden and can be hidden again.
    for (const bool visible : {false, true, false}) {
        page.setVideoBackupVisible(visible);
        // The page is not shown in this test, so isVisible would be false for every widget.
        // isHidden reports the widget's own hidden state and works without a window.
        EXPECT_EQ(backupRow.second->widget()->isHidden(), !visible);
        EXPECT_EQ(backupRow.first->isHidden(), !visible);
        EXPECT_EQ(parts.ftp->isHidden(), !visible);
        EXPECT_FALSE(portRow.first->isHidden());
        EXPECT_FALSE(portRow.second->widget()->isHidden());
        EXPECT_FALSE(explanation->isHidden());
        EXPECT_FALSE(parts.userSession->isHidden());
    }
}

TEST(ConfigGeneralForms, SoundAlertClickAndImportEnableSaveButTestAndFileTypeDoNot)
{
    QConfigGeneral page;
    FormTabsParts parts(page);
    auto *enable = rowField<QCheckBox>(parts.soundAlert, QStringLiteral("Enable : "));
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(page.soundImportButton()->text(), QStringLiteral("Import..."));
    EXPECT_EQ(page.soundTestButton()->text(), QStringLiteral("Test"));

    page.soundTestButton()->click();
    // The test button and the file type are tried on the untouched page, before anything that
    // marks the form, so one check covers both.
    page.soundFileTypeCombo()->setCurrentIndex(1);
    EXPECT_TRUE(isUnmodified(page));
    enable->click();
    EXPECT_TRUE(page.isSoundAlertEnabled());
    EXPECT_TRUE(isModified(page));
    // The modified state stays until it is reset. Without this line the click on the box would
    // hide whether the import button marks the form.
    page.setFormModified(false);
    page.soundImportButton()->click();
    EXPECT_TRUE(isModified(page));

    // Setting the box is the controller filling the form: no click, no change.
    page.setFormModified(false);
    // The box is still checked from the click above, so this call really changes it. Unchecking a
    // clear box would prove nothing about the modified state.
    page.setSoundAlertEnabled(false);
    EXPECT_FALSE(page.isSoundAlertEnabled());
    EXPECT_TRUE(isUnmodified(page));
}

TEST(ConfigGeneralForms, SoundFileTypeAndPath)
{
    QConfigGeneral page;
    FormTabsParts parts(page);
    QComboBox *types = page.soundFileTypeCombo();
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Default"));
    EXPECT_EQ(types->itemData(0).toInt(), 0);
    EXPECT_EQ(types->itemText(1), QStringLiteral("Custom"));
    EXPECT_EQ(types->itemData(1).toInt(), 1);
    page.setSoundFileType(1);
    EXPECT_EQ(page.soundFileType(), 1);
    // No item carries the data 4, so the selection is cleared. The getter then gives 0, the same
    // number as "Default"; the two cases can be told apart only by the current index.
    page.setSoundFileType(4);
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(page.soundFileType(), 0);

    auto *path = rowField<QLabel>(parts.soundAlert, QStringLiteral("Filepath:"));
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->text().isEmpty());
    page.setSoundFilePath(QStringLiteral("/home/op/sound/01_Alarm_01.wav"));
    EXPECT_EQ(path->text(), QStringLiteral("/home/op/sound/01_Alarm_01.wav"));
}

TEST(ConfigGeneralForms, UserSessionProtocolItemsAndCheckBoxes)
{
    QConfigGeneral page;
    FormTabsParts parts(page);
    auto *protocol = rowField<QComboBox>(parts.userSession, QStringLiteral("Protocol:"));
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(protocol->maximumWidth(), 150);
    ASSERT_EQ(protocol->count(), 2);
    EXPECT_EQ(protocol->itemText(0), QStringLiteral("http"));
    // The protocol numbers start at 1 and are not the item positions: 1 is "http" at index 0, and
    // 2 is "https" at index 1.
    EXPECT_EQ(protocol->itemData(0).toInt(), 1);
    EXPECT_EQ(protocol->itemText(1), QStringLiteral("https"));
    EXPECT_EQ(protocol->itemData(1).toInt(), 2);
    // The order makes both calls move the selection: 2 picks "https", then 1 goes back to "http".
    // Unlike the sound alert box, this setter marks the form when the selection moves, so code
    // that fills the form has to reset the state afterwards.
    for (const int value : {2, 1}) {
        page.setFormModified(false);
        page.setUserSessionProtocol(value);
        EXPECT_EQ(page.userSessionProtocol(), value);
        EXPECT_TRUE(isModified(page));
    }
    // No item has the data 0, so here a result of 0 does mean that nothing is selected, in
    // contrast to the sound file type.
    page.setUserSessionProtocol(0);
    EXPECT_EQ(protocol->currentIndex(), -1);
    EXPECT_EQ(page.userSessionProtocol(), 0);

    expectBoxAccessors(
        page, parts.userSession,
        {"Activate:", &QConfigGeneral::setUserSessionActivated, &QConfigGeneral::isUserSessionActivated});
    // This is the check state of the box, which is separate from setVideoBackupVisible: that call
    // shows or hides the row.
    expectBoxAccessors(
        page, parts.serviceGroup,
        {"Video backup:", &QConfigGeneral::setVideoBackupEnabled, &QConfigGeneral::isVideoBackupEnabled});
}

} // namespace
