// Configured devices, their lists and their programs.
#include "ModelFixtures.h"

#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

#include "support/LogCapture.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Log.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using ModelTest::ScriptedDevice;

namespace
{
constexpr int32_t kGlobalSection = TkDevice::DevicePropertiesLoadOptions::FlagReload ? 0x1 : 0x1;

// The driver may be null, which gives a device with just an id.
QSharedPointer<NamedDevice> deviceWith(const QSharedPointer<TkDevice::Device> &driver, uint32_t id = 1)
{
    auto device = NamedDevice::create();
    device->setId(id);
    device->setDevice(driver);
    return device;
}

// create tells the stream its device but does not put it in the device's list; addStream does
// that. The two then hold each other, so a test has to clear the device or its list.
QSharedPointer<NamedStreamDevice> streamOf(const QSharedPointer<NamedDevice> &device, uint32_t id)
{
    auto stream = NamedStreamDevice::create(device);
    stream->setId(id);
    device->addStream(stream);
    return stream;
}

// Setting the remote id needs the program object that create attaches. The same ownership cycle
// arises as with streams.
QSharedPointer<NamedProgramDevice> programOf(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                             const QString &remoteId = {})
{
    auto program = NamedProgramDevice::create(device);
    program->setId(id);
    program->setRemoteId(remoteId);
    device->addProgram(program);
    return program;
}

// A driver class without access settings, used to check that such a device gives an empty URL.
class NoAccessDevice : public TkDevice::IONetworkModule
{
public:
    Device *clone() const override { return new NoAccessDevice(); }
    const char *brandName() const override { return "NoAccess"; }
};

// Breaks the device/children cycles the tests made.
struct ListDisposer {
    QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
    // The destructor also runs when a failed ASSERT leaves the test early. It reaches just the
    // devices that were appended to the list.
    ~ListDisposer() { list->clearAll(); }
};
} // namespace

class NamedDeviceTest : public ModelTest::FactoryTest
{
};

TEST_F(NamedDeviceTest, NewDeviceDefaultsAndTrimmedNames)
{
    auto device = NamedDevice::create();
    EXPECT_EQ(device->getId(), 0u);
    EXPECT_EQ(device->getCategory(), 0);
    // A new device has no driver, but its stream and program lists exist from the start and are
    // empty.
    EXPECT_TRUE(device->getDevice().isNull());
    ASSERT_FALSE(device->getStreams().isNull());
    ASSERT_FALSE(device->getPrograms().isNull());
    EXPECT_TRUE(device->getStreams()->isEmpty());
    EXPECT_TRUE(device->getPrograms()->isEmpty());
    // Trimming removes the blanks and the tab at the ends; the two spaces inside the name stay.
    device->setName(QStringLiteral("  Front  door \t"));
    EXPECT_EQ(device->getName(), QStringLiteral("Front  door"));
}

TEST_F(NamedDeviceTest, BrandIdIsTheProductIdsHighBits)
{
    auto device = NamedDevice::create();
    EXPECT_EQ(device->getBrandId(), 0u);
    // The brand id is derived from the product id and has no setter call here. With product id 0
    // it is 0.
    device->setProductId(ModelTest::kCameraProductId);
    EXPECT_EQ(device->getBrandId(), 0x6Du);
    device->setDevice(QSharedPointer<TkDevice::Device>(TkDevice::DeviceFactory::createCamera(device->getProductId())));
    EXPECT_FALSE(device->getDevice().isNull());
}

TEST_F(NamedDeviceTest, CloneSharesDriverAndChildLists)
{
    ListDisposer keep;
    auto device = deviceWith(ModelTest::factoryCamera());
    keep.list->append(device);
    device->setName(QStringLiteral("Gate"));
    auto copy = device->clone();
    EXPECT_EQ(copy->getName(), QStringLiteral("Gate"));
    EXPECT_EQ(copy->getDevice(), device->getDevice());
    // The clone shares the child lists with its source, unlike a cloned map, so the stream added
    // through the copy is counted in the original.
    copy->addStream(NamedStreamDevice::create(device));
    EXPECT_EQ(device->getStreams()->size(), 1);
    *device = *device;
    EXPECT_EQ(device->getName(), QStringLiteral("Gate"));
}

TEST_F(NamedDeviceTest, EditingPatternSignalsOnlyAfterCopyBack)
{
    auto device = NamedDevice::create();
    device->setName(QStringLiteral("Old"));
    QSignalSpy spy(device.data(), &AbstractModel::dataChanged);
    // Name and category belong to the clone alone, so the edits stay hidden until copyFrom brings
    // them back.
    auto edit = device->clone();
    edit->setName(QStringLiteral("New"));
    edit->setCategory(2);
    EXPECT_EQ(device->getName(), QStringLiteral("Old"));
    EXPECT_EQ(spy.count(), 0);
    device->copyFrom(edit);
    // The null source changes nothing: the name is still the edited one below.
    device->copyFrom({});
    Q_EMIT device->dataChanged();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(device->getName(), QStringLiteral("New"));
    EXPECT_EQ(device->getCategory(), 2);
}

TEST_F(NamedDeviceTest, LoadDeviceInfos)
{
    {
        TvTest::LogCapture log;
        // Without a driver the load fails before anything is logged.
        EXPECT_FALSE(NamedDevice::create()->loadDeviceInfos(TkDevice::DevicePropertiesLoadOptions(kGlobalSection, 1)));
        EXPECT_TRUE(log.lines().empty());
    }
    auto driver = QSharedPointer<ScriptedDevice>::create();
    auto device = deviceWith(driver, 7);
    {
        TvTest::LogCapture log;
        // The reload bit is not set, but nothing has been loaded yet, so the driver is asked once.
        EXPECT_TRUE(device->loadDeviceInfos(TkDevice::DevicePropertiesLoadOptions(kGlobalSection, 0)));
        EXPECT_EQ(driver->askCalls, 1);
        const std::vector<std::string> expected{"[Model] Loading device infos: #7",
                                                "[Model] Loaded device infos: #7 (res=1)"};
        std::vector<std::string> debugLines;
        for (const TvTest::LogLine &line : log.lines()) {
            // rfind with start position 0 can match just at the beginning, so this tests for the
            // prefix. Log lines from other sources do not disturb the comparison.
            if (line.level == TkCore::LogLevelDebug && line.text.rfind("[Model]", 0) == 0)
                debugLines.push_back(line.text);
        }
        EXPECT_EQ(debugLines, expected);
    }
    // Already loaded and no reload bit: the device is not asked again.
    EXPECT_TRUE(device->loadDeviceInfos(TkDevice::DevicePropertiesLoadOptions(kGlobalSection, 0)));
    // The count is still 1, so the second load answered true from what was already there.
    EXPECT_EQ(driver->askCalls, 1);

    // Asking fails on a fresh driver: false, with the defaults applied.
    auto failing = QSharedPointer<ScriptedDevice>::create();
    failing->askSucceeds = false;
    auto other = deviceWith(failing, 8);
    TvTest::LogCapture log;
    EXPECT_FALSE(other->loadDeviceInfos(TkDevice::DevicePropertiesLoadOptions(kGlobalSection, 1)));
    // A failed load logs the same closing line as a good one, with res=0 in place of res=1.
    EXPECT_TRUE(log.contains("[Model] Loaded device infos: #8 (res=0)", TkCore::LogLevelDebug));
    EXPECT_EQ(failing->defaultCalls, 1);
    // The tree is not left empty after the failure: the driver's defaults can be read from it.
    EXPECT_STREQ(other->getDeviceProperties().getString("device.global.product.model").c_str(), "Default");
}

TEST_F(NamedDeviceTest, SetPropertyStoresUtf8)
{
    auto device = deviceWith(QSharedPointer<ScriptedDevice>::create());
    // The accented letters take two bytes each in UTF-8. A wrong encoding on the way in or out
    // would change them, while plain ASCII would hide the mistake.
    device->setProperty(QStringLiteral("device.global.name"), QStringLiteral("Caméra Öst"));
    const TkCore::String value = device->getDeviceProperties().getString("device.global.name");
    EXPECT_EQ(value.encoding(), 3);
    EXPECT_EQ(qStringFromTkString(value), QStringLiteral("Caméra Öst"));
    // Without driver: nothing, and an empty tree.
    auto bare = NamedDevice::create();
    bare->setProperty(QStringLiteral("a"), QStringLiteral("b"));
    // Setting a property without a driver is ignored, and reading gives an empty tree.
    EXPECT_TRUE(bare->getDeviceProperties().isEmpty());
}

TEST_F(NamedDeviceTest, SetDevicePropertiesNeverShowsATornTree)
{
    auto device = deviceWith(QSharedPointer<ScriptedDevice>::create());
    // The two trees share 200 keys, and each value names its tree. A copy that mixed two writes
    // would show both letters.
    TkDevice::DeviceProperties a;
    TkDevice::DeviceProperties b;
    for (int i = 0; i < 200; ++i) {
        a.setString(TkCore::String::number(i), "a");
        b.setString(TkCore::String::number(i), "b");
    }
    // This key exists in one tree alone and tells the reader which value to expect for the other
    // keys.
    b.setString("only.b", "b");
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            // The reader checks its own copy, so later writes cannot change it. What is tested is
            // whether the copy was taken between two complete writes.
            const TkDevice::DeviceProperties copy = device->getDeviceProperties();
            // The tree is empty until the first write, and such a copy says nothing about mixing.
            if (copy.isEmpty())
                continue;
            const bool isB = copy.contains("only.b");
            // Steps of 37 sample the keys 0, 37, 74, 111, 148 and 185, which keeps each round
            // short, so that more copies are taken during the writes.
            for (int i = 0; i < 200; i += 37) {
                if (copy.getString(TkCore::String::number(i)) != TkCore::String(isB ? "b" : "a"))
                    ++torn;
            }
        }
    });
    for (int i = 0; i < 400; ++i)
        device->setDeviceProperties(i % 2 ? a : b);
    // The flag must be set before join, because the reader loops until it sees it.
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(NamedDeviceTest, AccessUrlTakesLoopbackAddressButNormalCredentials)
{
    auto driver = ModelTest::factoryCamera();
    ASSERT_TRUE(driver);
    driver->setAccessProtocol(2);
    driver->setAccessHostname("cam.example");
    driver->setAccessPort(8443);
    // Protocol, host and port get loopback values that differ from the normal ones, so a mix-up
    // shows. Protocol 2 reads back as https and 3 as rtsp.
    driver->setAccessProtocolLoopback(3);
    driver->setAccessHostnameLoopback("127.0.0.2");
    driver->setAccessPortLoopback(554);
    driver->setAccessUsername("viewer");
    driver->setAccessPassword("pw-in-url");
    auto device = deviceWith(driver);
    const QUrl normal = device->getAccessUrl(false);
    EXPECT_EQ(normal.scheme(), QStringLiteral("https"));
    EXPECT_EQ(normal.host(), QStringLiteral("cam.example"));
    EXPECT_EQ(normal.port(), 8443);
    // The argument swaps protocol, host and port. User and password were set once and appear in
    // the loopback URL too.
    const QUrl loop = device->getAccessUrl(true);
    EXPECT_EQ(loop.scheme(), QStringLiteral("rtsp"));
    EXPECT_EQ(loop.host(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(loop.port(), 554);
    EXPECT_EQ(loop.userName(), QStringLiteral("viewer"));
    EXPECT_EQ(loop.password(), QStringLiteral("pw-in-url"));
    // A class without access settings gives nothing.
    auto module = deviceWith(QSharedPointer<TkDevice::Device>(new NoAccessDevice()));
    EXPECT_TRUE(module->getAccessUrl(false).isEmpty());
}

TEST_F(NamedDeviceTest, AccessUrlWithoutDriverIsEmptyInsteadOfCrashing)
{
    EXPECT_TRUE(NamedDevice::create()->getAccessUrl(false).isEmpty());
    EXPECT_TRUE(NamedDevice::create()->getAccessUrl(true).isEmpty());
}

TEST_F(NamedDeviceTest, HasAudioOutput)
{
    auto speaker = NamedDevice::create();
    speaker->setCategory(NamedDevice::CategorySpeaker);
    // The category is enough for a speaker: it has no driver here.
    EXPECT_TRUE(speaker->hasAudioOutput());
    EXPECT_FALSE(NamedDevice::create()->hasAudioOutput());

    auto camera = deviceWith(ModelTest::factoryCamera());
    camera->setCategory(NamedDevice::CategoryCamera);
    EXPECT_TRUE(camera->hasAudioOutput());

    TkDevice::DeviceProperties tree = ModelTest::fixtureTree(TvTest::kPtzCameraTree);
    // Both the device flag and the flag of a single channel are switched off before the camera is
    // expected to have no audio output.
    tree.setString("device.audio.output", "false");
    tree.setString("device.audio.channels[2].output", "false");
    camera->setDeviceProperties(tree);
    EXPECT_FALSE(camera->hasAudioOutput());
}

TEST_F(NamedDeviceTest, ForwardersWithoutDriverGiveNeutralResults)
{
    auto device = NamedDevice::create();
    // Calls that go to the driver have a fixed answer without one: -1, a null context and null
    // lists. Callers have to check the lists before using them.
    EXPECT_EQ(device->executeQuery(nullptr, nullptr), -1);
    EXPECT_TRUE(device->createDeviceContext().isNull());
    EXPECT_EQ(device->getChannels(), nullptr);
    EXPECT_EQ(device->getDevicePrograms(), nullptr);
    // There is no result to compare; the call just has to return without a driver.
    device->setDeviceProperties(TkDevice::DeviceProperties());
}

TEST_F(NamedDeviceTest, DeviceListLookups)
{
    ListDisposer keep;
    auto a = deviceWith(QSharedPointer<ScriptedDevice>::create(), 1);
    auto b = deviceWith(QSharedPointer<ScriptedDevice>::create(), 2);
    auto c = deviceWith({}, 3);
    b->getDevice()->setAccessInput("input-b");
    a->setServiceId(5);
    c->setServiceId(5);
    keep.list->append(a);
    keep.list->append(b);
    keep.list->append(c);

    auto byService = keep.list->getByServiceId(5);
    ASSERT_EQ(byService->size(), 2);
    // The result keeps the order of the list. The device without a driver is found too, since the
    // service id is stored in the device itself.
    EXPECT_EQ(byService->at(1), c);
    auto none = keep.list->getByServiceId(99);
    // No match gives an empty list, not null, so callers can loop over the result directly.
    ASSERT_FALSE(none.isNull());
    EXPECT_TRUE(none->isEmpty());

    EXPECT_EQ(keep.list->getByAccessInput("input-b"), b);
    EXPECT_TRUE(keep.list->getByAccessInput(nullptr).isNull());
    // The first device has no access input set and the last has no driver. An empty key must match
    // neither of them.
    EXPECT_TRUE(keep.list->getByAccessInput("").isNull());

    auto s1 = streamOf(a, 10);
    auto s2 = streamOf(b, 11);
    // The id 11 is used twice on purpose: the lookup returns the first stream, while removal takes
    // both and returns 2.
    auto s3 = streamOf(b, 11);
    auto p = programOf(b, 20);
    EXPECT_EQ(keep.list->getStreamById(11), s2);
    EXPECT_TRUE(keep.list->getStreamById(12).isNull());
    EXPECT_EQ(keep.list->getProgramById(20), p);
    EXPECT_EQ(b->removeStreamById(11), 2);
    EXPECT_TRUE(b->getStreams()->isEmpty());
    EXPECT_EQ(b->removeProgramById(20), 1);
}

TEST_F(NamedDeviceTest, ClearAllReleasesDevicesStreamsAndPrograms)
{
    QWeakPointer<NamedDevice> weakDevice;
    QWeakPointer<NamedStreamDevice> weakStream;
    QWeakPointer<NamedProgramDevice> weakProgram;
    QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
    {
        auto device = deviceWith(QSharedPointer<ScriptedDevice>::create());
        weakDevice = device;
        weakStream = streamOf(device, 1);
        weakProgram = programOf(device, 2);
        list->append(device);
    }
    QSharedPointer<NamedDeviceList> dropped = NamedDeviceList::create();
    dropped->append(list);
    // Destroying a list without clearAll drops just the list's own references. The device and its
    // children still hold each other.
    dropped.reset();
    list.reset();
    // Without clearAll the cycles keep everything.
    ASSERT_FALSE(weakDevice.toStrongRef().isNull());
    EXPECT_FALSE(weakStream.toStrongRef().isNull());
    EXPECT_FALSE(weakProgram.toStrongRef().isNull());
    list = NamedDeviceList::create();
    // Puts the surviving device in a new list. The temporary strong pointer ends with this
    // statement, so clearAll can free the device and its children.
    list->append(weakDevice.toStrongRef());
    list->clearAll();
    EXPECT_TRUE(weakDevice.toStrongRef().isNull());
    EXPECT_TRUE(weakStream.toStrongRef().isNull());
    EXPECT_TRUE(weakProgram.toStrongRef().isNull());
}

// Programs.

TEST_F(NamedDeviceTest, ProgramWithoutProgramObjectAnswersEmpty)
{
    // The constructor attaches no program object, unlike create. Getters then answer empty or
    // zero, and the name set below is dropped.
    NamedProgramDevice bare(NamedDevice::create());
    EXPECT_TRUE(bare.getName().isEmpty());
    EXPECT_FALSE(bare.isTriggerable());
    EXPECT_EQ(bare.getEventType(), 0);
    bare.setName(QStringLiteral("x"));
    EXPECT_TRUE(bare.getName().isEmpty());
    EXPECT_FALSE(bare.trigger());
    EXPECT_FALSE(bare.isKept());

    auto created = NamedProgramDevice::create({});
    // create attaches an empty program object even without a device.
    ASSERT_FALSE(created->getDeviceProgram().isNull());
    EXPECT_TRUE(created->getName().isEmpty());
    EXPECT_TRUE(created->getRemoteId().isEmpty());
    EXPECT_FALSE(created->isEnabled());
    EXPECT_FALSE(created->isActivateStateChangeable());
}

TEST_F(NamedDeviceTest, ProgramCopiesShareTheProgramObjectButNotTheMarks)
{
    auto program = NamedProgramDevice::create({});
    program->setKept(true);
    program->setImported(true);
    auto copy = program->clone();
    copy->setName(QStringLiteral("Siren on"));
    // Both wrappers point to one program object, so a name set through the copy shows in the
    // original. The kept and imported marks belong to each wrapper and are not cloned.
    EXPECT_EQ(program->getName(), QStringLiteral("Siren on"));
    EXPECT_FALSE(copy->isKept());
    EXPECT_FALSE(copy->isImported());
    copy->setKept(false);
    program->copyFrom(copy);
    // copyFrom leaves the target's marks alone: the source was not kept, yet the program still is.
    // The refresh test below depends on marks staying with their wrapper.
    EXPECT_TRUE(program->isKept());
}

TEST_F(NamedDeviceTest, ProgramActionsReachTheDriverWithTheRemoteId)
{
    ListDisposer keep;
    auto driver = QSharedPointer<ScriptedDevice>::create();
    auto device = deviceWith(driver);
    keep.list->append(device);
    auto program = programOf(device, 1, QStringLiteral("rule-7"));
    EXPECT_TRUE(program->trigger());
    // The driver now refuses, and its answer becomes the result. The calls are still recorded,
    // which shows that they reached it.
    driver->programAnswer = false;
    EXPECT_FALSE(program->activate());
    EXPECT_FALSE(program->deactivate());
    EXPECT_EQ(driver->calls, (std::vector<std::string>{"trigger:rule-7", "activate:rule-7", "deactivate:rule-7"}));

    driver->programAnswer = true;
    // Three ways for the chain to be broken: no owning device, a device without a driver, and no
    // program object. Each gives false.
    NamedProgramDevice noOwner;
    noOwner.setDeviceProgram(program->getDeviceProgram());
    EXPECT_FALSE(noOwner.trigger());
    auto noDriver = NamedProgramDevice::create(NamedDevice::create());
    EXPECT_FALSE(noDriver->activate());
    NamedProgramDevice noObject(device);
    EXPECT_FALSE(noObject.deactivate());
    // The count is still 3, so none of the incomplete programs called the driver, although it
    // would now answer true.
    EXPECT_EQ(driver->calls.size(), 3u);
    noDriver->getNamedDevice()->clearPrograms();
}

TEST_F(NamedDeviceTest, ProgramListLookups)
{
    auto list = NamedProgramDeviceList::create();
    auto device = NamedDevice::create();
    device->setId(4);
    auto bare = QSharedPointer<NamedProgramDevice>::create(device);
    auto named = NamedProgramDevice::create(device);
    named->setRemoteId(QStringLiteral("r1"));
    list->append(named);
    list->append(bare);
    // A program without a program object has an empty remote id, and the null key finds it. Unlike
    // the access input lookup, an empty key can match here.
    EXPECT_EQ(list->getByRemoteId(QString()), bare);
    EXPECT_EQ(list->getByRemoteId(QStringLiteral("r1")), named);
    EXPECT_EQ(list->getByDeviceId(4)->size(), 2);
    auto empty = list->getByDeviceId(5);
    ASSERT_FALSE(empty.isNull());
    EXPECT_TRUE(empty->isEmpty());
}

// The device configuration's program refresh, run with the operations it uses;
// a counter stands for the database's ids.
TEST_F(NamedDeviceTest, ProgramRefreshKeepsIdsInsertsNewAndDropsGone)
{
    ListDisposer keep;
    auto driver = QSharedPointer<ScriptedDevice>::create();
    auto device = deviceWith(driver);
    keep.list->append(device);
    // Hands out 100 and 101 to the stored programs below, so the next new one gets 102.
    uint32_t nextId = 100;
    auto stored = programOf(device, nextId++, QStringLiteral("p1"));
    auto gone = programOf(device, nextId++, QStringLiteral("p-gone"));

    TkDevice::DeviceProgramList reported;
    TkDevice::DeviceProgram p1("p1", "Renamed");
    p1.setTriggerable(true);
    TkDevice::DeviceProgram p2("p2", "New");
    p2.setActivationStateChangeable(true);
    TkDevice::DeviceProgram skipped("p3", "Neither");
    reported.append(p1);
    reported.append(p2);
    reported.append(skipped);

    auto fetched = NamedProgramDeviceList::create();
    for (const TkDevice::DeviceProgram &p : reported) {
        // A program that can neither be triggered nor switched is left out, so the third reported
        // one is not stored.
        if (!p.isTriggerable() && !p.isActivationStateChangeable())
            continue;
        auto program = NamedProgramDevice::create(device);
        // Replaces the empty object from create with a copy of the reported program, so the
        // wrapper does not depend on the reported list.
        program->setDeviceProgram(QSharedPointer<TkDevice::DeviceProgram>::create(p));
        fetched->append(program);
    }
    fetched->setImported(true);
    // The marks are cleared first, so that after the loop kept means seen in this pass. A mark
    // left from before would save a program that is gone.
    device->getPrograms()->setKept(false);
    QSignalSpy spy(stored.data(), &AbstractModel::dataChanged);
    for (const auto &program : *fetched) {
        // Matching goes by remote id, since the fetched programs have no id of their own yet.
        if (auto existing = device->getPrograms()->getByRemoteId(program->getRemoteId())) {
            // The fetched program takes the stored id before the copy, so that the copy cannot
            // replace 100 with an unset id.
            program->setId(existing->getId());
            // The stored object is updated and not replaced, so pointers to it and its signal
            // connections stay valid.
            existing->copyFrom(program);
            Q_EMIT existing->dataChanged();
            existing->setKept(true);
        } else {
            program->setId(nextId++);
            device->addProgram(program);
            program->setKept(true);
        }
    }
    // erase returns the position after the removed entry, so the loop steps forward itself just
    // for kept programs. The end is read again each turn because erase moves it.
    for (auto it = device->getPrograms()->begin(); it != device->getPrograms()->end();)
        it = (*it)->isKept() ? it + 1 : device->getPrograms()->erase(it);

    ASSERT_EQ(device->getPrograms()->size(), 2);
    // Same object as before the refresh, with id 100 and the new name, and one signal for the
    // change.
    EXPECT_EQ(device->getPrograms()->at(0), stored);
    EXPECT_EQ(stored->getId(), 100u);
    EXPECT_EQ(stored->getName(), QStringLiteral("Renamed"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(device->getPrograms()->at(1)->getRemoteId(), QStringLiteral("p2"));
    EXPECT_EQ(device->getPrograms()->at(1)->getId(), 102u);
    EXPECT_TRUE(device->getProgramById(101).isNull());
    // This program has left the device's list, so clearing that list no longer reaches it; its
    // link to the device is dropped by hand.
    gone->setNamedDevice({});
}
