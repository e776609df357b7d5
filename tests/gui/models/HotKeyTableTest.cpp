// The hot key tables: the model's rows and duplicate tests, the proxy's texts
// and identifier refusal, and the combo-box editor in a tree view.
#include "gui/models/QHotKeyComboBoxDelegate.h"
#include "gui/models/QHotKeyModel.h"

#include "ModelsTestSupport.h"
#include "app/texts/TsHelper.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "support/ModelTesterGuard.h"
#include "support/app/AppGlobalsGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace ModelsTest;

namespace
{

// Stands in for the message box, so a refusal does not block the test. Title and text are joined
// with a bar, which lets one comparison check both.
class RecordingPresenter : public QHotKeyRefusalPresenter
{
public:
    void showRefusal(const QString &title, const QString &text) override { shown << (title + QLatin1Char('|') + text); }
    QStringList shown;
};

// The stream is created for the device and then added to it as well, since the lookups and the
// stream editor go through the device. Type 1 is the kind the stream editor lists; types 2 and 3
// are left out there.
QSharedPointer<NamedStreamDevice> hotKeyStream(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                               const QString &name, int type)
{
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
    stream->setId(id);
    stream->setName(name);
    stream->setType(type);
    device->addStream(stream);
    return stream;
}

// The event type is deliberately not set here: tests expect EventTypeNone on a fresh action and
// watch an accepted identifier turn it into a trigger.
QSharedPointer<DeviceAction> hotKeyAction(int type, int id, const QString &eventId = {}, const QString &identifier = {})
{
    QSharedPointer<DeviceAction> action = DeviceAction::create();
    action->setActionType(type);
    action->setActionId(id);
    action->setEventId(eventId);
    action->setCustomIdentifier(identifier);
    // Called once the event id is in place, because the duplicate test for key sequences compares
    // sequences such as "Ctrl+A, B" that were given here as text.
    action->updateKeySequence();
    return action;
}

// One table as an owner builds it, over the configuration of the fixture.
struct HotKeyTable {
    explicit HotKeyTable(bool withIdentifier) : proxy(withIdentifier)
    {
        // The column count must be set before rows are added, because an appended row gets one
        // cell for each column the model has: four with the identifier column, three without.
        model.setColumnCount(proxy.getColumnCount());
        proxy.setSourceModel(&model);
        proxy.setRefusalPresenter(&presenter);
        // Proxy and source each get a tester, so an inconsistent signal can be traced to the model
        // that sent it. They are declared last in the struct and are therefore destroyed before
        // the models they watch.
        tester = std::make_unique<ModelTesterGuard>(&proxy);
        sourceTester = std::make_unique<ModelTesterGuard>(&model);
    }
    QStringList failures() const { return tester->failures() + sourceTester->failures(); }
    // Hands the action back so that a test can change or inspect the very object the row's cells
    // share.
    QSharedPointer<DeviceAction> add(const QSharedPointer<DeviceAction> &action)
    {
        model.appendHotKeyRow(new QHotKeyItem(action));
        return action;
    }
    QString text(int row, int column) const { return proxy.data(proxy.index(row, column)).toString(); }

    QHotKeyModel model;
    QHotKeyProxyModel proxy;
    RecordingPresenter presenter;
    std::unique_ptr<ModelTesterGuard> tester;
    std::unique_ptr<ModelTesterGuard> sourceTester;
};

// Publishes a small configuration through the application-wide lists, where the proxy and the
// editors look up names for ids. Names are repeated on purpose, across device kinds and within one
// kind, so that a lookup by name instead of by id gives a wrong result.
class HotKeyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        devices = NamedDeviceList::create();
        // A camera bearing a server's name, listed before that server.
        const QSharedPointer<NamedDevice> namesake = namedDevice(QStringLiteral("Rec"), 2, {}, 7);
        // Camera 7 has a stream of its own, so a second "Rec" also shows up as a header in the
        // stream editor.
        hotKeyStream(namesake, 70, QStringLiteral("front"), 1);
        const QSharedPointer<NamedDevice> server = namedDevice(QStringLiteral("Rec"), 1, {}, 1);
        cameraA = namedDevice(QStringLiteral("Cam A"), 2, {}, 2);
        hotKeyStream(cameraA, 20, QStringLiteral("Entrance"), 1);
        // Sits between two video streams, so leaving it out shifts the entry of "Back" and reveals
        // an index computed from the unfiltered list.
        hotKeyStream(cameraA, 21, QStringLiteral("Mic"), 2);
        hotKeyStream(cameraA, 22, QStringLiteral("Back"), 1);
        const QSharedPointer<NamedDevice> ioOnly = namedDevice(QStringLiteral("IO box"), 2, {}, 3);
        // A device with streams but no video: the stream editor shows its header with nothing
        // below it. "Bare", which has no streams at all, gets no header.
        hotKeyStream(ioOnly, 30, QStringLiteral("relay"), 3);
        const QSharedPointer<NamedDevice> bare = namedDevice(QStringLiteral("Bare"), 2, {}, 4);
        // Two servers with one name can be told apart by id alone; picking the second must store
        // 6, not 5.
        const QSharedPointer<NamedDevice> twin1 = namedDevice(QStringLiteral("Twin"), 1, {}, 5);
        const QSharedPointer<NamedDevice> twin2 = namedDevice(QStringLiteral("Twin"), 1, {}, 6);
        // The order matters: the stream editor follows it, and the camera "Rec" must come before
        // the server "Rec" for the server choice test to prove anything.
        for (const auto &d : {namesake, server, cameraA, ioOnly, bare, twin1, twin2})
            devices->append(d);
        setNamedDeviceList(devices);

        auto mosaics = MosaicMediaList::create();
        // Both mosaics are called "Hall", so the editor has to preselect and store by id.
        for (uint32_t id : {11u, 12u}) {
            auto mosaic = MosaicMedia::create();
            mosaic->setId(id);
            mosaic->setName(QStringLiteral("Hall"));
            mosaics->append(mosaic);
        }
        setMosaicMediaList(mosaics);
        auto groups = WindowGroupList::create();
        auto group = WindowGroup::create();
        group->setId(31);
        group->setName(QStringLiteral("Wall"));
        groups->append(group);
        setWindowGroupList(groups);
        auto maps = MapImageList::create();
        auto map = MapImage::create();
        map->setId(41);
        map->setName(QStringLiteral("Plan"));
        maps->append(map);
        setMapImageList(maps);
        auto cycles = CycleStreamDeviceList::create();
        auto cycle = CycleStreamDevice::create();
        cycle->setId(51);
        cycle->setName(QStringLiteral("Tour"));
        cycles->append(cycle);
        setCycleStreamDeviceList(cycles);
        // QMap keeps its keys sorted, so the category editor lists All, Cameras, Maps whatever the
        // order written here.
        categories = {{QStringLiteral("Cameras"), 2}, {QStringLiteral("All"), 0}, {QStringLiteral("Maps"), 5}};
    }
    void TearDown() override { devices->clearAll(); }

    // Declared first among the members, so it is destroyed last, after the lists held by the
    // fixture.
    TvTest::AppGlobalsGuard globals;
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<NamedDevice> cameraA;
    QMap<QString, int> categories;
};

using HotKeyModelTest = HotKeyFixture;

// Without the identifier column its index is -1 and the action and detail columns move one place
// to the left. Code must therefore ask the proxy for a column and not assume a fixed number.
TEST_F(HotKeyModelTest, ColumnLayoutWithAndWithoutIdentifier)
{
    struct Case {
        bool withIdentifier;
        int key, identifier, action, detail, count;
    };
    for (const Case &c : {Case{true, 0, 1, 2, 3, 4}, Case{false, 0, -1, 1, 2, 3}}) {
        HotKeyTable table(c.withIdentifier);
        EXPECT_EQ(table.proxy.getKeyColumn(), c.key);
        EXPECT_EQ(table.proxy.getIdentifierColumn(), c.identifier);
        EXPECT_EQ(table.proxy.getActionColumn(), c.action);
        EXPECT_EQ(table.proxy.getDetailColumn(), c.detail);
        EXPECT_EQ(table.proxy.getColumnCount(), c.count);
        // A row is needed for index(0, 0) to be valid, since the column count is also asked for
        // below a valid parent.
        table.add(hotKeyAction(0, -1));
        EXPECT_EQ(table.proxy.columnCount(), c.count);
        EXPECT_EQ(table.proxy.columnCount(table.proxy.index(0, 0)), c.count);
        EXPECT_TRUE(table.failures().isEmpty()) << table.failures().join('\n').toStdString();
    }
}

// The cells hold the same action and no copies, so a change made through one of them is seen by
// the whole row.
TEST_F(HotKeyModelTest, AppendedRowSharesOneActionInEveryCell)
{
    HotKeyTable table(true);
    const auto action = table.add(hotKeyAction(0, -1, QStringLiteral("Ctrl+A")));
    ASSERT_EQ(table.model.rowCount(), 1);
    ASSERT_EQ(table.model.columnCount(), 4);
    for (int c = 0; c < 4; ++c) {
        auto *cell = dynamic_cast<QHotKeyItem *>(table.model.item(0, c));
        ASSERT_NE(cell, nullptr) << c;
        EXPECT_EQ(cell->getDeviceAction().data(), action.data());
    }
    EXPECT_EQ(table.text(0, 2), "-- Choose --");
    // Changed directly on the action, without setData or a signal: the proxy computes its text on
    // each read, so the new type, 8, shows at once.
    action->setActionType(DeviceAction::ActionStopVideo);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(table.proxy.actionAt(table.proxy.index(0, c))->getActionType(), 8);
    EXPECT_EQ(table.text(0, 2), TsHelper::getDeviceActionTypeName(8));

    // A foreign first item (or none) appends nothing.
    QStandardItem foreign;
    // This item lives on the stack, which works because the model refuses it. An item that is
    // taken in belongs to the model, which would later delete it.
    table.model.appendHotKeyRow(&foreign);
    table.model.appendHotKeyRow(nullptr);
    EXPECT_EQ(table.model.rowCount(), 1);
    EXPECT_TRUE(table.failures().isEmpty());
}

// The second argument of these checks is the row to skip, normally the one being edited. Rows 1
// and 3 are both empty, which separates the two rules: an empty identifier never counts as used,
// but an empty event id does, so callers must handle an unset event id themselves.
TEST_F(HotKeyModelTest, DuplicateTests)
{
    HotKeyTable table(true);
    table.add(hotKeyAction(0, -1, QStringLiteral("Ctrl+A, B"), QString()));
    table.add(hotKeyAction(0, -1, QString(), QString()));
    table.add(hotKeyAction(0, -1, QStringLiteral("3"), QStringLiteral("door")));
    table.add(hotKeyAction(0, -1, QString(), QString()));

    struct Case {
        const char *what;
        bool result;
        std::function<bool()> test;
    };
    QHotKeyModel &m = table.model;
    const Case cases[] = {
        {"two empty identifiers are allowed", false, [&] { return m.isIdentifierUsed(QString(), 1); }},
        {"an identifier of another row", true, [&] { return m.isIdentifierUsed(QStringLiteral("door"), 0); }},
        {"the row's own identifier", false, [&] { return m.isIdentifierUsed(QStringLiteral("door"), 2); }},
        {"identifiers compare case-sensitively", false, [&] { return m.isIdentifierUsed(QStringLiteral("Door"), 0); }},
        {"an empty event id matches another empty one", true, [&] { return m.isEventIdUsed(QString(), 1); }},
        {"a button number of another row", true, [&] { return m.isEventIdUsed(QStringLiteral("3"), 0); }},
        {"the row's own button", false, [&] { return m.isEventIdUsed(QStringLiteral("3"), 2); }},
        {"Ctrl+A does not match Ctrl+A, B", false,
         [&] { return m.isKeySequenceUsed(QKeySequence(QStringLiteral("Ctrl+A")), 3); }},
        {"Ctrl+A, B matches exactly", true,
         [&] { return m.isKeySequenceUsed(QKeySequence(QStringLiteral("Ctrl+A, B")), 3); }},
        {"the sequence's own row is skipped", false,
         [&] { return m.isKeySequenceUsed(QKeySequence(QStringLiteral("Ctrl+A, B")), 0); }},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.test(), c.result) << c.what;

    // With no rows even an empty event id is unused. The row -1 matches no row, so nothing is
    // skipped.
    QHotKeyModel empty;
    EXPECT_FALSE(empty.isIdentifierUsed(QStringLiteral("x"), -1));
    EXPECT_FALSE(empty.isEventIdUsed(QString(), -1));
    EXPECT_FALSE(empty.isKeySequenceUsed(QKeySequence(QStringLiteral("Ctrl+A")), -1));
}

// Clearing does not restore the untouched state: a cell starts with no brush, and after
// clearHighlights every cell holds a solid transparent one. The two do not compare equal.
TEST_F(HotKeyModelTest, HighlightAndClearSetBackgrounds)
{
    HotKeyTable table(false);
    table.add(hotKeyAction(0, -1));
    table.add(hotKeyAction(0, -1));
    // The index comes from the source model, not from the proxy.
    table.model.highlightCell(table.model.index(1, 0));
    EXPECT_EQ(table.model.item(1, 0)->background(), QBrush(Qt::darkBlue));
    EXPECT_EQ(table.model.item(0, 0)->background().style(), Qt::NoBrush);
    table.model.clearHighlights();
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(table.model.item(r, c)->background(), QBrush(Qt::transparent)) << r << c;
    }
    EXPECT_TRUE(table.failures().isEmpty());
}

// 0x80 is Qt::AlignVCenter alone, so the horizontal alignment is left to the view. Both layouts
// are checked because the columns shift.
TEST_F(HotKeyModelTest, EveryCellAlignedVCenter)
{
    for (bool withIdentifier : {true, false}) {
        HotKeyTable table(withIdentifier);
        table.add(hotKeyAction(4, 20, QStringLiteral("F2")));
        for (int c = 0; c < table.proxy.getColumnCount(); ++c)
            EXPECT_EQ(table.proxy.data(table.proxy.index(0, c), Qt::TextAlignmentRole).toInt(), 0x80) << c;
    }
}

// Each case becomes one row, and its detail is the name found for the id in the list that belongs
// to the action type. Type 4 with id 20, for example, finds the stream "Entrance" in device "Cam
// A" and shows both. An id that is not found gives an empty detail, never an error.
TEST_F(HotKeyModelTest, DisplayTexts)
{
    struct Case {
        int type;
        int id;
        QString action;
        QString detail;
    };
    const QString choose = QStringLiteral("-- Choose --");
    // Types 8 to 11 and 13 carry id 11, which is a real mosaic, to show that they ignore the id.
    // Types 0 and 14 lie just outside the range 1 to 13 and both read as no choice. Type 3 with id
    // 2 names a camera, although the editor offers servers only.
    const QList<Case> cases = {
        {0, -1, choose, QString()},
        {1, 11, TsHelper::getDeviceActionTypeName(1), QStringLiteral("Hall")},
        {1, 99, TsHelper::getDeviceActionTypeName(1), QString()}, // a deleted mosaic
        {2, 31, TsHelper::getDeviceActionTypeName(2), QStringLiteral("Wall")},
        {3, 2, TsHelper::getDeviceActionTypeName(3), QStringLiteral("Cam A")}, // any category
        {4, 20, TsHelper::getDeviceActionTypeName(4), QStringLiteral("Entrance (Cam A)")},
        {4, 999, TsHelper::getDeviceActionTypeName(4), QString()},
        {5, 41, TsHelper::getDeviceActionTypeName(5), QStringLiteral("Plan")},
        {6, 51, TsHelper::getDeviceActionTypeName(6), QStringLiteral("Tour")},
        {7, 5, TsHelper::getDeviceActionTypeName(7), QStringLiteral("Maps")},
        {7, 9, TsHelper::getDeviceActionTypeName(7), QString()},
        {12, 3, TsHelper::getDeviceActionTypeName(12), TsHelper::getSearchModeName(3)},
        {8, 11, TsHelper::getDeviceActionTypeName(8), QString()},
        {9, 11, TsHelper::getDeviceActionTypeName(9), QString()},
        {10, 11, TsHelper::getDeviceActionTypeName(10), QString()},
        {11, 11, TsHelper::getDeviceActionTypeName(11), QString()},
        {13, 11, TsHelper::getDeviceActionTypeName(13), QString()},
        {14, 11, choose, QString()},
    };
    // Makes sure the case of type 12 compares real text and not two empty strings. Mode 3 has a
    // name although the editor does not offer it.
    EXPECT_FALSE(TsHelper::getSearchModeName(3).isEmpty());
    EXPECT_EQ(TsHelper::getDeviceActionTypeName(6), "View cycle");
    HotKeyTable table(true);
    // The details of type 7 are looked up in this map, which the proxy does not take from the
    // global lists.
    table.proxy.setCategories(categories);
    for (const Case &c : cases)
        table.add(hotKeyAction(c.type, c.id, QStringLiteral("F1"), QStringLiteral("id")));
    for (int r = 0; r < cases.size(); ++r) {
        const Case &c = cases[r];
        EXPECT_EQ(table.text(r, 0), "F1") << r;
        EXPECT_EQ(table.text(r, 1), "id") << r;
        EXPECT_EQ(table.text(r, 2), c.action) << "type " << c.type;
        EXPECT_EQ(table.text(r, 3), c.detail) << "type " << c.type << " id " << c.id;
    }
    // An unresolved detail shows the cell's own data.
    table.model.item(2, 3)->setData(QStringLiteral("own"), Qt::DisplayRole);
    // Row 2 is the case with the deleted mosaic 99. Since no name is found, the proxy falls back
    // to the source cell.
    EXPECT_EQ(table.text(2, 3), "own");
    // A freshly loaded row's edit role is the cell's own (empty) data.
    EXPECT_TRUE(table.proxy.data(table.proxy.index(1, 1), Qt::EditRole).toString().isEmpty());
    EXPECT_TRUE(table.failures().isEmpty());
}

// The texts are set in one loop and read in another, so a header that overwrote its neighbour
// would show. A section beyond the columns gives an empty text.
TEST_F(HotKeyModelTest, HeaderTextsKeptPerSection)
{
    HotKeyTable table(true);
    const char *headers[] = {"Command", "Identifier", "Action", "Detail"};
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(table.proxy.setHeaderData(c, Qt::Horizontal, QString::fromLatin1(headers[c]), Qt::DisplayRole));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(table.proxy.headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_EQ(table.proxy.headerData(7, Qt::Horizontal).toString(), QString());
    EXPECT_TRUE(table.failures().isEmpty());
}

// An edit is compared with the identifiers of the other rows first; only an accepted one reaches
// the action and makes it a trigger. A refused edit returns false, is reported once, and leaves
// both the identifier and the event type as they were.
TEST_F(HotKeyModelTest, IdentifierEdits)
{
    HotKeyTable table(true);
    const auto first = table.add(hotKeyAction(0, -1, QString(), QStringLiteral("alpha")));
    const auto second = table.add(hotKeyAction(0, -1, QString(), QStringLiteral("beta")));

    // Row 1 takes row 0's identifier: refused through the presenter.
    EXPECT_FALSE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("alpha")));
    ASSERT_EQ(table.presenter.shown.size(), 1);
    // The recorder joins title and text with a bar, hence the bar at the start of the literal.
    EXPECT_EQ(table.presenter.shown[0],
              TsHelper::getErrorDialogTitle() + QStringLiteral("|Hot key denied: identifier already used."));
    EXPECT_EQ(second->getCustomIdentifier(), "beta");
    EXPECT_EQ(second->getEventType(), DeviceAction::EventTypeNone);
    EXPECT_EQ(table.text(1, 1), "beta");

    // Row 0 keeps its own identifier: accepted, a trigger from now on.
    EXPECT_TRUE(table.proxy.setData(table.proxy.index(0, 1), QStringLiteral("alpha")));
    EXPECT_EQ(first->getCustomIdentifier(), "alpha");
    EXPECT_EQ(first->getEventType(), DeviceAction::EventTypeTrigger);
    // Still one entry, from the refusal above: writing a row's own identifier back is not a
    // duplicate.
    EXPECT_EQ(table.presenter.shown.size(), 1);

    // Two empty identifiers are allowed.
    EXPECT_TRUE(table.proxy.setData(table.proxy.index(0, 1), QString()));
    EXPECT_TRUE(table.proxy.setData(table.proxy.index(1, 1), QString()));
    EXPECT_TRUE(second->getCustomIdentifier().isEmpty());
    EXPECT_EQ(table.presenter.shown.size(), 1);
    EXPECT_TRUE(table.failures().isEmpty());
}

// The display text comes from the action but the edit role from the cell, so a refusal has to
// leave both alone. If the cell took the refused text, the editor would offer it again although
// the action still holds the old one.
TEST_F(HotKeyModelTest, RefusedIdentifierIsNotStoredInTheCell)
{
    HotKeyTable table(true);
    table.add(hotKeyAction(0, -1, QString(), QStringLiteral("alpha")));
    const auto second = table.add(hotKeyAction(0, -1, QString(), QString()));
    // Stores a text in the cell first; an empty cell would make a lost value and a kept one look
    // alike.
    ASSERT_TRUE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("gamma")));
    EXPECT_EQ(table.proxy.data(table.proxy.index(1, 1), Qt::EditRole).toString(), "gamma");
    EXPECT_FALSE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("alpha")));
    // The editor starts again with the stored text, not the refused one.
    EXPECT_EQ(table.proxy.data(table.proxy.index(1, 1), Qt::EditRole).toString(), "gamma");
    EXPECT_EQ(second->getCustomIdentifier(), "gamma");
}

// In this layout column 1 is the action, not the identifier. Writing "same", which row 0 already
// uses, into every column would be refused if any of them were treated as the identifier, so each
// edit succeeds and neither action changes.
TEST_F(HotKeyModelTest, WithoutIdentifierColumnNoEditReachesTheIdentifierCheck)
{
    HotKeyTable table(false);
    const auto first = table.add(hotKeyAction(0, -1, QStringLiteral("1"), QStringLiteral("same")));
    const auto second = table.add(hotKeyAction(0, -1, QStringLiteral("2"), QStringLiteral("other")));
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(table.proxy.setData(table.proxy.index(1, c), QStringLiteral("same"))) << c;
    EXPECT_TRUE(table.presenter.shown.isEmpty());
    EXPECT_EQ(second->getCustomIdentifier(), "other");
    EXPECT_EQ(second->getEventType(), DeviceAction::EventTypeNone);
    EXPECT_EQ(first->getCustomIdentifier(), "same");
    EXPECT_TRUE(table.failures().isEmpty());
}

// With no presenter set, the refusal opens a modal box and setData does not return until it is
// closed. A timer, which keeps firing inside the box's own event loop, reads the box and presses
// Ok.
TEST_F(HotKeyModelTest, RefusalShowsARealMessageBox)
{
    HotKeyTable table(true);
    table.proxy.setRefusalPresenter(nullptr);
    table.add(hotKeyAction(0, -1, QString(), QStringLiteral("alpha")));
    table.add(hotKeyAction(0, -1, QString(), QStringLiteral("beta")));
    QString seenTitle, seenText;
    // This and hadParent start with values the checks below reject, so the test also fails if no
    // box ever appeared.
    int seenIcon = -1;
    bool hadParent = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; it then simply tries again 20 ms later.
        if (!box)
            return;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        hadParent = box->parentWidget() != nullptr;
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
        poll.stop();
    });
    // Must be started before setData, which blocks: afterwards nothing would be left to close the
    // box.
    poll.start(20);
    EXPECT_FALSE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("alpha")));
    EXPECT_EQ(seenTitle, TsHelper::getErrorDialogTitle());
    EXPECT_EQ(seenText, "Hot key denied: identifier already used.");
    EXPECT_EQ(seenIcon, int(QMessageBox::Critical));
    EXPECT_FALSE(hadParent);
    EXPECT_EQ(table.text(1, 1), "beta");
}

// The editor in a tree view over the proxy, as the owners install it.
class HotKeyEditorTest : public HotKeyFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the proxy and the editors look into the lists it
        // publishes.
        HotKeyFixture::SetUp();
        table = std::make_unique<HotKeyTable>(true);
        table->proxy.setCategories(categories);
        delegate = std::make_unique<QHotKeyComboBoxDelegate>(&table->model, &table->proxy);
        // Proxy and delegate each keep their own categories: the proxy to show the name of a
        // stored id, the delegate to fill the list. They must be given the same map.
        delegate->setCategories(categories);
        view = std::make_unique<QTreeView>();
        view->setModel(&table->proxy);
        view->setItemDelegate(delegate.get());
        view->resize(600, 300);
        // The view has to be visible, since tests check that the list pops up and that the editor
        // covers its cell.
        view->show();
    }
    void TearDown() override
    {
        // The testers are read while the table still exists. After that the view goes before the
        // delegate and the table it points to, as setItemDelegate and setModel do not take
        // ownership.
        EXPECT_TRUE(table->failures().isEmpty()) << table->failures().join('\n').toStdString();
        view.reset();
        delegate.reset();
        table.reset();
        HotKeyFixture::TearDown();
    }

    // Opens the cell's editor as a double click would.
    template <class Editor> Editor *open(int row, int column)
    {
        const QModelIndex index = table->proxy.index(row, column);
        view->setCurrentIndex(index);
        view->edit(index);
        // Gives null when no editor opened or when it is of another class, so callers assert on
        // the result before using it.
        return qobject_cast<Editor *>(view->indexWidget(index));
    }
    // The operator picks an entry of the open list.
    void choose(QComboBox *combo, int entry)
    {
        // Setting the index in code does not emit activated, which Qt reserves for a choice by the
        // user. It is therefore emitted by hand, and it is this signal that makes the delegate
        // commit and close. Events are processed so that the closing is finished before the test
        // looks at the view.
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
        QCoreApplication::processEvents();
    }
    bool editorOpen(int row, int column) const { return view->indexWidget(table->proxy.index(row, column)); }

    std::unique_ptr<HotKeyTable> table;
    std::unique_ptr<QHotKeyComboBoxDelegate> delegate;
    std::unique_ptr<QTreeView> view;
};

// The delegate doubles the height of the standard hint and keeps the width. The view uses one
// height for a whole row, the largest hint among its cells, which is why the last check allows
// more than double.
TEST_F(HotKeyEditorTest, RowsAreTwiceTheDefaultHeight)
{
    table->add(hotKeyAction(4, 20, QStringLiteral("F2")));
    QStyleOptionViewItem option;
    option.initFrom(view.get());
    const QModelIndex index = table->proxy.index(0, 0);
    const QSize plain = QStyledItemDelegate().sizeHint(option, index);
    const QSize doubled = delegate->sizeHint(option, index);
    EXPECT_EQ(doubled.height(), plain.height() * 2);
    EXPECT_EQ(doubled.width(), plain.width());
    EXPECT_EQ(view->visualRect(index).height(), view->visualRect(table->proxy.index(0, 2)).height());
    EXPECT_GE(view->visualRect(index).height(), plain.height() * 2);
}

TEST_F(HotKeyEditorTest, KeyAndIdentifierColumnsEditWithALineEdit)
{
    table->add(hotKeyAction(0, -1, QStringLiteral("F2"), QStringLiteral("loaded")));
    for (int column : {0, 1}) {
        auto *edit = open<QLineEdit>(0, column);
        ASSERT_NE(edit, nullptr) << column;
        // A loaded row's edit role is the cell's own, empty, data.
        EXPECT_TRUE(edit->text().isEmpty());
        // The editor is released and the delegate's closeEditor signal raised by hand, because
        // nobody presses Enter here. The view has to leave its editing state before the next
        // column can be opened.
        view->closePersistentEditor(table->proxy.index(0, column));
        delegate->closeEditor(edit);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(table->failures().isEmpty());
}

// The counterpart in the view of the refusal test on the proxy: "gamma" is accepted, "alpha" is
// refused, and the third editor must open with "gamma".
TEST_F(HotKeyEditorTest, RefusedIdentifierEditorStartsAgainWithTheStoredText)
{
    table->add(hotKeyAction(0, -1, QString(), QStringLiteral("alpha")));
    const auto second = table->add(hotKeyAction(0, -1, QString(), QString()));
    const QModelIndex cell = table->proxy.index(1, 1);
    const auto typeAndCommit = [&](const QString &text) {
        auto *edit = open<QLineEdit>(1, 1);
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        // Calls the commit step directly, as the view would when the editor is left. The editor is
        // closed even after a refusal, so the next call opens a fresh one that reads the edit role
        // again.
        delegate->setModelData(edit, &table->proxy, cell);
        view->closePersistentEditor(cell);
        delegate->closeEditor(edit);
        QCoreApplication::processEvents();
    };
    typeAndCommit(QStringLiteral("gamma"));
    EXPECT_EQ(second->getCustomIdentifier(), "gamma");
    typeAndCommit(QStringLiteral("alpha"));
    EXPECT_EQ(table->presenter.shown.size(), 1);
    EXPECT_EQ(second->getCustomIdentifier(), "gamma");
    auto *edit = open<QLineEdit>(1, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "gamma");
}

// Entry i stands for type i + 1. Type 0, no choice yet, has no entry of its own, so a new row
// opens with index -1 and nothing preselected.
TEST_F(HotKeyEditorTest, ActionEditorOffersTheThirteenTypes)
{
    const auto action = table->add(hotKeyAction(0, -1));
    auto *combo = open<QComboBox>(0, 2);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->autoFillBackground());
    EXPECT_TRUE(combo->view()->isVisible()) << "the list opens at once";
    ASSERT_EQ(combo->count(), 13);
    EXPECT_EQ(combo->currentIndex(), -1);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(combo->itemText(i), TsHelper::getDeviceActionTypeName(i + 1));
    EXPECT_EQ(combo->geometry(), view->visualRect(table->proxy.index(0, 2)));

    choose(combo, 5); // "View cycle"
    EXPECT_EQ(action->getActionType(), DeviceAction::ActionPlayCycle);
    // The new type starts without a target, so the detail cell stays empty until one is picked.
    EXPECT_EQ(action->getActionId(), -1);
    EXPECT_FALSE(editorOpen(0, 2)) << "one choice commits and closes";
    EXPECT_EQ(table->text(0, 2), "View cycle");
    EXPECT_TRUE(table->text(0, 3).isEmpty());
}

// The id means something only together with its type: 51 is a cycle and would be a wrong mosaic.
// It is dropped when the type changes, but picking the same type again must not lose it.
TEST_F(HotKeyEditorTest, ChoosingTheCurrentTypeKeepsTheId)
{
    const auto action = table->add(hotKeyAction(6, 51));
    auto *combo = open<QComboBox>(0, 2);
    ASSERT_NE(combo, nullptr);
    // Type 6 sits at entry 5, one below its number.
    EXPECT_EQ(combo->currentIndex(), 5);
    choose(combo, 5);
    EXPECT_EQ(action->getActionType(), 6);
    EXPECT_EQ(action->getActionId(), 51);
    // Another type drops the id.
    combo = open<QComboBox>(0, 2);
    ASSERT_NE(combo, nullptr);
    choose(combo, 0);
    EXPECT_EQ(action->getActionType(), 1);
    EXPECT_EQ(action->getActionId(), -1);
}

// Stop actions take no target. The editor still opens, but committing its empty list must not
// overwrite the stored id 77.
TEST_F(HotKeyEditorTest, StopDetailIsAnEmptyDisabledList)
{
    const auto action = table->add(hotKeyAction(8, 77));
    auto *combo = open<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_FALSE(combo->isEnabled());
    delegate->setModelData(combo, &table->proxy, table->proxy.index(0, 3));
    EXPECT_EQ(action->getActionType(), 8);
    EXPECT_EQ(action->getActionId(), 77);
    // Nothing was chosen, so the open list has to be closed by the test itself.
    combo->hidePopup();
}

// Because mode 3 is missing, position and mode differ from there on: mode 5 is entry 4. The editor
// must therefore select and store by item data, not by position.
TEST_F(HotKeyEditorTest, SearchModeDetail)
{
    const auto action = table->add(hotKeyAction(12, 5));
    auto *combo = open<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 8);
    EXPECT_EQ(combo->itemText(0), "No search");
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    EXPECT_EQ(combo->findData(3), -1) << "mode 3 is not offered";
    const int modes[] = {1, 2, 4, 5, 6, 7, 8};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(combo->itemData(i + 1).toInt(), modes[i]);
        EXPECT_EQ(combo->itemText(i + 1), TsHelper::getSearchModeName(modes[i]));
    }
    EXPECT_EQ(combo->currentData().toInt(), 5);
    choose(combo, 0);
    // Here 0 is a real value, "No search", and must be stored as such; a missing id is -1.
    EXPECT_EQ(action->getActionId(), 0);
    EXPECT_FALSE(editorOpen(0, 3));
}

// Entries are streams indented by four spaces under the name of their device. The headers are
// bold, cannot be selected and hold no data, yet they count as positions: stream 22 is entry 4,
// after "Rec", "front", "Cam A" and "Entrance". The microphone between the two streams of Cam A
// takes no place.
TEST_F(HotKeyEditorTest, StreamDetailListsVideoStreamsUnderBoldDeviceHeaders)
{
    const auto action = table->add(hotKeyAction(4, 22));
    auto *combo = open<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(qobject_cast<QListWidget *>(combo->view()), nullptr);
    // Devices with streams in list order; video streams only; Bare has none.
    const QStringList expected = {QStringLiteral("Rec"),      QStringLiteral("    front"),
                                  QStringLiteral("Cam A"),    QStringLiteral("    Entrance"),
                                  QStringLiteral("    Back"), QStringLiteral("IO box")};
    ASSERT_EQ(combo->count(), expected.size());
    QAbstractItemModel *entries = combo->model();
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(combo->itemText(i), expected[i]) << i;
        // The indent is what tells a stream from a header in the expected texts.
        const bool header = !expected[i].startsWith(QLatin1String("    "));
        const QModelIndex entry = entries->index(i, 0);
        EXPECT_EQ(bool(entries->flags(entry) & Qt::ItemIsSelectable), !header) << i;
        EXPECT_EQ(entry.data(Qt::FontRole).value<QFont>().bold(), header) << i;
        EXPECT_EQ(entry.data(Qt::UserRole).isValid(), !header) << i;
    }
    EXPECT_EQ(combo->currentIndex(), 4) << "the action's stream, counting the headers";
    choose(combo, 3);
    EXPECT_EQ(action->getActionId(), 20);
    EXPECT_FALSE(editorOpen(0, 3));
    EXPECT_EQ(table->text(0, 3), "Entrance (Cam A)");

    // A device header carries no id and changes nothing.
    combo = open<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    // A user cannot select a header, so it is made current in code and committed directly, without
    // the activated signal.
    combo->setCurrentIndex(2);
    delegate->setModelData(combo, &table->proxy, table->proxy.index(0, 3));
    EXPECT_EQ(action->getActionId(), 20);
    combo->hidePopup();
}

// An empty list leaves the combo without a current entry, so the commit has no id to store and
// keeps 11. Unlike the stop actions the list stays enabled, since this type does take a target.
TEST_F(HotKeyEditorTest, MosaicDetailWithoutMosaicsChangesNothing)
{
    // Replaces the two mosaics of the fixture before the editor opens and reads the list.
    setMosaicMediaList(MosaicMediaList::create());
    const auto action = table->add(hotKeyAction(1, 11));
    auto *combo = open<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_TRUE(combo->isEnabled());
    delegate->setModelData(combo, &table->proxy, table->proxy.index(0, 3));
    EXPECT_EQ(action->getActionId(), 11);
    combo->hidePopup();
}

// Walks the remaining detail lists from opening to storing. In the first case id 12 preselects the
// second "Hall", and choosing the first stores 11. For servers the id -1 matches none, so the
// combo rests on its first entry, and choosing the third stores 6, the second "Twin".
TEST_F(HotKeyEditorTest, DetailsOfTheListsAndCategories)
{
    struct Case {
        int type;
        int id;
        QStringList entries;
        int current;
        int choose;
        int stored;
    };
    const QList<Case> cases = {
        {1, 12, {QStringLiteral("Hall"), QStringLiteral("Hall")}, 1, 0, 11},
        {2, 31, {QStringLiteral("Wall")}, 0, 0, 31},
        {3, -1, {QStringLiteral("Rec"), QStringLiteral("Twin"), QStringLiteral("Twin")}, 0, 2, 6},
        {5, 41, {QStringLiteral("Plan")}, 0, 0, 41},
        {6, 51, {QStringLiteral("Tour")}, 0, 0, 51},
        {7, 5, {QStringLiteral("All"), QStringLiteral("Cameras"), QStringLiteral("Maps")}, 2, 1, 2},
    };
    for (const Case &c : cases) {
        const auto action = table->add(hotKeyAction(c.type, c.id));
        // Every case adds a row and the earlier ones stay, so the row under test is the last.
        const int row = table->model.rowCount() - 1;
        auto *combo = open<QComboBox>(row, 3);
        ASSERT_NE(combo, nullptr) << c.type;
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        EXPECT_EQ(texts, c.entries) << c.type;
        EXPECT_EQ(combo->currentIndex(), c.current) << c.type;
        // Several cases choose the entry that is already current; the choice must still commit and
        // close the editor.
        choose(combo, c.choose);
        EXPECT_EQ(action->getActionId(), c.stored) << c.type;
        EXPECT_FALSE(editorOpen(row, 3)) << c.type;
    }
    EXPECT_TRUE(table->failures().isEmpty());
}

// The entry must lead back to server 1. Searching the device list for the name "Rec" would stop at
// camera 7. Entry 0 is also the current one on opening, so this shows as well that confirming the
// preselected server stores it.
TEST_F(HotKeyEditorTest, ServerChoiceTakesTheServerNotACameraOfTheSameName)
{
    const auto action = table->add(hotKeyAction(3, -1));
    auto *combo = open<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->itemText(0), "Rec");
    choose(combo, 0);
    EXPECT_EQ(action->getActionId(), 1) << "the camera Rec (id 7) comes first in the device list";
}

// Clearing the highlights changes the cells' backgrounds, and on that change the view asks the
// delegate to fill the open editor again. Filling has to start from an empty list, or 13 entries
// would become 26.
TEST_F(HotKeyEditorTest, RefillOfAnOpenEditorDoesNotDoubleTheEntries)
{
    table->add(hotKeyAction(0, -1));
    auto *combo = open<QComboBox>(0, 2);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 13);
    // The owners clear the highlights while an editor is open: the view fills it again.
    table->model.clearHighlights();
    QCoreApplication::processEvents();
    // The same combo must still be there; a newly created editor would have 13 entries anyway and
    // prove nothing.
    ASSERT_EQ(view->indexWidget(table->proxy.index(0, 2)), combo);
    EXPECT_EQ(combo->count(), 13);
    combo->hidePopup();
}

// The stream editor is filled by its own route, through a list widget with headers, so it needs
// its own check that the entries do not double and that stream 20 stays selected.
TEST_F(HotKeyEditorTest, RefillOfAnOpenStreamEditorKeepsOneList)
{
    table->add(hotKeyAction(4, 20));
    auto *combo = open<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    const int count = combo->count();
    table->model.clearHighlights();
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->count(), count);
    EXPECT_EQ(combo->currentText(), "    Entrance");
    combo->hidePopup();
}

// Two tables with their own delegates have an editor open at the same time. A choice in the first
// must commit that editor, although the second was created later, and must leave the second one
// open and uncommitted.
TEST_F(HotKeyEditorTest, ChoiceCommitsTheEditorThatEmitted)
{
    // A second table, as the joystick form beside the general page.
    HotKeyTable other(false);
    QHotKeyComboBoxDelegate otherDelegate(&other.model, &other.proxy);
    QTreeView otherView;
    otherView.setModel(&other.proxy);
    otherView.setItemDelegate(&otherDelegate);
    otherView.show();

    const auto first = table->add(hotKeyAction(0, -1));
    const auto second = other.add(hotKeyAction(0, -1));
    auto *firstCombo = open<QComboBox>(0, 2);
    ASSERT_NE(firstCombo, nullptr);
    // The second table has no identifier column, so its action column is 1 where the first table
    // has 2.
    const QModelIndex otherIndex = other.proxy.index(0, 1);
    otherView.setCurrentIndex(otherIndex);
    otherView.edit(otherIndex);
    auto *secondCombo = qobject_cast<QComboBox *>(otherView.indexWidget(otherIndex));
    ASSERT_NE(secondCombo, nullptr);
    // Moves the second combo to another entry without emitting activated. If it were committed by
    // mistake, its action would turn from type 0 into type 2 and the check below would catch it.
    secondCombo->setCurrentIndex(1);

    choose(firstCombo, 2);
    EXPECT_EQ(first->getActionType(), 3);
    EXPECT_EQ(second->getActionType(), 0) << "the editor created last is not the one chosen in";
    EXPECT_EQ(otherView.indexWidget(otherIndex), secondCombo);
    secondCombo->hidePopup();
}

} // namespace
