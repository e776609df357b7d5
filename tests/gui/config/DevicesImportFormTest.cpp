// The imported-devices page: walking the list titles its group and shows the
// selected entry; each edit of its five fields writes them all into the
// entry, and filling the fields writes nothing back.
#include "DevicesServicesFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

using ConfigTest::DevicesServicesTest;
using ConfigTest::Site;
using ConfigTest::siteList;

// Drives the page through its list and its line edits, as an operator would, and reads the outcome
// from the entries themselves.
class DevicesImportFormTest : public DevicesServicesTest
{
protected:
    QString groupTitle() const { return child<QGroupBox>("importedDevicesBox")->title(); }
    // Rows count from 0 while the group title counts from 1: row 1 of two entries shows "(2 / 2)".
    void selectEntry(int row)
    {
        QAbstractItemModel *model = page()->importedDevicesView()->model();
        page()->importedDevicesView()->setCurrentIndex(model->index(row, 0));
    }
    // Types into a field as the operator does (textEdited), replacing its text.
    void type(const char *field, const QString &text)
    {
        // The first key replaces the selected text. Empty text sends no key through keyClicks, so
        // Delete clears the field instead. Keys are needed because setText does not emit
        // textEdited.
        auto *edit = child<QLineEdit>(field);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
};

TEST_F(DevicesImportFormTest, WalkingTwelveEntriesTitlesTheGroupAndShowsEachEntry)
{
    std::vector<Site> sites;
    for (int i = 1; i <= 12; ++i) {
        Site s = site(i, "", 0, "admin", "pw");
        s.label = "Site " + std::to_string(i);
        s.port = 8000 + i;
        sites.push_back(s);
    }
    serveDirectory(siteList(sites));
    TvTest::ModalBoxFixture boxes;
    importNew();
    // The import has already made the first entry current, before any call to selectEntry.
    EXPECT_EQ(groupTitle(), QStringLiteral("Imported devices (1 / 12)"));
    // The texts are copied out, because the list holds shared pointers and would show a later
    // change on both sides of the comparison.
    const QList<QSharedPointer<NamedDevice>> before = importedEntries();
    QStringList beforeTexts;
    for (const QSharedPointer<NamedDevice> &device : before)
        beforeTexts << entryText(device);
    for (int row = 0; row < 12; ++row) {
        selectEntry(row);
        EXPECT_EQ(groupTitle(), QStringLiteral("Imported devices (%1 / 12)").arg(row + 1));
        // The entries keep the directory's order: Site 10 follows Site 9, where sorting by text
        // would put it after Site 1.
        EXPECT_EQ(page()->serverName(), QStringLiteral("Site %1").arg(row + 1));
        EXPECT_EQ(page()->serverAddress(), QStringLiteral("127.0.0.1"));
        // Site i has port 8000 + i and row 0 is Site 1, hence 8001 for row 0 and 8012 for row 11.
        EXPECT_EQ(page()->serverPort(), 8001 + row);
        EXPECT_EQ(page()->serverUser(), QStringLiteral("admin"));
        EXPECT_EQ(page()->serverPassword(), QStringLiteral("pw"));
    }
    // Filling the fields wrote nothing into the entries.
    QStringList afterTexts;
    for (const QSharedPointer<NamedDevice> &device : importedEntries())
        afterTexts << entryText(device);
    EXPECT_EQ(afterTexts, beforeTexts);
}

TEST_F(DevicesImportFormTest, EachEditWritesTheFiveFieldsIntoTheEntry)
{
    serveDirectory(siteList({site(1, "Shop", 0), site(2, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    selectEntry(1);
    // The blanks around the name are cut off, those around the address are kept, as the expected
    // text below shows.
    type("serverNameEdit", QStringLiteral("  Depot east  "));
    type("serverAddressEdit", QStringLiteral(" 10.1.2.3 "));
    type("serverUserEdit", QStringLiteral("j\xc3\xa9r\xc3\xb4me"));
    type("serverPasswordEdit", QStringLiteral("p\xc3\xa4ss"));
    const QSharedPointer<NamedDevice> depot = importedEntries().at(1);
    // The port was not typed, yet each edit writes it along with the others, so it has to come
    // back from its field unchanged.
    EXPECT_EQ(entryText(depot),
              QStringLiteral("Depot east| 10.1.2.3 |%1|j\xc3\xa9r\xc3\xb4me|p\xc3\xa4ss").arg(servers[1]->port()));
    // The entry that is not selected keeps its own name.
    EXPECT_EQ(entryText(importedEntries().at(0)).section('|', 0, 0), QStringLiteral("Shop"));

    // Letters in the port make it 0; the save then refuses the entry.
    type("serverPortEdit", QStringLiteral("80a"));
    EXPECT_EQ(depot->getDevice()->accessPort(), 0);
    // A negative number reaches the entry as typed; the range from 1 to 65535 is not applied while
    // editing.
    type("serverPortEdit", QStringLiteral("-7"));
    EXPECT_EQ(depot->getDevice()->accessPort(), -7);
    type("serverPortEdit", QStringLiteral("x"));
    page()->createButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("The field port must be a number between 1 and 65535."));
}

// The fields that need a device are neither filled nor written for such an entry; its name lives
// in the entry itself.
TEST_F(DevicesImportFormTest, AnEntryWithoutDriverShowsAndTakesOnlyItsName)
{
    serveDirectory(siteList({site(1, "Shop", 0), site(2, "Depot", 1)}));
    TvTest::ModalBoxFixture boxes;
    importNew();
    const QSharedPointer<NamedDevice> bare = importedEntries().at(1);
    // Taken away after the import, so the entry stays in the list with its name.
    bare->setDevice({});
    // Fills the fields from Shop first, so that values left standing can be recognised after the
    // move to the bare entry.
    selectEntry(0);
    const QString shopPort = page()->findChild<QLineEdit *>(QStringLiteral("serverPortEdit"))->text();
    selectEntry(1);
    EXPECT_EQ(groupTitle(), QStringLiteral("Imported devices (2 / 2)"));
    EXPECT_EQ(page()->serverName(), QStringLiteral("Depot"));
    EXPECT_EQ(child<QLineEdit>("serverPortEdit")->text(), shopPort) << "the fields keep the entry shown before";
    type("serverNameEdit", QStringLiteral("Depot 2"));
    type("serverUserEdit", QStringLiteral("nobody"));
    EXPECT_EQ(bare->getName(), QStringLiteral("Depot 2"));
    EXPECT_TRUE(bare->getDevice().isNull());
    // Section 3 is the user. "nobody" must not land in Shop either, although the other fields
    // still show Shop's values.
    EXPECT_EQ(entryText(importedEntries().at(0)).section('|', 3, 3), QStringLiteral("admin"));
}

} // namespace
