// Configured streams and stream lists.
#include "ModelFixtures.h"
#include "StreamCarrier.h"

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The id defaults to 1, so devices made without one share it; a test that tells devices apart by
// id must pass its own. An empty driver is accepted and leaves streams made from the device
// without a context.
QSharedPointer<NamedDevice> deviceOf(int category, const QSharedPointer<TkDevice::Device> &driver, uint32_t id = 1)
{
    auto device = NamedDevice::create();
    device->setId(id);
    device->setCategory(category);
    device->setDevice(driver);
    return device;
}

// Creates the stream from the device, so that it gets its context, and then lists it there. A null
// channel leaves the context untouched. A non-null one needs a device with a driver, because the
// context pointer is null otherwise and is dereferenced here.
QSharedPointer<NamedStreamDevice> onChannel(const QSharedPointer<NamedDevice> &device, uint32_t id, const char *channel)
{
    auto stream = NamedStreamDevice::create(device);
    stream->setId(id);
    if (channel)
        stream->getDeviceContext()->setChannelId(channel);
    device->addStream(stream);
    return stream;
}

// Receiver for the cross-thread test. It has no Q_OBJECT macro, so it must be connected by member
// pointer; a string-based SLOT connection would not find onChanged.
class StreamSignalCounter : public QObject
{
public:
    int count = 0;
    void onChanged() { ++count; }
};
} // namespace

// A listed stream and its device can each reach the other, so the fixture remembers the devices
// given streams and takes that pairing apart after each test.
class NamedStreamDeviceTest : public ModelTest::FactoryTest
{
protected:
    // Streams are released before the base fixture is torn down, so they go while whatever the
    // base set up is still in place.
    void TearDown() override
    {
        for (const auto &device : m_devices)
            device->clearStreams();
        ModelTest::FactoryTest::TearDown();
    }
    // Returns its argument, so a device can be created and registered in one expression. Devices
    // that never get a stream added, such as those in the creation test, need no registration.
    QSharedPointer<NamedDevice> keep(const QSharedPointer<NamedDevice> &device)
    {
        m_devices.append(device);
        return device;
    }
    QList<QSharedPointer<NamedDevice>> m_devices;
};

// The type follows the device's category (1 gives 0, 2 gives 1), while the context follows the
// driver. The two are independent, as the category 2 device without a driver shows.
TEST_F(NamedStreamDeviceTest, CreateDependsOnTheDevice)
{
    auto orphan = NamedStreamDevice::create({});
    EXPECT_EQ(orphan->getType(), 0);
    EXPECT_TRUE(orphan->getDeviceContext().isNull());
    EXPECT_TRUE(orphan->isKept());
    EXPECT_EQ(orphan->getImageMode(), -1);
    // An unset name is null, not merely empty, and the editing test below relies on the same
    // state.
    EXPECT_TRUE(orphan->getName().isNull());

    auto server = NamedStreamDevice::create(deviceOf(1, ModelTest::factoryCamera()));
    EXPECT_EQ(server->getType(), 0);
    EXPECT_FALSE(server->getDeviceContext().isNull());
    auto camera = NamedStreamDevice::create(deviceOf(2, ModelTest::factoryCamera()));
    EXPECT_EQ(camera->getType(), 1);
    EXPECT_FALSE(camera->getDeviceContext().isNull());
    auto noDriver = NamedStreamDevice::create(deviceOf(2, {}));
    EXPECT_EQ(noDriver->getType(), 1);
    EXPECT_TRUE(noDriver->getDeviceContext().isNull());

    // The setter trims both ends, so "  Lobby " reads back as "Lobby".
    camera->setName(QStringLiteral("  Lobby "));
    EXPECT_EQ(camera->getName(), QStringLiteral("Lobby"));
}

TEST_F(NamedStreamDeviceTest, TypeFromString)
{
    const struct {
        const char *text;
        int type;
    } rows[] = {{"video", 1}, {"VIDEO", 1}, {"Audio", 2}, {"ioport", 3}, {"camera", 0}, {"", 0}, {nullptr, 0}};
    for (const auto &row : rows) {
        NamedStreamDevice stream;
        // No row expects 9, so a setter that ignored unknown text and left the type alone would
        // fail the rows that expect 0.
        stream.setType(9);
        // A null row becomes a default-constructed string; the char pointer constructor is not
        // given a null pointer.
        stream.setTypeFromString(row.text ? TkCore::String(row.text) : TkCore::String());
        EXPECT_EQ(stream.getType(), row.type) << (row.text ? row.text : "<null>");
    }
}

// Writing puts mode before location and drops a value that has no name: mode 5 with location 1
// gives "location=side;". When neither has a name the result is a null string, not an empty one.
TEST_F(NamedStreamDeviceTest, ImageParamsWriteAndParse)
{
    const struct {
        int mode;
        int location;
        const char *text;
    } written[] = {
        {1, 2, "mode=fisheye;location=top;"},
        {0, -1, "mode=standard;"},
        {1, -1, "mode=fisheye;"},
        {5, 1, "location=side;"},
        {-1, -1, nullptr},
    };
    for (const auto &row : written) {
        NamedStreamDevice stream;
        stream.setImageMode(row.mode);
        stream.setImageLocation(row.location);
        if (row.text)
            EXPECT_EQ(stream.getImageParams(), QString::fromLatin1(row.text));
        else
            EXPECT_TRUE(stream.getImageParams().isNull());
    }

    // Names are matched exactly and values without regard to case. An unknown value resets its
    // field to -1, while an unknown name changes nothing: in " mode=fisheye;location= top;" the
    // leading space spoils the name, so mode stays 0, and the space before "top" spoils the value,
    // so location becomes -1. A repeated name takes its last value, and "mode=fisheye=x;" uses the
    // part between the first two equal signs.
    const struct {
        const char *text;
        int mode;
        int location;
    } parsed[] = {
        // Each starts from mode 0, location 1.
        {"location=TOP;mode=Fisheye;", 1, 2},
        {"Mode=fisheye;", 0, 1},
        {"mode=;", -1, 1},
        {"mode=fisheye;mode=standard;", 0, 1},
        {"", 0, 1},
        {"mode=fisheye=x;", 1, 1},
        {"mode;location", 0, 1},
        {" mode=fisheye;location= top;", 0, -1},
        {"location=nowhere;other=1;;", 0, -1},
    };
    for (const auto &row : parsed) {
        NamedStreamDevice stream;
        // Both starting values differ from -1, which lets the rows tell a field left alone from a
        // field that was reset.
        stream.setImageMode(0);
        stream.setImageLocation(1);
        stream.setImageParams(QString::fromLatin1(row.text));
        EXPECT_EQ(stream.getImageMode(), row.mode) << row.text;
        EXPECT_EQ(stream.getImageLocation(), row.location) << row.text;
    }
}

// The override has three states: 1 grants the capability, 2 denies it, and 0 leaves the answer to
// the device.
TEST_F(NamedStreamDeviceTest, CapacityPtzOverridesTheDevicesAnswer)
{
    auto device = keep(deviceOf(2, QSharedPointer<TvTest::FixtureCamera>::create(TvTest::kPtzCameraTree)));
    auto stream = onChannel(device, 1, "1");
    TkDevice::IDeviceContextWrapper *wrapper = stream.data();
    const int ptz = TkDevice::Device::VideoCapabilityOpticalPtz;
    // The device itself must say yes here, or the refusal after setCapacityPtz(2) would prove
    // nothing about the override.
    ASSERT_TRUE(device->getDevice()->hasVideoCapability(stream->getDeviceContext().data(), ptz));
    EXPECT_TRUE(wrapper->hasVideoCapability(ptz));
    stream->setCapacityPtz(2);
    EXPECT_FALSE(wrapper->hasVideoCapability(ptz));
    // With no device behind it the stream can say yes through the override alone, so going back to
    // 0 gives false.
    NamedStreamDevice bare;
    bare.setCapacityPtz(1);
    EXPECT_TRUE(static_cast<TkDevice::IDeviceContextWrapper &>(bare).hasVideoCapability(ptz));
    bare.setCapacityPtz(0);
    EXPECT_FALSE(static_cast<TkDevice::IDeviceContextWrapper &>(bare).hasVideoCapability(ptz));
    EXPECT_EQ(wrapper->device(), device->getDevice().data());
    EXPECT_EQ(wrapper->context(), stream->getDeviceContext().data());
}

TEST_F(NamedStreamDeviceTest, CloneHasItsOwnContextAndRelaysChanges)
{
    auto device = keep(deviceOf(2, ModelTest::factoryCamera()));
    auto stream = onChannel(device, 3, "1");
    // Kept is true by default, so the flag has to be cleared for the clone to show that it was
    // copied.
    stream->setKept(false);
    auto copy = stream->clone();
    EXPECT_FALSE(copy->isKept());
    ASSERT_FALSE(copy->getDeviceContext().isNull());
    // The contexts must be different objects: the clone is moved to channel 2 next, and the
    // original has to stay on channel 1.
    EXPECT_NE(copy->getDeviceContext(), stream->getDeviceContext());
    copy->getDeviceContext()->setChannelId("2");
    EXPECT_STREQ(stream->getDeviceContext()->channelId().c_str(), "1");
    EXPECT_EQ(copy->getNamedDevice(), device);

    // The spy watches the original while the signal is emitted on the clone, so the single count
    // comes from the relay.
    QSignalSpy spy(stream.data(), &AbstractModel::dataChanged);
    Q_EMIT copy->dataChanged();
    EXPECT_EQ(spy.count(), 1);

    NamedStreamDevice assigned;
    // Plain assignment differs from clone: it shares the context pointer, so a channel set through
    // one stream is seen through the other.
    assigned = *stream;
    EXPECT_EQ(assigned.getDeviceContext(), stream->getDeviceContext());
    EXPECT_EQ(assigned.getId(), 3u);
    EXPECT_TRUE(NamedStreamDevice::create({})->clone()->getDeviceContext().isNull());
}

// The order for an edit is clone, change the clone, copy back, drop the clone, then announce once
// on the original.
TEST_F(NamedStreamDeviceTest, EditingPatternSignalsOnceWithTheNewValues)
{
    auto device = keep(deviceOf(2, ModelTest::factoryCamera()));
    auto stream = onChannel(device, 3, "1");
    QSignalSpy spy(stream.data(), &AbstractModel::dataChanged);
    auto edit = stream->clone();
    edit->setName(QStringLiteral("Renamed"));
    edit->setCapacityPtz(2);
    // Setters must stay silent. A signal from the clone would be relayed and listeners would hear
    // of a change while the original still held its old values.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(stream->getName().isNull());
    stream->copyFrom(edit);
    // The clone is gone before the signal, so listeners can depend on nothing but the original.
    // The count of 1 also shows that copyFrom emits nothing itself.
    edit.reset();
    Q_EMIT stream->dataChanged();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(stream->getName(), QStringLiteral("Renamed"));
    EXPECT_EQ(stream->getCapacityPtz(), 2);
}

// Loaded streams keep the affinity of the loader's worker thread, which has
// finished by the time an editor announces a change on a clone.
TEST_F(NamedStreamDeviceTest, CloneRelayReachesAStreamOfAFinishedThread)
{
    QSharedPointer<NamedStreamDevice> stream;
    // An object belongs to the thread that creates it, so creation must happen inside the lambda.
    // The wait below ends the thread before the captured pointer is read here.
    std::unique_ptr<QThread> loader(QThread::create([&] { stream = NamedStreamDevice::create({}); }));
    loader->start();
    loader->wait();
    ASSERT_TRUE(stream);
    StreamSignalCounter counter;
    QObject::connect(stream.data(), &AbstractModel::dataChanged, &counter, &StreamSignalCounter::onChanged);
    auto copy = stream->clone();
    // A relay queued to the stream's own thread would never arrive, as no event loop runs there
    // any more. Events for the test's thread are processed before counting, so a second delivery
    // would show up too.
    Q_EMIT copy->dataChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 1);
}

// A stream without a context has no request options and can be asked all the same. Setting the
// quality is enough to make the answer true.
TEST_F(NamedStreamDeviceTest, RequestOptionsAndLocalFiles)
{
    auto generic = keep(deviceOf(3, ModelTest::factoryCamera()));
    auto stream = onChannel(generic, 1, nullptr);
    EXPECT_FALSE(stream->hasRequestOptions());
    EXPECT_FALSE(NamedStreamDevice::create({})->hasRequestOptions());
    stream->getDeviceContext()->setQuality(2);
    EXPECT_TRUE(stream->hasRequestOptions());

    EXPECT_FALSE(stream->isLocalFile());
    stream->getDeviceContext()->setAccessProtocol(0);
    EXPECT_TRUE(stream->isLocalFile());
    // The category is looked up on the device at the time of the call: the same stream with
    // protocol 0 is a local file under category 3 and stops being one under category 2.
    generic->setCategory(2);
    EXPECT_FALSE(stream->isLocalFile());
}

TEST_F(NamedStreamDeviceTest, ListLookupsByChannel)
{
    auto a = keep(deviceOf(2, ModelTest::factoryCamera(), 1));
    // The twin has the same id as the first device but is another object. Lookups that take a
    // device compare the object; containsDeviceChannel takes the number.
    auto twin = keep(deviceOf(2, ModelTest::factoryCamera(), 1));
    auto s1 = onChannel(a, 3, "1");
    auto s2 = onChannel(a, 5, "2");
    // Made by the constructor instead of the factory, this entry is not of type 1, so getByType(1)
    // below finds two of the three streams.
    auto noContext = QSharedPointer<NamedStreamDevice>::create(a);
    a->addStream(noContext);
    auto list = a->getStreams();

    EXPECT_TRUE(list->containsChannel(a, "1"));
    EXPECT_FALSE(list->containsChannel(twin, "1"));
    EXPECT_TRUE(list->containsDeviceChannel(1, "2"));
    EXPECT_FALSE(list->containsDeviceChannel(2, "2"));
    EXPECT_FALSE(list->containsChannel(a, TkCore::String()));
    EXPECT_TRUE(list->containsDeviceStream(a, "2"));
    EXPECT_FALSE(list->containsDeviceStream(twin, "2"));
    // Channel "3" is not found although a stream with id 3 exists, because the text is compared
    // with channels and not with stream ids.
    EXPECT_FALSE(list->containsDeviceStream(a, "3"));

    EXPECT_TRUE(list->getImportedByChannelId("2").isNull());
    // The lookup needs both the channel and the imported flag; before this line channel "2" was
    // present and still not returned.
    s2->setImported(true);
    EXPECT_EQ(list->getImportedByChannelId("2"), s2);
    EXPECT_EQ(a->getImportedStreamByChannelId("2"), s2);

    auto onOne = list->getByChannelId("1");
    ASSERT_EQ(onOne->size(), 1);
    EXPECT_EQ(onOne->at(0), s1);
    // An empty or null channel gives an empty list and not a null pointer, so callers can use the
    // result directly.
    EXPECT_TRUE(list->getByChannelId("")->isEmpty());
    EXPECT_TRUE(list->getByChannelId(TkCore::String())->isEmpty());
    EXPECT_EQ(list->getByType(1)->size(), 2);

    // Ids are compared as sets: 3, 5, 3 equals 5, 3 despite order and repetition. Once 5 is
    // removed the other side holds just 3 and the lists differ.
    auto ids353 = NamedStreamDeviceList::create();
    for (uint32_t id : {3u, 5u, 3u}) {
        auto s = NamedStreamDevice::create({});
        s->setId(id);
        ids353->append(s);
    }
    auto ids53 = NamedStreamDeviceList::create();
    ids53->append(s2);
    ids53->append(s1);
    EXPECT_TRUE(ids353->hasSameIds(ids53));
    EXPECT_FALSE(ids353->hasSameIds({}));
    EXPECT_TRUE(NamedStreamDeviceList::create()->hasSameIds(NamedStreamDeviceList::create()));
    ids53->removeById(5);
    EXPECT_FALSE(ids353->hasSameIds(ids53));
}

TEST_F(NamedStreamDeviceTest, SharedPointerTravelsInVariantsAndQueuedSignals)
{
    NamedStreamDevice::registerMetaType();
    EXPECT_TRUE(QMetaType::fromName("NamedStreamDeviceSharedPtr").isValid());
    auto stream = NamedStreamDevice::create({});
    stream->setId(42);
    const QVariant value = QVariant::fromValue(stream);
    EXPECT_EQ(value.value<NamedStreamDeviceSharedPtr>(), stream);

    // A queued signal copies its argument through the registered meta-type.
    QSharedPointer<NamedStreamDevice> received;
    StreamCarrier carrier;
    QObject receiver;
    QObject::connect(
        &carrier, &StreamCarrier::carried, &receiver,
        [&received](const NamedStreamDeviceSharedPtr &s) { received = s; }, Qt::QueuedConnection);
    // The signal is emitted on a worker that has ended before the check. Nothing may arrive until
    // this thread processes its events, and by then the queued call holds its own copy of the
    // pointer.
    std::unique_ptr<QThread> sender(QThread::create([&] { Q_EMIT carrier.carried(stream); }));
    sender->start();
    sender->wait();
    EXPECT_TRUE(received.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(received, stream);
}

// The device update of the device configuration: new imported streams per
// channel, existing imported ones take their values and keep their ids.
TEST_F(NamedStreamDeviceTest, DeviceUpdateFromTheChannels)
{
    auto device = keep(deviceOf(2, ModelTest::factoryCamera()));
    auto existing = onChannel(device, 10, "1");
    existing->setImported(true);
    existing->setName(QStringLiteral("Old name"));
    auto stale = onChannel(device, 11, "gone");
    uint32_t nextId = 20;

    // getChannels hands over a raw pointer that the test must delete, hence the unique_ptr.
    std::unique_ptr<TkDevice::DeviceChannelList> channels(device->getChannels());
    ASSERT_TRUE(channels);
    // Every stream is marked as not kept, the loop marks again those whose channel still exists,
    // and the sweep below erases the rest.
    device->getStreams()->setKept(false);
    QSignalSpy spy(existing.data(), &AbstractModel::dataChanged);
    for (const TkDevice::DeviceChannel &channel : *channels) {
        auto fresh = NamedStreamDevice::create(device);
        fresh->setName(QString::fromUtf8(channel.name().c_str()));
        fresh->getDeviceContext()->setChannelId(channel.id());
        fresh->getDeviceContext()->setType(channel.type());
        fresh->setTypeFromString(channel.type());
        fresh->setImported(true);
        auto found = device->getStreams()->getByChannelId(channel.id());
        for (const auto &old : *found) {
            if (old->isImported()) {
                // The fresh stream takes the old id before the copy, so the existing stream ends
                // with id 10 whatever the copy does with ids. Copying into the old object also
                // keeps pointers and connections to it valid.
                fresh->setId(old->getId());
                old->copyFrom(fresh);
                Q_EMIT old->dataChanged();
            }
            // Streams on this channel that were not imported survive as well, with their values
            // untouched.
            old->setKept(true);
        }
        // An id is used up just for channels that had no stream. A newly created stream starts as
        // kept, so the sweep leaves it in place.
        if (found->isEmpty()) {
            fresh->setId(nextId++);
            device->addStream(fresh);
        }
    }
    // Erasing returns the next position, so the iterator advances by one step in either case. The
    // end is fetched anew each round because erasing moves it.
    for (auto it = device->getStreams()->begin(); it != device->getStreams()->end();)
        it = (*it)->isKept() ? it + 1 : device->getStreams()->erase(it);

    EXPECT_EQ(device->getStreams()->size(), static_cast<int>(channels->size()));
    EXPECT_EQ(device->getStreams()->at(0), existing);
    EXPECT_EQ(existing->getId(), 10u);
    EXPECT_EQ(existing->getName(), QStringLiteral("Front"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(device->getStreamById(11).isNull());
    EXPECT_EQ(device->getStreams()->getByType(2)->size(), 1);
    EXPECT_EQ(device->getStreams()->getByType(3)->size(), 3);
    // The sweep took this stream off the device's list, so clearStreams in TearDown cannot reach
    // it; its link to the device is dropped by hand.
    stale->setNamedDevice({});
}
