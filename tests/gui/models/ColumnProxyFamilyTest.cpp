/*
 * Holds every proxy derived from QColumnProxyModel that is listed in Members to one shared
 * contract, then checks the service, device and joystick tables cell by cell. For each TEST_P and
 * each FamilyMember the fixture makes a fresh proxy, and fill() appends rows built by that
 * member's makeItem. The plain TESTs build their own sources and look at texts, value types,
 * alignment and password masking. Where a ModelTesterGuard is used, it is attached before the
 * source model is set, so it also watches that step, and its failures are read at the end.
 */
#include "gui/models/QDeviceProxyModel.h"
#include "gui/models/QEventLogItem.h"
#include "gui/models/QEventsLogProxyModel.h"
#include "gui/models/QJoystickListProxyModel.h"
#include "gui/models/QNamedDeviceItem.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QRecordingExportProxyModel.h"
#include "gui/models/QRecordingStreamDataItem.h"
#include "gui/models/QRecordingStreamDataProxyModel.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"
#include "gui/models/QServiceInfosItem.h"
#include "gui/models/QServiceInfosProxyModel.h"

#include "ModelsTestSupport.h"
#include "support/ModelTesterGuard.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

#include <functional>
#include <memory>

using namespace ModelsTest;

namespace
{

// The least member: a fixed column count and nothing computed.
class MinimalColumnProxy : public QColumnProxyModel
{
public:
    // The 4 has to agree with the column count given for "Minimal" in the Members list.
    MinimalColumnProxy() : QColumnProxyModel(4, nullptr) {}
};

// The name ends up in the test name, so it must be unique and consist of letters, digits and
// underscores. The column count is written out here instead of being asked from the proxy, which
// makes it a real expectation. What make returns belongs to the caller.
struct FamilyMember {
    const char *name;
    int columns;
    std::function<QColumnProxyModel *()> make;
    // A row item holding a record of the member's kind.
    std::function<QStandardItem *(int)> makeItem;
};

// The caller owns the item until appendRow() hands it to a model; the same holds for the makers
// below. Rows differ by name and port: n = 3 gives "dev3" and 83.
QStandardItem *deviceItem(int n)
{
    return new QNamedDeviceItem(
        namedDevice(QStringLiteral("dev%1").arg(n), 2, tableCamera("10.0.0.1", 80 + n, "admin", "secret")));
}

QStandardItem *serviceItem(int n)
{
    QSharedPointer<ServiceInfos> service = ServiceInfos::create();
    service->setHostname(QStringLiteral("server%1").arg(n));
    service->setHostPort(8080 + n);
    return new QServiceInfosItem(service);
}

QStandardItem *eventLogItem(int n)
{
    QSharedPointer<EventLog> entry = EventLog::create();
    entry->setType(1);
    entry->setUserId(n);
    return new QEventLogItem(entry);
}

// Row 0 gets id 1 and true, row 1 gets id 2 and false, so two rows are enough to have both flag
// values in the model.
QStandardItem *exportItem(int n)
{
    QSharedPointer<RecordingExport> record = RecordingExport::create();
    record->setId(uint32_t(n + 1));
    return new QRecordingExportItem(record, n % 2 == 0);
}

QStandardItem *periodItem(int n)
{
    QSharedPointer<RecordingStreamData> record = RecordingStreamData::create();
    record->setStreamId(n + 1);
    return new QRecordingStreamDataItem(record);
}

// Each row is one second later than the one before: n = 2 gives 1600000002.
QStandardItem *searchItem(int n)
{
    QSharedPointer<RecordingEvent> event = RecordingEvent::create(1);
    event->setType(2);
    event->setFirstFrameTime(TkCore::Timeval(1600000000 + n, 0));
    return new QSearchEventItem(SearchEvent::create(event));
}

// The source models are locals of the test bodies and die before this fixture's proxy, so every
// run also has the proxy outlive its source.
class ColumnProxyFamily : public ::testing::TestWithParam<FamilyMember>
{
protected:
    void SetUp() override { proxy.reset(GetParam().make()); }
    void fill(QStandardItemModel &model, int rows)
    {
        for (int i = 0; i < rows; ++i)
            model.appendRow(GetParam().makeItem(i));
    }
    std::unique_ptr<QColumnProxyModel> proxy;
};

TEST_P(ColumnProxyFamily, HeaderTextsAreKeptBySectionWhateverTheOrientation)
{
    QStandardItemModel model;
    fill(model, 2);
    proxy->setSourceModel(&model);
    // A section without a text reads as empty, not as the section number that QAbstractItemModel
    // supplies by default.
    EXPECT_TRUE(proxy->headerData(0, Qt::Horizontal).toString().isEmpty());
    // Written as vertical and read as horizontal, then the other way round: a store per
    // orientation would fail one of the two reads.
    proxy->setHeaderData(1, Qt::Vertical, QStringLiteral("Second"), Qt::DisplayRole);
    EXPECT_EQ(proxy->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Second"));
    proxy->setHeaderData(1, Qt::Horizontal, QStringLiteral("Replaced"), Qt::DisplayRole);
    EXPECT_EQ(proxy->headerData(1, Qt::Vertical).toString(), QStringLiteral("Replaced"));
    // Another role is only passed on, never stored as the text.
    proxy->setHeaderData(0, Qt::Horizontal, QStringLiteral("tip"), Qt::ToolTipRole);
    EXPECT_TRUE(proxy->headerData(0, Qt::Horizontal).toString().isEmpty());
}

TEST_P(ColumnProxyFamily, ColumnCountIsTheSameForAnyParent)
{
    QStandardItemModel model;
    fill(model, 3);
    proxy->setSourceModel(&model);
    EXPECT_EQ(proxy->columnCount(), GetParam().columns);
    // The parent is ignored: a valid index gives the full count too, where a flat table usually
    // answers 0.
    EXPECT_EQ(proxy->columnCount(proxy->index(1, 0)), GetParam().columns);
}

// Row changes, not resets: a list refreshed in place keeps its selection and scroll position.
TEST_P(ColumnProxyFamily, AppendsAndRemovalsReachViewsAsRowChanges)
{
    QStandardItemModel model;
    ModelTesterGuard tester(proxy.get());
    proxy->setSourceModel(&model);
    // The spies start after setSourceModel, so a reset caused by setting the source is not
    // counted.
    QSignalSpy resets(proxy.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(proxy.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(proxy.get(), &QAbstractItemModel::rowsRemoved);
    fill(model, 3);
    // fill() appends row by row, which makes three insert signals and not one for the whole batch.
    EXPECT_EQ(inserts.count(), 3);
    EXPECT_EQ(proxy->rowCount(), 3);
    QItemSelectionModel selection(proxy.get());
    // The selection lives on proxy indexes. It survives the removal only if the proxy moves its
    // persistent indexes along with the rows.
    selection.select(proxy->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model.removeRows(0, 2);
    // Two adjacent rows go in a single signal, whose arguments are parent, first and last: here 0
    // and 1. Old row 2 thereby becomes row 0.
    ASSERT_EQ(removes.count(), 1);
    EXPECT_EQ(removes[0][1].toInt(), 0);
    EXPECT_EQ(removes[0][2].toInt(), 1);
    EXPECT_EQ(proxy->rowCount(), 1);
    EXPECT_TRUE(selection.isRowSelected(0, QModelIndex())) << "the selected row moved up with its data";
    EXPECT_EQ(resets.count(), 0);
    // QStandardItemModel::clear() is a reset in the source and has to arrive as one; it is the
    // first reset since the spies began.
    model.clear();
    EXPECT_EQ(proxy->rowCount(), 0);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_P(ColumnProxyFamily, ADataChangeOfRowsTwoToFourRepaintsEveryColumnOfThem)
{
    QStandardItemModel model;
    fill(model, 6);
    ModelTesterGuard tester(proxy.get());
    proxy->setSourceModel(&model);
    QSignalSpy changes(proxy.get(), &QAbstractItemModel::dataChanged);
    // The source has a single column, while all proxy columns draw on that one item. The proxy
    // must therefore widen the range: for the 9 columns of "Exports", (2,0) to (4,0) becomes (2,0)
    // to (4,8).
    emit model.dataChanged(model.index(2, 0), model.index(4, 0));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), proxy->index(2, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), proxy->index(4, GetParam().columns - 1));
    // setData() makes the item emit its own dataChanged, so a change of one row in a role other
    // than display is forwarded as well.
    model.item(0)->setData(QStringLiteral("changed"), Qt::ToolTipRole);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST_P(ColumnProxyFamily, ASecondSourceCutsTheFirst)
{
    QStandardItemModel first;
    QStandardItemModel second;
    fill(first, 2);
    fill(second, 3);
    proxy->setSourceModel(&first);
    proxy->setHeaderData(0, Qt::Horizontal, QStringLiteral("Kept"), Qt::DisplayRole);
    proxy->setSourceModel(&second);
    // Created after the switch, so whatever these spies record can come only from the model that
    // was cut off.
    QSignalSpy resets(proxy.get(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(proxy.get(), &QAbstractItemModel::dataChanged);
    first.appendRow(GetParam().makeItem(9));
    emit first.dataChanged(first.index(0, 0), first.index(1, 0));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(proxy->rowCount(), 3);
    // Header texts belong to the proxy, not to the source, and outlast the change of model.
    EXPECT_EQ(proxy->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kept"));
}

TEST_P(ColumnProxyFamily, ASourceThatIsNoStandardModelGivesTheRowsOwnData)
{
    QStringListModel list({QStringLiteral("one"), QStringLiteral("two")});
    // A string list has no QStandardItem behind its rows, so the proxy cannot look for a record
    // and has to fall back on the source data. The one source column then fills all proxy columns:
    // row 1 reads "two" throughout.
    proxy->setSourceModel(&list);
    ASSERT_EQ(proxy->rowCount(), 2);
    for (int column = 0; column < GetParam().columns; ++column)
        EXPECT_EQ(proxy->index(1, column).data().toString(), QStringLiteral("two")) << column;
}

TEST_P(ColumnProxyFamily, RolesTheMemberDoesNotComputeAreThoseOfTheRowItem)
{
    QStandardItemModel model;
    fill(model, 1);
    // The tooltip sits on the only item of the row and is expected in every column, so the lookup
    // must go to source column 0 whichever proxy column is asked.
    model.item(0)->setData(QStringLiteral("own tip"), Qt::ToolTipRole);
    proxy->setSourceModel(&model);
    for (int column = 0; column < GetParam().columns; ++column)
        EXPECT_EQ(proxy->index(0, column).data(Qt::ToolTipRole).toString(), QStringLiteral("own tip")) << column;
}

TEST_P(ColumnProxyFamily, AForeignRowItemGivesItsOwnData)
{
    QStandardItemModel model;
    // A plain item carries no record of the member's kind, so a member has to check the item's
    // type before reading a record from it. For "Minimal" a plain item is the normal case.
    model.appendRow(new QStandardItem(QStringLiteral("foreign")));
    proxy->setSourceModel(&model);
    for (int column = 0; column < GetParam().columns; ++column)
        EXPECT_EQ(proxy->index(0, column).data().toString(), QStringLiteral("foreign")) << column;
}

// Eight members times eight TEST_Ps make 64 runs. Device and Joystick share deviceItem because
// both tables show named devices. The last function replaces the numeric suffix of the test name
// with the member's name, as in ".../Device". A new proxy joins the contract with one more entry
// here.
INSTANTIATE_TEST_SUITE_P(
    Members, ColumnProxyFamily,
    ::testing::Values(FamilyMember{"Device", 5, [] { return new QDeviceProxyModel(); }, deviceItem},
                      FamilyMember{"Joystick", 2, [] { return new QJoystickListProxyModel(); }, deviceItem},
                      FamilyMember{"Service", 3, [] { return new QServiceInfosProxyModel(); }, serviceItem},
                      FamilyMember{"EventsLog", 7, [] { return new QEventsLogProxyModel(); }, eventLogItem},
                      FamilyMember{"SearchTree", 2, [] { return new QSearchEventTreeViewProxyModel(); }, searchItem},
                      FamilyMember{"Exports", 9, [] { return new QRecordingExportProxyModel(); }, exportItem},
                      FamilyMember{"RecordedPeriods", 3, [] { return new QRecordingStreamDataProxyModel(); },
                                   periodItem},
                      FamilyMember{"Minimal", 4, [] { return new MinimalColumnProxy(); },
                                   [](int n) { return new QStandardItem(QString::number(n)); }}),
    [](const ::testing::TestParamInfo<FamilyMember> &info) { return std::string(info.param.name); });

// Every role of every column, so that no role can carry the secret.
void expectNoTextAnywhere(QAbstractItemModel &proxy, const QString &secret)
{
    for (int row = 0; row < proxy.rowCount(); ++row) {
        for (int column = 0; column < proxy.columnCount(); ++column) {
            // Qt::UserRole is 256, so roles 0 to 264 are read. Values that do not convert to text
            // come back as empty strings and pass.
            for (int role = 0; role <= Qt::UserRole + 8; ++role) {
                const QVariant value = proxy.index(row, column).data(role);
                // EXPECT instead of ASSERT, so one run lists every cell and role that shows the
                // text.
                EXPECT_FALSE(value.toString().contains(secret)) << row << "/" << column << " role " << role;
            }
        }
    }
}

TEST(ServiceTable, PortIsAnIntegerLeftAlignedAndNoUserIsAnEmptyCell)
{
    QSharedPointer<ServiceInfos> service = ServiceInfos::create();
    service->setHostname(QStringLiteral("rec.example"));
    service->setHostPort(8080);
    service->setAuthPassword(QStringLiteral("S3cretPass"));
    QStandardItemModel model;
    model.appendRow(new QServiceInfosItem(service));
    QServiceInfosProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("rec.example"));
    const QVariant port = proxy.index(0, 1).data();
    // The type is checked apart from the value because toInt() would also accept the text "8080".
    // As an integer the port sorts by value; as text, 10000 would come before 9000.
    EXPECT_EQ(port.typeId(), QMetaType::Int);
    EXPECT_EQ(port.toInt(), 8080);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(proxy.index(0, column).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    EXPECT_TRUE(proxy.index(0, 2).data().toString().isEmpty());
    // The row item shares this object with the test, so the change is there without touching the
    // model.
    service->setAuthUser(QStringLiteral("operator"));
    // Read again without any signal: nothing is cached.
    EXPECT_EQ(proxy.index(0, 2).data().toString(), QStringLiteral("operator"));
    expectNoTextAnywhere(proxy, QStringLiteral("S3cretPass"));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(DeviceTable, PasswordIsMaskedWhateverItsLengthAndAnEmptyOneIsAnEmptyCell)
{
    QStandardItemModel model;
    // The passwords have 17, 1 and 0 characters. The first two must give the same eight asterisks,
    // so the cell does not reveal the length; the third shows that no password is set.
    model.appendRow(
        new QNamedDeviceItem(namedDevice("long", 2, tableCamera("10.1.1.1", 80, "admin", "averylongpassword"))));
    model.appendRow(new QNamedDeviceItem(namedDevice("short", 2, tableCamera("10.1.1.2", 8000, "u", "x"))));
    model.appendRow(new QNamedDeviceItem(namedDevice("none", 2, tableCamera("10.1.1.3", 80, "u", ""))));
    QDeviceProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.index(0, 4).data().toString(), QStringLiteral("********"));
    EXPECT_EQ(proxy.index(1, 4).data().toString(), QStringLiteral("********"));
    EXPECT_TRUE(proxy.index(2, 4).data().toString().isEmpty());
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("long"));
    EXPECT_EQ(proxy.index(0, 1).data().toString(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(proxy.index(0, 2).data().typeId(), QMetaType::Int);
    EXPECT_EQ(proxy.index(0, 2).data().toInt(), 80);
    EXPECT_EQ(proxy.index(0, 3).data().toString(), QStringLiteral("admin"));
    EXPECT_EQ(proxy.index(1, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    expectNoTextAnywhere(proxy, QStringLiteral("averylongpassword"));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(DeviceTable, ADeviceWithoutAccessSettingsShowsOnlyItsName)
{
    QStandardItemModel model;
    QSharedPointer<TkDevice::Device> driver(new NoAccessDevice());
    // A password is set on purpose: the empty column 4 then comes from the kind of device and not
    // from a missing password, which would look the same.
    driver->setAccessPassword("hidden");
    model.appendRow(new QNamedDeviceItem(namedDevice("plain", 3, driver)));
    QDeviceProxyModel proxy;
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("plain"));
    for (int column = 1; column < 5; ++column)
        EXPECT_TRUE(proxy.index(0, column).data().toString().isEmpty()) << column;
}

TEST(DeviceTable, ARowWithoutDriverObjectShowsNothingAndNoAlignment)
{
    QStandardItemModel model;
    model.appendRow(new QNamedDeviceItem(namedDevice("driverless", 2)));
    QDeviceProxyModel proxy;
    proxy.setSourceModel(&model);
    // Starts at column 0, unlike the test above: without a driver even the name is left out,
    // though the device has one. The alignment is an invalid QVariant, not a default value.
    for (int column = 0; column < 5; ++column) {
        EXPECT_TRUE(proxy.index(0, column).data().toString().isEmpty()) << column;
        EXPECT_FALSE(proxy.index(0, column).data(Qt::TextAlignmentRole).isValid()) << column;
    }
}

TEST(JoystickTable, ShowsAccessInputAndBrandName)
{
    QStandardItemModel model;
    QSharedPointer<TkDevice::Device> stick(new ModelsTest::TableCamera());
    stick->setAccessInputText("/dev/input/js0");
    model.appendRow(new QNamedDeviceItem(namedDevice("stick", 7, stick)));
    // Without a driver there is neither input nor brand to show, so the row item's own text
    // appears in both columns. It is set here to make that fallback visible.
    auto *driverless = new QNamedDeviceItem(namedDevice("gone", 7));
    driverless->setText(QStringLiteral("own text"));
    model.appendRow(driverless);
    QJoystickListProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("/dev/input/js0"));
    EXPECT_EQ(proxy.index(0, 1).data().toString(), QStringLiteral("TableBrand"));
    EXPECT_EQ(proxy.index(1, 0).data().toString(), QStringLiteral("own text"));
    EXPECT_EQ(proxy.index(1, 1).data().toString(), QStringLiteral("own text"));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

TEST(JoystickTable, ARefillReachesTheViewAsOneReset)
{
    QStandardItemModel model;
    model.appendRow(deviceItem(1));
    QJoystickListProxyModel proxy;
    ModelTesterGuard tester(&proxy);
    proxy.setSourceModel(&model);
    // Placed after setSourceModel, so that the count covers the refill alone.
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    model.clear();
    EXPECT_EQ(resets.count(), 1);
    // The refill's new row arrives as an insertion after the reset, and the proxy must count it
    // once: one row, with nothing left of the old one.
    model.appendRow(deviceItem(2));
    EXPECT_EQ(proxy.rowCount(), 1);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join('\n').toStdString();
}

} // namespace
