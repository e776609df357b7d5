// The import of a recording server's streams and programs loaded a second
// time with changed answers: which stored rows are refreshed under their ids,
// kept as the operator left them, added or deleted.
#include "DevicesStoreFixture.h"

#include "database/DatabaseController.h"
#include "devices/model/DeviceContext.h"

#include <QMap>

#include <initializer_list>
#include <iterator>
#include <string>

namespace
{

using ConfigTest::DevicesImportTest;

// A stream row put in the database between the two loads. The imported flag decides what the
// second load does to it: an operator's stream on channel 14 stays "Yard by hand", while an
// imported one on channel 11 turns from "Gate copy" into "Gate north".
struct StoredStream {
    const char *name;
    const char *channel;
    bool imported;
};

// Works on a single server: each test creates it with createServer, changes the answers with serve
// and loads them again with reload. The helpers below look the server up anew on each call instead
// of holding a pointer to it.
class DevicesImportEdgeTest : public DevicesImportTest
{
protected:
    // Takes the first entry of the program-wide list, so it needs createServer to have run and
    // succeeded.
    QSharedPointer<NamedDevice> server() const { return getNamedDeviceList()->first(); }

    // Searches the top-level rows and compares shared pointers, so a row matches when it holds the
    // very object of the program-wide list, not an equal copy. Rows of another item class give
    // null in the cast and are skipped; null comes back when no row matches.
    QMediaStreamItem *serverItem()
    {
        QStandardItemModel *media = models.getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row) {
            auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row));
            if (item && item->getNamedDevice() == server())
                return item;
        }
        return nullptr;
    }

    // A video stream on that channel stored and shown under the server, as the
    // operator adds one (not imported) or as an earlier import left it.
    void addStoredStream(const StoredStream &added)
    {
        const QSharedPointer<NamedDevice> owner = server();
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(owner);
        stream->setName(QString::fromUtf8(added.name));
        stream->setType(NamedStreamDevice::TypeVideo);
        stream->getDeviceContext()->setChannelId(TkCore::String(added.channel));
        stream->getDeviceContext()->setType(TkCore::String("video"));
        stream->setImported(added.imported);
        DatabaseInstance instance(QStringLiteral("test_import_edge"));
        DatabaseController *database = instance.getController();
        // A failed ASSERT leaves this helper but not the test that called it, which is why the
        // caller wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(database->open());
        ASSERT_TRUE(database->transaction());
        const bool saved = database->saveStream(owner->getId(), stream, false);
        ASSERT_TRUE(database->commit(saved));
        database->close();
        ASSERT_TRUE(saved);
        // The stream joins the live list and the tree after its row is stored, so the second load
        // starts with database, memory and tree in agreement. The test later compares all three.
        owner->addStream(stream);
        QMediaStreamItem *item = serverItem();
        ASSERT_NE(item, nullptr);
        // The model item takes ownership of the new child, so nothing here deletes it.
        item->appendRow(new QMediaStreamItem(stream));
    }

    // Each returned string is one row with its columns joined by "|", which the tests take apart
    // again with section.
    static QStringList rows(TvTest::SqliteFile &check, const char *statement)
    {
        return check.rows(QString::fromLatin1(statement));
    }
};

// A server's answers: its channels (id, name, type), then further lines.
struct Channel {
    const char *id;
    const char *name;
    const char *type;
};

// Writes the channels as property lines numbered by their place in the list, not by their id: a
// list holding just channel 16 "Dock" gives count=1 and channels[0].id=16. An empty list still
// gives available=true with count=0. The text in more is appended as it stands, so it brings its
// own line ends.
std::string answers(std::initializer_list<Channel> channels, const char *more = "")
{
    std::string text =
        "device.channels.available=true\ndevice.channels.count=" + std::to_string(channels.size()) + "\n";
    int index = 0;
    for (const Channel &channel : channels) {
        // The index is raised once per channel here, so the id, name and type lines of one channel
        // share the same number.
        const std::string key = "device.channels[" + std::to_string(index++) + "].";
        text +=
            key + "id=" + channel.id + "\n" + key + "name=" + channel.name + "\n" + key + "type=" + channel.type + "\n";
    }
    return text + more;
}

// Answers of the second load. The first is the fixture's: 11 "Gate", 12 "Hall"
// (video), 13 "Mic" (audio), programs p1 and p2 imported.
const std::string kSameChannels = answers({{"11", "Gate", "video"}, {"12", "Hall", "video"}, {"13", "Mic", "audio"}});

const std::string kYardAdded =
    answers({{"11", "Gate", "video"}, {"12", "Hall", "video"}, {"13", "Mic", "audio"}, {"14", "Yard", "video"}});

// Only the name of channel 11 differs from the first load, so a changed row shows which streams
// were matched to that channel.
const std::string kGateRenamed =
    answers({{"11", "Gate north", "video"}, {"12", "Hall", "video"}, {"13", "Mic", "audio"}});

// The new channels stand before and between the known ones, at places 0 and 3. Rows that were
// matched by place instead of by channel id would therefore take wrong values.
const std::string kTwoNewChannels = answers({{"16", "Dock", "video"},
                                             {"11", "Gate", "video"},
                                             {"12", "Hall", "video"},
                                             {"15", "Door", "ioport"},
                                             {"13", "Mic", "audio"}});

const std::string kNoChannel = answers({});

// Expected rows by id: "name|type|channel|imported"; "=N" before a row: it
// keeps the id of the first load's row N (0 Gate, 1 Hall, 2 Mic, 3 the added
// one); "+" before a row: a new id above every earlier one.
struct SecondLoadCase {
    const char *name;
    // Stored one after the other following the first load's three rows, so the first of them is
    // row 3 in the markers.
    QList<StoredStream> added;
    std::string second;
    // In the order of the ids, as the query returns the rows. The marker ends at the first blank,
    // so names may hold blanks: "=3 Yard by hand|1|14|0" splits into "=3" and "Yard by
    // hand|1|14|0".
    QStringList expected;
};

// Copies the answer strings above while the program's globals are built. Those are built in the
// order they are defined, so the table has to stay below them.
const SecondLoadCase kSecondLoads[] = {
    {"an operator's stream on a newly reported channel is kept as it is and not duplicated",
     {{"Yard by hand", "14", false}},
     kYardAdded,
     {"=0 Gate|1|11|1", "=1 Hall|1|12|1", "=2 Mic|2|13|1", "=3 Yard by hand|1|14|0"}},
    {"an operator's stream on an unreported channel is deleted",
     {{"Old door", "99", false}},
     kSameChannels,
     {"=0 Gate|1|11|1", "=1 Hall|1|12|1", "=2 Mic|2|13|1"}},
    {"two imported streams on one channel both take its values",
     {{"Gate copy", "11", true}},
     kGateRenamed,
     {"=0 Gate north|1|11|1", "=1 Hall|1|12|1", "=2 Mic|2|13|1", "=3 Gate north|1|11|1"}},
    {"new channels become rows after the stored ones, in the server's order",
     {},
     kTwoNewChannels,
     {"=0 Gate|1|11|1", "=1 Hall|1|12|1", "=2 Mic|2|13|1", "+ Dock|1|16|1", "+ Door|3|15|1"}},
    {"a server reporting no channel leaves no stream, the operator's included",
     {{"By hand", "11", false}},
     kNoChannel,
     {}},
};

// The parameter is an index into the table, not the case itself; the test puts the case's name
// into the trace so that a failure can be told apart.
class DevicesImportSecondLoad : public DevicesImportEdgeTest, public ::testing::WithParamInterface<size_t>
{
};

// The end of the range is excluded: five cases give the indexes 0 to 4, and a case added to the
// table runs without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, DevicesImportSecondLoad, ::testing::Range(size_t(0), std::size(kSecondLoads)));

TEST_P(DevicesImportSecondLoad, StoredStreamsFollowTheServersChannels)
{
    const SecondLoadCase &c = kSecondLoads[GetParam()];
    SCOPED_TRACE(c.name);
    // Stands before createServer so that a message box raised by the first load is recorded for
    // the check that follows.
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    for (const StoredStream &added : c.added)
        ASSERT_NO_FATAL_FAILURE(addStoredStream(added));
    TvTest::SqliteFile check(databasePath());
    const QStringList firstIds = rows(check, "SELECT id FROM device_stream ORDER BY id");
    // Stops the test here if a row is absent, because the markers index this list and last() needs
    // it not to be empty.
    ASSERT_EQ(firstIds.size(), 3 + c.added.size());
    // The list is ordered by id, so its last entry is the largest id given so far.
    const uint largestFirst = firstIds.last().toUInt();

    serve(c.second.c_str());
    QError error;
    ASSERT_TRUE(reload(&error)) << "[" << error.message().toStdString() << "]";
    EXPECT_FALSE(error.hasError());

    const QStringList stored =
        rows(check, "SELECT id, name, type, stream_channelid, imported FROM device_stream ORDER BY id");
    // An ASSERT, since the loop below uses the position in one list as an index into the other.
    ASSERT_EQ(stored.size(), c.expected.size()) << stored.join(QStringLiteral(" / ")).toStdString();
    for (int i = 0; i < stored.size(); ++i) {
        // A stored row "1|Gate|1|11|1" gives the id "1" and the values "Gate|1|11|1"; the id is
        // compared through the marker because its number is not fixed in the table.
        const QString id = stored.at(i).section('|', 0, 0);
        const QString values = stored.at(i).section('|', 1);
        const QString marker = c.expected.at(i).section(' ', 0, 0);
        EXPECT_EQ(values, c.expected.at(i).section(' ', 1)) << i;
        // A new row has no earlier id to compare with, so it has to lie above the largest one. For
        // "=3" the text after the first character gives index 3 of the first ids.
        if (marker == QLatin1String("+"))
            EXPECT_GT(id.toUInt(), largestFirst) << i;
        else
            EXPECT_EQ(id, firstIds.at(marker.mid(1).toInt())) << i;
    }
    // Memory follows the rows: the live streams and the device row's children.
    QStringList live;
    for (const QSharedPointer<NamedStreamDevice> &stream : *server()->getStreams())
        live << QString::number(stream->getId()) + '|' + stream->getName();
    // Both lists are sorted as text, so the order of the live list plays no part in this
    // comparison.
    live.sort();
    QStringList storedNames;
    for (const QString &row : stored)
        storedNames << row.section('|', 0, 1);
    storedNames.sort();
    EXPECT_EQ(live, storedNames);
    // No program in the second answers: the device row keeps only its streams.
    EXPECT_EQ(serverItem()->rowCount(), stored.size());
    // The first load stored p1 and p2; answers without program lines remove both.
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_program")), QStringLiteral("0"));
    // The second load refreshes the server's row and adds no second one.
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("1"));
}

// Moves the PTZ flag from Gate to Hall between two loads, so the second has to take the capacity
// away from one stored stream as well as give it to another.
TEST_F(DevicesImportEdgeTest, PtzCapacityFollowsThePtzPropertiesOfEachLoad)
{
    // The PTZ lines number the channels by their place in the answers: ptz.channels[1] belongs to
    // Hall, whose id is 12.
    const std::string kPtzOnHall =
        answers({{"11", "Gate", "video"}, {"12", "Hall", "video"}}, R"(device.ptz.available=true
device.ptz.channels[0].available=false
device.ptz.channels[1].available=true
)");
    struct Load {
        const char *name;
        const char *answers; // null: the first load
        int gate;
        int hall;
    };
    // The order counts, as the second load reloads the server made by the first. The entry keeps a
    // pointer into kPtzOnHall, which therefore has to outlive the loop.
    const Load loads[] = {
        {"first load", nullptr, NamedStreamDevice::CapacityPtzYes, NamedStreamDevice::CapacityPtzNo},
        {"second load", kPtzOnHall.c_str(), NamedStreamDevice::CapacityPtzNo, NamedStreamDevice::CapacityPtzYes},
    };
    TvTest::ModalBoxFixture boxes;
    for (const Load &load : loads) {
        SCOPED_TRACE(load.name);
        if (!load.answers) {
            createServer(true, false);
            ASSERT_TRUE(messageBoxes(boxes).isEmpty());
        } else {
            serve(load.answers);
            QError error;
            ASSERT_TRUE(reload(&error)) << error.message().toStdString();
        }
        QMap<QString, int> capacity;
        for (const QSharedPointer<NamedStreamDevice> &stream : *server()->getStreams())
            capacity[stream->getName()] = stream->getCapacityPtz();
        EXPECT_EQ(capacity.value(QStringLiteral("Gate")), load.gate);
        EXPECT_EQ(capacity.value(QStringLiteral("Hall")), load.hall);
    }
}

// A program is taken when it has a trigger, an activation change or both. The remote id ties it to
// its stored row, so p2 is found again although it now follows p3 and has another name.
TEST_F(DevicesImportEdgeTest, ProgramsAreFilteredAndMatchedByRemoteId)
{
    // First load: p1 "Alarm" (trigger), p2 "Night" (activation), p3 "Log" (neither, left out).
    const std::string kPrograms = answers({}, R"(device.programs.count=4
device.programs[0].id=p3
device.programs[0].name=Log
device.programs[0].action.trigger=true
device.programs[1].id=p2
device.programs[1].name=Night shift
device.programs[1].action.activationstatechange=true
device.programs[2].id=p5
device.programs[2].name=Counter
device.programs[3].id=p6
device.programs[3].name=Both
device.programs[3].action.trigger=true
device.programs[3].action.activationstatechange=true
)");
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    ASSERT_EQ(rows(check, "SELECT remote_id FROM device_program ORDER BY id"), QStringList({"p1", "p2"}));
    // Read before the second load, as are the largest id and the first list of programs:
    // afterwards the old state could no longer be told from the new.
    const QString nightId = check.text(QStringLiteral("SELECT id FROM device_program WHERE remote_id = 'p2'"));
    const uint largestFirst = check.text(QStringLiteral("SELECT MAX(id) FROM device_program")).toUInt();

    serve(kPrograms.c_str());
    QError error;
    ASSERT_TRUE(reload(&error)) << error.message().toStdString();
    // p2 keeps its id with its new name, p1 is gone, p3 and p6 are new, p5 is left out.
    EXPECT_EQ(rows(check, "SELECT id, remote_id, name FROM device_program WHERE remote_id = 'p2'"),
              QStringList({nightId + "|p2|Night shift"}));
    const QStringList added =
        rows(check, "SELECT id, remote_id FROM device_program WHERE remote_id <> 'p2' ORDER BY id");
    ASSERT_EQ(added.size(), 2) << added.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(added.at(0).section('|', 1), QStringLiteral("p3"));
    EXPECT_EQ(added.at(1).section('|', 1), QStringLiteral("p6"));
    // The rows are ordered by id, so checking p3 covers p6 too.
    EXPECT_GT(added.at(0).section('|', 0, 0).toUInt(), largestFirst);
    QStringList live;
    for (const QSharedPointer<NamedProgramDevice> &program : *server()->getPrograms())
        live << program->getRemoteId();
    live.sort();
    EXPECT_EQ(live, QStringList({"p2", "p3", "p6"}));
    // These answers name no channel, so the streams are gone and the three children are the
    // programs p2, p3 and p6.
    EXPECT_EQ(serverItem()->rowCount(), 3);
}

// The update that went through before the refused insert has to be undone with it, in the database
// as well as in the live objects and the tree.
TEST_F(DevicesImportEdgeTest, AFailingWriteLeavesTheLiveStreamsAndProgramsAsStored)
{
    // Each second answer renames a stored entry (an update that succeeds) and
    // reports a new one (an insert the trigger refuses).
    const std::string kStreamAdded = answers(
        {{"11", "Gate north", "video"}, {"12", "Hall", "video"}, {"13", "Mic", "audio"}, {"14", "Yard", "video"}});
    // The channels are those of the first load, so the stream part brings no insert and the
    // refused write is that of p4.
    const std::string kProgramAdded =
        answers({{"11", "Gate", "video"}, {"12", "Hall", "video"}, {"13", "Mic", "audio"}}, R"(device.programs.count=3
device.programs[0].id=p1
device.programs[0].name=Alarm again
device.programs[0].action.trigger=true
device.programs[1].id=p2
device.programs[1].name=Night
device.programs[1].action.activationstatechange=true
device.programs[2].id=p4
device.programs[2].name=Siren
device.programs[2].action.trigger=true
)");
    struct Case {
        const char *name;
        const char *table;
        std::string second;
        QString message;
    };
    const Case cases[] = {
        {"stream", "device_stream", kStreamAdded, QStringLiteral("Cannot add stream to the database.")},
        {"program", "device_program", kProgramAdded, QStringLiteral("Cannot add program to the database.")},
    };
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    // Taken once for both cases, so the second case also shows that the first left nothing behind.
    const QStringList streamsBefore = rows(check, "SELECT id, name FROM device_stream ORDER BY id");
    const QStringList programsBefore = rows(check, "SELECT id, name FROM device_program ORDER BY id");
    ASSERT_EQ(streamsBefore.size(), 3);
    ASSERT_EQ(programsBefore.size(), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Refuses inserts into one table and lets updates pass, so the rename is written before
        // the failure. Both cases use the same trigger name, which is why it is dropped before the
        // next one.
        ASSERT_TRUE(check.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT "
                                              "RAISE(ABORT, 'refused'); END")
                                   .arg(QLatin1String(c.table))));
        serve(c.second.c_str());
        QError error;
        // An EXPECT, so that the trigger is still dropped when the reload unexpectedly succeeds.
        EXPECT_FALSE(reload(&error));
        EXPECT_EQ(error.message(), c.message);
        ASSERT_TRUE(check.exec(QStringLiteral("DROP TRIGGER refuse")));
        // The rows as they were, and memory and the tree with them.
        EXPECT_EQ(rows(check, "SELECT id, name FROM device_stream ORDER BY id"), streamsBefore);
        EXPECT_EQ(rows(check, "SELECT id, name FROM device_program ORDER BY id"), programsBefore);
        QStringList live;
        for (const QSharedPointer<NamedStreamDevice> &stream : *server()->getStreams())
            live << QString::number(stream->getId()) + '|' + stream->getName();
        // Not sorted here: the live list has to keep the order of the ids too.
        EXPECT_EQ(live, streamsBefore);
        live.clear();
        for (const QSharedPointer<NamedProgramDevice> &program : *server()->getPrograms())
            live << QString::number(program->getId()) + '|' + program->getName();
        EXPECT_EQ(live, programsBefore);
        // Three streams and two programs, as after the first load.
        EXPECT_EQ(serverItem()->rowCount(), 5);
    }
}

} // namespace
