// The service form and the imported-server form: rows, bullets, and which
// edits reach the page's signal.

#include "ConfigDevicesTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace ConfigDevicesTest;

namespace
{

// One container and what its form layout must hold. captions and fields run in parallel, one entry
// per row from top to bottom; marginless is true where all four contents margins of the layout
// must be zero.
struct BuilderRows {
    const char *container;
    QStringList captions;
    QStringList fields;
    bool marginless;
};

// Captions and fields are compared as whole lists, so an added, missing or reordered row fails.
// serverGeneralBox is the one entry whose margins must not all be zero.
const BuilderRows ServiceRows[] = {
    {"serviceConnectionWidget",
     {"Hostname:", "Port:", "User:", "Password:"},
     {"serviceHostEdit", "servicePortEdit", "serviceUserEdit", "servicePasswordEdit"},
     true},
    {"importSettingsWidget",
     {"Imported device User:", "Imported device password:", "Replace existing credentials:"},
     {"importedDeviceUserEdit", "importedDevicePasswordEdit", "replaceCredentialsCheck"},
     true},
    {"serverGeneralBox", {"Name:"}, {"serverNameEdit"}, false},
    {"serverConnectionWidget",
     {"IP Address:", "Port:", "Username:", "Password:"},
     {"serverAddressEdit", "serverPortEdit", "serverUserEdit", "serverPasswordEdit"},
     true},
};

// The fields of the two server entries above, typed into one after the other by the signal test.
const char *const ServerEdits[] = {"serverNameEdit", "serverAddressEdit", "serverPortEdit", "serverUserEdit",
                                   "serverPasswordEdit"};

class ConfigDevicesServiceForms : public PageTest
{
};

TEST_F(ConfigDevicesServiceForms, RowsAreTheSameWhateverTheFormType)
{
    // Pass -1 checks the page as constructed, before any showForm(). The later passes must find
    // the same rows, although page, flags and form type all change.
    for (int formType = -1; formType <= 10; ++formType) {
        SCOPED_TRACE(formType);
        // Spreads the calls over pages 0 to 7 and mixes the flags. For example, 9 calls
        // showForm(1, false, true, 9, false).
        if (formType >= 0)
            page->showForm(formType % 8, formType % 2 == 0, formType % 3 == 0, formType, formType % 4 == 0);
        for (const BuilderRows &b : ServiceRows) {
            SCOPED_TRACE(b.container);
            const auto rows = rowsOf(b.container);
            EXPECT_EQ(captionsOf(rows), b.captions);
            EXPECT_EQ(fieldsOf(rows), b.fields);
            EXPECT_TRUE(allVisible(rows));
            // Compares two bools, so a layout with zero margins fails too where marginless is
            // false.
            EXPECT_EQ(child(b.container)->layout()->contentsMargins() == QMargins(0, 0, 0, 0), b.marginless);
            EXPECT_TRUE(strayLabels(child(b.container)).isEmpty());
        }
    }
    // The wording stands in the caption column, so the check box itself carries no text.
    EXPECT_TRUE(child<QCheckBox>("replaceCredentialsCheck")->text().isEmpty());
}

TEST_F(ConfigDevicesServiceForms, PasswordsShowBullets)
{
    for (const char *name : {"servicePasswordEdit", "importedDevicePasswordEdit", "serverPasswordEdit"}) {
        SCOPED_TRACE(name);
        auto *edit = child<QLineEdit>(name);
        QTest::keyClicks(edit, QStringLiteral("hidden"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        // displayText() is what the edit draws, whereas text() would still return the typed word.
        EXPECT_FALSE(edit->displayText().contains(QStringLiteral("hidden")));
    }
}

TEST_F(ConfigDevicesServiceForms, EditingTheServiceFormEmitsNothing)
{
    page->showForm(QConfigDevices::PageService, false, false, 8, false);
    // Attached after showForm(), so signals sent while the form is being built are not counted.
    QSignalSpy changed(page.get(), &QConfigDevices::importDevicesFormChanged);
    for (const char *name : {"serviceHostEdit", "servicePortEdit", "serviceUserEdit", "servicePasswordEdit",
                             "importedDeviceUserEdit", "importedDevicePasswordEdit"})
        QTest::keyClicks(child<QLineEdit>(name), QStringLiteral("x"));
    // click() takes the same path as the operator's mouse and emits clicked() as well as
    // toggled().
    child<QCheckBox>("replaceCredentialsCheck")->click();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(modified());
}

TEST_F(ConfigDevicesServiceForms, OperatorEditsOnTheImportedServerFormEmitTheSignalOnly)
{
    page->showForm(QConfigDevices::PageImportedServer, false, false, 1, false);
    QSignalSpy changed(page.get(), &QConfigDevices::importDevicesFormChanged);
    // Runs with Save and Cancel first disabled, then enabled: an edit here must neither switch
    // them on nor switch them off.
    for (bool saveShown : {false, true}) {
        page->setFormModified(saveShown);
        for (const char *name : ServerEdits) {
            SCOPED_TRACE(name);
            // The spy is never cleared, so each edit is measured from the count it starts with.
            const int before = changed.count();
            QTest::keyClicks(child<QLineEdit>(name), QStringLiteral("ab"));
            // One signal per key: "ab" takes the count from 0 to 2 for the first edit and from 2
            // to 4 for the second.
            EXPECT_EQ(changed.count(), before + 2);
            EXPECT_EQ(page->saveButton()->isEnabled(), saveShown);
            EXPECT_EQ(page->cancelButton()->isEnabled(), saveShown);
        }
    }
}

TEST_F(ConfigDevicesServiceForms, ControllerWritesOnTheImportedServerFormEmitNothing)
{
    page->showForm(QConfigDevices::PageImportedServer, false, false, 1, false);
    QSignalSpy changed(page.get(), &QConfigDevices::importDevicesFormChanged);
    // Each setter changes its field from code. A signal here would make the controller's own
    // loading of a server look like an operator's edit.
    page->setServerName(QStringLiteral("Main site"));
    page->setServerAddress(QStringLiteral("127.0.0.1"));
    page->setServerPort(8080);
    page->setServerUser(QStringLiteral("admin"));
    page->setServerPassword(QStringLiteral("pw"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(modified());
    // Shows that the write did arrive, so the silence above does not come from setters that do
    // nothing.
    EXPECT_EQ(page->serverPort(), 8080);
}

TEST_F(ConfigDevicesServiceForms, FormsAsLaidOut)
{
    EXPECT_EQ(child<QGroupBox>("serviceConnectionBox")->title(), QStringLiteral("Connection"));
    EXPECT_EQ(child<QGroupBox>("importSettingsBox")->title(), QStringLiteral("Import settings"));
    EXPECT_EQ(page->serviceConnectionTestButton()->text(), QStringLiteral("Connection test"));
    EXPECT_EQ(child<QGroupBox>("importedDevicesBox")->title(), QStringLiteral("Imported devices"));
    QTreeView *view = page->importedDevicesView();
    EXPECT_EQ(view->indentation(), 0);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    // The page is never shown in this fixture, so isVisible() would be false for every widget.
    // isHidden() tells whether the widget itself was hidden.
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->parentWidget(), child("importedDevicesBox"));
    EXPECT_EQ(child<QGroupBox>("serverGeneralBox")->title(), QStringLiteral("General"));
    EXPECT_EQ(page->serverConnectionTestButton()->text(), QStringLiteral("Connection test"));
}

} // namespace
