// Recording exports: defaults, clone, status predicates, list lookups, silent
// setters, and the download fields shared between two threads.
#include "records/RecordingExport.h"

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include "records/RecordsFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// Shorthand for the list tests: id, device and remote id are set, the rest keeps its defaults.
// Passing {} as the device gives an export without one, which the remote-id lookups have to step
// over.
QSharedPointer<RecordingExport> exportOf(uint32_t id, const QSharedPointer<NamedDevice> &device, uint32_t remoteId)
{
    QSharedPointer<RecordingExport> r = RecordingExport::create();
    r->setId(id);
    r->setDevice(device);
    r->setRemoteId(remoteId);
    return r;
}

// Pins what these getters give before a setter has run: zero, empty, false or null. The clone test
// leans on this, since the stop flag of a copy has to read as it does on a new record.
TEST(RecordingExportRecord, NewRecordIsEmpty)
{
    const QSharedPointer<RecordingExport> r = RecordingExport::create();
    EXPECT_EQ(r->getId(), 0u);
    EXPECT_EQ(r->getDateAdded(), 0);
    EXPECT_TRUE(r->getLabel().isEmpty());
    EXPECT_EQ(r->getBeginTime(), 0);
    EXPECT_EQ(r->getEndTime(), 0);
    EXPECT_EQ(r->getDateDone(), 0);
    EXPECT_EQ(r->getStatus(), 0);
    EXPECT_EQ(r->getFileSize(), 0);
    EXPECT_EQ(r->getRemoteId(), 0u);
    EXPECT_EQ(r->getRemoteStreamId(), 0u);
    EXPECT_EQ(r->getSecurityLevel(), 0);
    EXPECT_TRUE(r->getRemoteStreamName().isEmpty());
    EXPECT_EQ(r->getDownloadStatus(), 0);
    EXPECT_EQ(r->getDownloadedFileSize(), 0);
    EXPECT_TRUE(r->getDownloadFilePath().isEmpty());
    EXPECT_EQ(r->getProgress(), 0.0);
    EXPECT_FALSE(r->isDownloadStopped());
    EXPECT_TRUE(r->getDeviceUuid().isEmpty());
    EXPECT_TRUE(r->getDevice().isNull());
    EXPECT_TRUE(r->getStream().isNull());
}

// The copied fields get values that differ from the defaults and from one another, so a field that
// clone forgets or mixes up with another shows in one of the comparisons.
TEST(RecordingExportRecord, CloneCopiesAllButTheStopFlag)
{
    const QSharedPointer<NamedDevice> device = RecordsTest::deviceWithId(3);
    const QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
    const QSharedPointer<RecordingExport> r = RecordingExport::create();
    r->setId(9);
    // 5000000000 does not fit in 32 bits; cut down to them it would read back as 705032704. The
    // times and the file size thus also prove 64-bit storage.
    r->setDateAdded(5000000000LL);
    r->setLabel(QStringLiteral("night"));
    r->setBeginTime(5000000001LL);
    r->setEndTime(5000000002LL);
    r->setDateDone(5000000003LL);
    r->setStatus(3);
    r->setFileSize(6000000000LL);
    // Above 2147483647, the largest signed 32-bit number, so the id has to stay unsigned through
    // setter, copy and getter.
    r->setRemoteId(4000000000u);
    r->setRemoteStreamId(12);
    r->setSecurityLevel(2);
    r->setRemoteStreamName(QStringLiteral("gate"));
    r->setDownloadStatus(5);
    r->setDownloadedFileSize(123);
    r->setDownloadFilePath(QStringLiteral("/tmp/x.dat"));
    r->setProgress(42.5);
    r->setDownloadStopped(true);
    r->setDeviceUuid(QStringLiteral("uuid-1"));
    r->setDevice(device);
    r->setStream(stream);

    const QSharedPointer<RecordingExport> c = RecordingExport::clone(*r);
    // The copy has to be another object, or the checks below would compare the record with itself.
    ASSERT_NE(c.data(), r.data());
    // The source's flag was set to true, so false here means that clone leaves the flag at its
    // initial value. The next check shows that cloning did not reset the source either.
    EXPECT_FALSE(c->isDownloadStopped());
    EXPECT_TRUE(r->isDownloadStopped());
    EXPECT_EQ(c->getId(), 9u);
    EXPECT_EQ(c->getDateAdded(), 5000000000LL);
    EXPECT_EQ(c->getLabel(), QStringLiteral("night"));
    EXPECT_EQ(c->getBeginTime(), 5000000001LL);
    EXPECT_EQ(c->getEndTime(), 5000000002LL);
    EXPECT_EQ(c->getDateDone(), 5000000003LL);
    EXPECT_EQ(c->getStatus(), 3);
    EXPECT_EQ(c->getFileSize(), 6000000000LL);
    EXPECT_EQ(c->getRemoteId(), 4000000000u);
    EXPECT_EQ(c->getRemoteStreamId(), 12u);
    EXPECT_EQ(c->getSecurityLevel(), 2);
    EXPECT_EQ(c->getRemoteStreamName(), QStringLiteral("gate"));
    EXPECT_EQ(c->getDownloadStatus(), 5);
    EXPECT_EQ(c->getDownloadedFileSize(), 123);
    EXPECT_EQ(c->getDownloadFilePath(), QStringLiteral("/tmp/x.dat"));
    EXPECT_EQ(c->getProgress(), 42.5);
    EXPECT_EQ(c->getDeviceUuid(), QStringLiteral("uuid-1"));
    // Compares pointers: the copy refers to the same device and stream objects as the source and
    // has no duplicates of its own.
    EXPECT_EQ(c->getDevice(), device);
    EXPECT_EQ(c->getStream(), stream);
}

TEST(RecordingExportRecord, StatusPredicates)
{
    const QSharedPointer<RecordingExport> r = RecordingExport::create();
    // Status 1 is waiting, 2 is downloading, and 0, 3 and 5 are neither. One record runs through
    // the rows in turn, so the predicates have to follow the current status and not a value seen
    // before.
    const struct {
        int status;
        bool waiting;
        bool downloading;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}, {5, false, false}};
    for (const auto &c : cases) {
        r->setDownloadStatus(c.status);
        EXPECT_EQ(r->isWaitingForDownload(), c.waiting) << c.status;
        EXPECT_EQ(r->isDownloading(), c.downloading) << c.status;
    }
}

TEST(RecordingExportRecord, SettersEmitNothing)
{
    const QSharedPointer<RecordingExport> r = RecordingExport::create();
    // The spy has to be connected before the first setter runs, or a signal sent by an earlier
    // call would go uncounted.
    QSignalSpy spy(r.data(), &AbstractModel::dataChanged);
    r->setId(1);
    r->setLabel(QStringLiteral("a"));
    r->setStatus(2);
    r->setDownloadStatus(2);
    r->setDownloadedFileSize(10);
    r->setDownloadFilePath(QStringLiteral("p"));
    r->setProgress(1.0);
    r->setDownloadStopped(true);
    r->setDevice(RecordsTest::deviceWithId(1));
    EXPECT_EQ(spy.count(), 0);
}

// 4000000000 read as a signed 32-bit number is -294967296 and would lose to 7. It stands in the
// middle of the list, so simply taking the first or the last id fails as well. An empty list gives
// 0.
TEST(RecordingExportList, MaxIdComparesUnsigned)
{
    const QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    EXPECT_EQ(list->getMaxId(), 0u);
    list->append(exportOf(5, {}, 0));
    list->append(exportOf(4000000000u, {}, 0));
    list->append(exportOf(7, {}, 0));
    EXPECT_EQ(list->getMaxId(), 4000000000u);
}

// Id 5 is stored at index 0 and again at index 2, and the lookup has to give the one nearest the
// front. The comparison is with the stored pointer, so a copy of the record would not pass.
TEST(RecordingExportList, GetByIdGivesTheFirstOrNull)
{
    const QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    list->append(exportOf(5, {}, 1));
    list->append(exportOf(6, {}, 2));
    list->append(exportOf(5, {}, 3));
    EXPECT_EQ(list->getById(5), list->at(0));
    EXPECT_EQ(list->getById(6), list->at(1));
    EXPECT_TRUE(list->getById(7).isNull());
}

// All four exports have remote id 40, so the device decides: index 0 has none, index 1 has device
// 4, and index 2 is the first of two with device 3.
TEST(RecordingExportList, RemoteIdNeedsTheDevice)
{
    const QSharedPointer<NamedDevice> device = RecordsTest::deviceWithId(3);
    const QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    list->append(exportOf(1, {}, 40));
    list->append(exportOf(2, RecordsTest::deviceWithId(4), 40));
    list->append(exportOf(3, device, 40));
    list->append(exportOf(4, device, 40));
    EXPECT_EQ(list->getByRemoteId(3, 40), list->at(2));
    // The export at index 0 has no device and remote id 40; a missing device must not be taken for
    // device 0.
    EXPECT_TRUE(list->getByRemoteId(0, 40).isNull());
    EXPECT_TRUE(list->getByRemoteId(3, 41).isNull());
}

TEST(RecordingExportList, TakeByRemoteIdRemovesTheFirstMatchOnly)
{
    const QSharedPointer<NamedDevice> device = RecordsTest::deviceWithId(3);
    const QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    list->append(exportOf(1, {}, 40));
    list->append(exportOf(2, device, 40));
    list->append(exportOf(3, device, 40));
    // Copy of the list for the miss below: asking for remote id 99 has to give null and leave the
    // entries as they were.
    const RecordingExportList before = *list;
    EXPECT_TRUE(list->takeByRemoteId(3, 99).isNull());
    EXPECT_EQ(*list, before);
    const QSharedPointer<RecordingExport> taken = list->takeByRemoteId(3, 40);
    ASSERT_FALSE(taken.isNull());
    EXPECT_EQ(taken->getId(), 2u);
    // Stops the test on a wrong size, since at(1) below needs two entries. The ids 1 and 3 that
    // remain show that the order is kept and the second match stays.
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0)->getId(), 1u);
    EXPECT_EQ(list->at(1)->getId(), 3u);
}

// The download task's thread writes while the GUI thread reads: every value
// read must be one that was written whole.
TEST(RecordingExportSharing, ReaderSeesOnlyWrittenValues)
{
    constexpr int kWrites = 100000;
    const QSharedPointer<RecordingExport> r = RecordingExport::create();
    // Both texts need a readable start value because the reader may run before the writer's first
    // pass; an empty label would fail the number parse and count as bad.
    r->setLabel(QStringLiteral("label-0"));
    r->setDownloadFilePath(QStringLiteral("/exports/tmp_0.dat"));
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};

    std::thread writer([&] {
        for (int i = 1; i <= kWrites; ++i) {
            // The written values follow rules the reader can test without knowing the pass: status
            // 0 to 5, size a multiple of 4096, progress at most 100.0, and a pass number inside
            // each text.
            r->setDownloadStatus(i % 6);
            r->setDownloadedFileSize(int64_t(i) * 4096);
            r->setProgress(i / 1000.0);
            r->setDownloadStopped(i % 2 == 0);
            r->setDownloadFilePath(QStringLiteral("/exports/tmp_%1.dat").arg(i));
            r->setLabel(QStringLiteral("label-%1").arg(i));
        }
        done = true;
    });
    int reads = 0;
    // The second condition forces one read even if the writer has finished before this loop
    // starts.
    while (!done || reads == 0) {
        // The getters are separate calls, so the values of one round may come from different
        // passes; each is therefore judged by itself and not against the others.
        const int status = r->getDownloadStatus();
        const int64_t size = r->getDownloadedFileSize();
        const double progress = r->getProgress();
        const QString path = r->getDownloadFilePath();
        const QString label = r->getLabel();
        // Neither value of a bool could be told as wrong, so the result is dropped; the call is
        // here to read the flag while the other thread writes it.
        r->isDownloadStopped();
        bool ok = false;
        // The prefix has 13 characters and the ending 4, hence 17: "/exports/tmp_250.dat" has 20,
        // and mid(13, 3) gives "250".
        const int pathNumber = path.mid(13, path.size() - 17).toInt(&ok);
        const bool pathOk = ok && path.startsWith(QLatin1String("/exports/tmp_")) &&
                            path.endsWith(QLatin1String(".dat")) && pathNumber >= 0 && pathNumber <= kWrites;
        // Reuses ok, so pathOk has to be worked out before this line.
        const int labelNumber = label.mid(6).toInt(&ok);
        const bool labelOk = ok && label.startsWith(QLatin1String("label-")) && labelNumber <= kWrites;
        if (status < 0 || status > 5 || size % 4096 != 0 || size > int64_t(kWrites) * 4096 || progress < 0.0 ||
            progress > kWrites / 1000.0 || !pathOk || !labelOk)
            ++bad;
        ++reads;
    }
    // After the join no write is under way, so the last label and size must be exactly those of
    // pass 100000.
    writer.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(r->getLabel(), QStringLiteral("label-%1").arg(kWrites));
    EXPECT_EQ(r->getDownloadedFileSize(), int64_t(kWrites) * 4096);
}

} // namespace
