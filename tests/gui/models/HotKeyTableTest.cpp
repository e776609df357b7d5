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

class RecordingPresenter : public QHotKeyRefusalPresenter
{
public:
    void showRefusal(const QString &title, const QString &text) override { shown << (title + QLatin1Char('|') + text); }
    QStringList shown;
};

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

QSharedPointer<DeviceAction> hotKeyAction(int type, int id, const QString &eventId = {}, const QString &identifier = {})
{
    QSharedPointer<DeviceAction> action = DeviceAction::create();
    action->setActionType(type);
    action->setActionId(id);
    action->setEventId(eventId);
    action->setCustomIdentifier(identifier);
    action->updateKeySequence();
    return action;
}

// One table as an owner builds it, over the configuration of the fixture.
struct HotKeyTable {
    explicit HotKeyTable(bool withIdentifier) : proxy(withIdentifier)
    {
        model.setColumnCount(proxy.getColumnCount());
        proxy.setSourceModel(&model);
        proxy.setRefusalPresenter(&presenter);
        tester = std::make_unique<ModelTesterGuard>(&proxy);
    }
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
};

class HotKeyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        devices = NamedDeviceList::create();
        // A camera bearing a server's name, listed before that server.
        const QSharedPointer<NamedDevice> namesake = namedDevice(QStringLiteral("Rec"), 2, {}, 7);
        hotKeyStream(namesake, 70, QStringLiteral("front"), 1);
        const QSharedPointer<NamedDevice> server = namedDevice(QStringLiteral("Rec"), 1, {}, 1);
        cameraA = namedDevice(QStringLiteral("Cam A"), 2, {}, 2);
        hotKeyStream(cameraA, 20, QStringLiteral("Entrance"), 1);
        hotKeyStream(cameraA, 21, QStringLiteral("Mic"), 2);
        hotKeyStream(cameraA, 22, QStringLiteral("Back"), 1);
        const QSharedPointer<NamedDevice> ioOnly = namedDevice(QStringLiteral("IO box"), 2, {}, 3);
        hotKeyStream(ioOnly, 30, QStringLiteral("relay"), 3);
        const QSharedPointer<NamedDevice> bare = namedDevice(QStringLiteral("Bare"), 2, {}, 4);
        const QSharedPointer<NamedDevice> twin1 = namedDevice(QStringLiteral("Twin"), 1, {}, 5);
        const QSharedPointer<NamedDevice> twin2 = namedDevice(QStringLiteral("Twin"), 1, {}, 6);
        for (const auto &d : {namesake, server, cameraA, ioOnly, bare, twin1, twin2})
            devices->append(d);
        setNamedDeviceList(devices);

        auto mosaics = MosaicMediaList::create();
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
        categories = {{QStringLiteral("Cameras"), 2}, {QStringLiteral("All"), 0}, {QStringLiteral("Maps"), 5}};
    }
    void TearDown() override { devices->clearAll(); }

    TvTest::AppGlobalsGuard globals;
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<NamedDevice> cameraA;
    QMap<QString, int> categories;
};

using HotKeyModelTest = HotKeyFixture;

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
        table.add(hotKeyAction(0, -1));
        EXPECT_EQ(table.proxy.columnCount(), c.count);
        EXPECT_EQ(table.proxy.columnCount(table.proxy.index(0, 0)), c.count);
        EXPECT_TRUE(table.tester->failures().isEmpty()) << table.tester->failures().join('\n').toStdString();
    }
}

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
    action->setActionType(DeviceAction::ActionStopVideo);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(table.proxy.actionAt(table.proxy.index(0, c))->getActionType(), 8);
    EXPECT_EQ(table.text(0, 2), TsHelper::getDeviceActionTypeName(8));

    // A foreign first item (or none) appends nothing.
    QStandardItem foreign;
    table.model.appendHotKeyRow(&foreign);
    table.model.appendHotKeyRow(nullptr);
    EXPECT_EQ(table.model.rowCount(), 1);
    EXPECT_TRUE(table.tester->failures().isEmpty());
}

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

    QHotKeyModel empty;
    EXPECT_FALSE(empty.isIdentifierUsed(QStringLiteral("x"), -1));
    EXPECT_FALSE(empty.isEventIdUsed(QString(), -1));
    EXPECT_FALSE(empty.isKeySequenceUsed(QKeySequence(QStringLiteral("Ctrl+A")), -1));
}

TEST_F(HotKeyModelTest, HighlightAndClearSetBackgrounds)
{
    HotKeyTable table(false);
    table.add(hotKeyAction(0, -1));
    table.add(hotKeyAction(0, -1));
    table.model.highlightCell(table.model.index(1, 0));
    EXPECT_EQ(table.model.item(1, 0)->background(), QBrush(Qt::darkBlue));
    EXPECT_EQ(table.model.item(0, 0)->background().style(), Qt::NoBrush);
    table.model.clearHighlights();
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(table.model.item(r, c)->background(), QBrush(Qt::transparent)) << r << c;
    }
    EXPECT_TRUE(table.tester->failures().isEmpty());
}

TEST_F(HotKeyModelTest, EveryCellAlignedVCenter)
{
    for (bool withIdentifier : {true, false}) {
        HotKeyTable table(withIdentifier);
        table.add(hotKeyAction(4, 20, QStringLiteral("F2")));
        for (int c = 0; c < table.proxy.getColumnCount(); ++c)
            EXPECT_EQ(table.proxy.data(table.proxy.index(0, c), Qt::TextAlignmentRole).toInt(), 0x80) << c;
    }
}

TEST_F(HotKeyModelTest, DisplayTexts)
{
    struct Case {
        int type;
        int id;
        QString action;
        QString detail;
    };
    const QString choose = QStringLiteral("-- Choose --");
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
    EXPECT_FALSE(TsHelper::getSearchModeName(3).isEmpty());
    EXPECT_EQ(TsHelper::getDeviceActionTypeName(6), "View cycle");
    HotKeyTable table(true);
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
    EXPECT_EQ(table.text(2, 3), "own");
    // A freshly loaded row's edit role is the cell's own (empty) data.
    EXPECT_TRUE(table.proxy.data(table.proxy.index(1, 1), Qt::EditRole).toString().isEmpty());
    EXPECT_TRUE(table.tester->failures().isEmpty());
}

TEST_F(HotKeyModelTest, HeaderTextsKeptPerSection)
{
    HotKeyTable table(true);
    const char *headers[] = {"Command", "Identifier", "Action", "Detail"};
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(table.proxy.setHeaderData(c, Qt::Horizontal, QString::fromLatin1(headers[c]), Qt::DisplayRole));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(table.proxy.headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_EQ(table.proxy.headerData(7, Qt::Horizontal).toString(), QString());
    EXPECT_TRUE(table.tester->failures().isEmpty());
}

TEST_F(HotKeyModelTest, IdentifierEdits)
{
    HotKeyTable table(true);
    const auto first = table.add(hotKeyAction(0, -1, QString(), QStringLiteral("alpha")));
    const auto second = table.add(hotKeyAction(0, -1, QString(), QStringLiteral("beta")));

    // Row 1 takes row 0's identifier: refused through the presenter.
    EXPECT_FALSE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("alpha")));
    ASSERT_EQ(table.presenter.shown.size(), 1);
    EXPECT_EQ(table.presenter.shown[0],
              TsHelper::getErrorDialogTitle() + QStringLiteral("|Hot key denied: identifier already used."));
    EXPECT_EQ(second->getCustomIdentifier(), "beta");
    EXPECT_EQ(second->getEventType(), DeviceAction::EventTypeNone);
    EXPECT_EQ(table.text(1, 1), "beta");

    // Row 0 keeps its own identifier: accepted, a trigger from now on.
    EXPECT_TRUE(table.proxy.setData(table.proxy.index(0, 1), QStringLiteral("alpha")));
    EXPECT_EQ(first->getCustomIdentifier(), "alpha");
    EXPECT_EQ(first->getEventType(), DeviceAction::EventTypeTrigger);
    EXPECT_EQ(table.presenter.shown.size(), 1);

    // Two empty identifiers are allowed.
    EXPECT_TRUE(table.proxy.setData(table.proxy.index(0, 1), QString()));
    EXPECT_TRUE(table.proxy.setData(table.proxy.index(1, 1), QString()));
    EXPECT_TRUE(second->getCustomIdentifier().isEmpty());
    EXPECT_EQ(table.presenter.shown.size(), 1);
    EXPECT_TRUE(table.tester->failures().isEmpty());
}

TEST_F(HotKeyModelTest, RefusedIdentifierIsNotStoredInTheCell)
{
    HotKeyTable table(true);
    table.add(hotKeyAction(0, -1, QString(), QStringLiteral("alpha")));
    const auto second = table.add(hotKeyAction(0, -1, QString(), QString()));
    ASSERT_TRUE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("gamma")));
    EXPECT_EQ(table.proxy.data(table.proxy.index(1, 1), Qt::EditRole).toString(), "gamma");
    EXPECT_FALSE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("alpha")));
    // The editor starts again with the stored text, not the refused one.
    EXPECT_EQ(table.proxy.data(table.proxy.index(1, 1), Qt::EditRole).toString(), "gamma");
    EXPECT_EQ(second->getCustomIdentifier(), "gamma");
}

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
    EXPECT_TRUE(table.tester->failures().isEmpty());
}

TEST_F(HotKeyModelTest, RefusalShowsARealMessageBox)
{
    HotKeyTable table(true);
    table.proxy.setRefusalPresenter(nullptr);
    table.add(hotKeyAction(0, -1, QString(), QStringLiteral("alpha")));
    table.add(hotKeyAction(0, -1, QString(), QStringLiteral("beta")));
    QString seenTitle, seenText;
    int seenIcon = -1;
    bool hadParent = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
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
    poll.start(20);
    EXPECT_FALSE(table.proxy.setData(table.proxy.index(1, 1), QStringLiteral("alpha")));
    EXPECT_EQ(seenTitle, TsHelper::getErrorDialogTitle());
    EXPECT_EQ(seenText, "Hot key denied: identifier already used.");
    EXPECT_EQ(seenIcon, int(QMessageBox::Critical));
    EXPECT_FALSE(hadParent);
    EXPECT_EQ(table.text(1, 1), "beta");
}

} // namespace
