/*
 * Checks the module base classes: states, capabilities, the owned private part, context locking,
 * the error and data-info values, and the wrapper around a found device. Ownership is shown by
 * counting: test doubles raise or lower counters that live outside them, and the tests read these
 * after a scope has closed. The counters and the Recorder must therefore outlive the objects that
 * write to them.
 */
#include "devices/model/DeviceKinds.h"
#include "media/modules/IDeviceModule.h"
#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/modules/IModuleDataInfos.h"
#include "media/modules/ModuleError.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace
{

// Threading services that record what their mutexes see.
struct Recorder {
    // Calls in the order made, from every mutex that shares this recorder.
    std::vector<std::string> events;
    // Raised by the RecordingMutex constructor and lowered by its destructor, so zero means that
    // no mutex leaked.
    int mutexesAlive = 0;
};

// Records calls but never blocks, so it gives no real exclusion and suits single-threaded tests
// only.
class RecordingMutex : public TkThreading::IMutex
{
public:
    explicit RecordingMutex(Recorder &r) : m_r(r) { ++m_r.mutexesAlive; }
    ~RecordingMutex() override { --m_r.mutexesAlive; }
    void lock() override { m_r.events.push_back("lock"); }
    void unlock() override { m_r.events.push_back("unlock"); }

private:
    Recorder &m_r;
};

class RecordingThreading : public TkThreading::IModuleThreading
{
public:
    explicit RecordingThreading(Recorder &r) : m_r(r) {}
    // The caller owns the new mutex; the context test checks that it is gone once the context is.
    TkThreading::IMutex *createMutex() override { return new RecordingMutex(m_r); }

private:
    Recorder &m_r;
};

// The answer of onInitialize and the capability bits are fixed at construction, so a table row can
// pick the outcome.
class TestModule : public IModule
{
public:
    TestModule(TkThreading::IModuleThreading *threading, bool initOk, int32_t caps)
        : IModule("test-module", threading), m_initOk(initOk), m_caps(caps)
    {
    }
    int32_t capabilities() const override { return m_caps; }
    bool onInitialize() override { return m_initOk; }
    void onDispose() override { ++disposeCalls; }
    int disposeCalls = 0;

private:
    bool m_initOk;
    int32_t m_caps;
};

// Overrides nothing and passes null threading, so the tests see the base class's own answers.
class DefaultModule : public IModule
{
public:
    DefaultModule() : IModule("default", nullptr) {}
};

class TestContext : public IModuleContext
{
public:
    using IModuleContext::IModuleContext;
};

// Global to the process, so a test that uses TestPrivate has to bring it back to zero before it
// ends.
int privatesAlive = 0;
class TestPrivate : public IModulePrivate
{
public:
    explicit TestPrivate(IModule *m) : IModulePrivate(m) { ++privatesAlive; }
    ~TestPrivate() override { --privatesAlive; }
};

TEST(ModuleTest, StatesThroughInitialiseAndDispose)
{
    struct Row {
        bool initOk;
        int32_t afterInit;
    };
    // One row for each outcome of initialize. Even after a failed initialisation, dispose leads to
    // StateDisposed and runs the hook once.
    for (const Row &row : {Row{true, IModule::StateInitialized}, Row{false, IModule::StateInitializationFailed}}) {
        TestModule module(nullptr, row.initOk, 0);
        EXPECT_EQ(module.state(), IModule::StateCreated);
        EXPECT_STREQ(module.name(), "test-module");
        EXPECT_EQ(module.initialize(), row.initOk);
        EXPECT_EQ(module.state(), row.afterInit);
        module.dispose();
        EXPECT_EQ(module.state(), IModule::StateDisposed);
        EXPECT_EQ(module.disposeCalls, 1);
    }
    DefaultModule plain;
    EXPECT_TRUE(plain.initialize());
    EXPECT_EQ(plain.state(), IModule::StateInitialized);
    EXPECT_EQ(plain.kind(), 0);
    EXPECT_EQ(plain.capabilities(), 0);
    plain.dispose();
    EXPECT_EQ(plain.state(), IModule::StateDisposed);
}

TEST(ModuleTest, CapabilityAndFlagTests)
{
    struct Row {
        int32_t have, asked;
        bool result;
    };
    // Every asked bit must be present. Having 5 (101) covers 4 (100), but having 4 does not cover
    // 5, because bit 0 is missing. Asking for 0 is met by anything, and -1 has all bits set, so it
    // covers 0x7FFF.
    const Row rows[] = {{0, 0, true}, {1, 0, true},  {1, 3, false},     {3, 1, true},
                        {5, 4, true}, {4, 5, false}, {-1, 0x7FFF, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.have) + " " + std::to_string(row.asked));
        TestModule module(nullptr, true, row.have);
        EXPECT_EQ(module.hasCapabilities(row.asked), row.result);
        // The free function, the module and the context have to agree on each row; the context
        // reports its module's bits.
        EXPECT_EQ(hasFlags(row.have, row.asked), row.result);
        TestContext context(&module, 0);
        EXPECT_EQ(context.capabilities(), row.have);
        EXPECT_EQ(context.hasCapabilities(row.asked), row.result);
    }
}

TEST(ModuleTest, PrivatePartAndProperties)
{
    {
        DefaultModule module;
        module.setPrivate(new TestPrivate(&module));
        EXPECT_EQ(privatesAlive, 1);
        EXPECT_EQ(module.modulePrivate()->module(), &module);
        // The new part is built before setPrivate runs, so the count is briefly 2 and falls to 1
        // when the old part is deleted.
        module.setPrivate(new TestPrivate(&module));
        EXPECT_EQ(privatesAlive, 1);
        module.setPrivate(nullptr);
        EXPECT_EQ(privatesAlive, 0);
        EXPECT_EQ(module.modulePrivate(), nullptr);
        // Left in place so that the module's destructor has to free it; the count is read after
        // the scope.
        module.setPrivate(new TestPrivate(&module));
    }
    EXPECT_EQ(privatesAlive, 0);

    DefaultModule module;
    TkCore::Properties settings;
    settings.setString(TkCore::String("modules.a"), "1");
    module.setProperties(settings);
    EXPECT_EQ(module.properties().size(), 1u);
    // setProperties replaces the whole set instead of merging, so an empty set removes
    // "modules.a".
    module.setProperties(TkCore::Properties());
    EXPECT_EQ(module.properties().size(), 0u);
}

TEST(ModuleContextTest, LockComesFromTheModuleThreading)
{
    Recorder recorder;
    RecordingThreading threading(recorder);
    TestModule module(&threading, true, 0);
    {
        // The context gets its mutex on construction. The inner scope ends its life before the
        // count is read again.
        TestContext context(&module, 2);
        EXPECT_EQ(recorder.mutexesAlive, 1);
        EXPECT_EQ(context.module(), &module);
        EXPECT_EQ(context.verbosity(), 2);
        context.setVerbosity(0);
        EXPECT_EQ(context.verbosity(), 0);
        context.lock();
        context.unlock();
    }
    EXPECT_EQ(recorder.mutexesAlive, 0);
    // The exact match also shows that reading and setting the verbosity takes no lock.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"lock", "unlock"}));

    // Without threading services the context still works, unlocked.
    DefaultModule bare;
    TestContext context(&bare, 0);
    context.lock();
    context.unlock();
}

TEST(ModuleErrorTest, DefaultsSetAndClear)
{
    ModuleError error;
    EXPECT_EQ(error.code(), ModuleError::NoError);
    EXPECT_TRUE(error.domain().isEmpty());
    EXPECT_TRUE(error.domainCode().isEmpty());
    EXPECT_TRUE(error.message().isEmpty());

    error.set(ModuleError::NotFound, TkCore::String("http"), TkCore::String("404"), TkCore::String("Not Found"));
    // Copied before the clear, so the checks below show that the copy keeps its own code and
    // texts.
    const ModuleError copy(error);
    error.clear();
    EXPECT_EQ(error.code(), 0);
    EXPECT_TRUE(error.domain().isEmpty());
    EXPECT_TRUE(error.domainCode().isEmpty());
    EXPECT_TRUE(error.message().isEmpty());
    // The numeric values are pinned as well as the names: NoError is 0, Timeout 2 and NotFound 5.
    EXPECT_EQ(copy.code(), 5);
    EXPECT_EQ(copy.domain(), "http");
    EXPECT_EQ(copy.domainCode(), "404");
    EXPECT_EQ(copy.message(), "Not Found");

    const ModuleError timeout(ModuleError::Timeout, TkCore::String(), TkCore::String(), TkCore::String());
    EXPECT_EQ(timeout.code(), 2);
}

TEST(ModuleDataInfosTest, DefaultsAndIndependentCopies)
{
    IModuleDataInfos infos;
    // The index starts at -1 because 0 is a usable stream index.
    EXPECT_EQ(infos.streamIndex, -1);
    EXPECT_FALSE(infos.packetType.isValid());
    EXPECT_TRUE(infos.packetTime.isNull());
    EXPECT_TRUE(infos.dataType.isNull());
    EXPECT_TRUE(infos.frameTime.isNull());
    EXPECT_TRUE(infos.metadataTime.isNull());
    EXPECT_TRUE(infos.size.isNull());
    EXPECT_TRUE(infos.motionBlocks.isNull());
    EXPECT_TRUE(infos.transformationMode.isEmpty());
    EXPECT_FALSE(infos.ghostFrame);

    IModuleDataInfos given(1, PacketType(PacketType::H264), TkCore::Timeval(10, 20));
    given.setTimes(DataType::video(fourcc("H264")), TkCore::Timeval(11, 0), TkCore::Timeval(12, 0));
    given.motionBlocks = TkCore::Block8(16);
    given.transformationMode = TkCore::String("flip");
    IModuleDataInfos copy(given);
    // The original is changed only after the copy. Shared state would show up in the copy as
    // "none", null blocks, an audio type or a size of 1 by 2.
    given.transformationMode = TkCore::String("none");
    given.motionBlocks = TkCore::Block8();
    given.setDataTypeAndSize(DataType::audio(DataType::AudioPCMU), TkCore::Size(1, 2));
    EXPECT_EQ(copy.streamIndex, 1);
    EXPECT_EQ(copy.packetType, PacketType(PacketType::H264));
    EXPECT_EQ(copy.packetTime, TkCore::Timeval(10, 20));
    EXPECT_EQ(copy.frameTime, TkCore::Timeval(11, 0));
    EXPECT_EQ(copy.metadataTime, TkCore::Timeval(12, 0));
    EXPECT_EQ(copy.dataType, DataType::video(fourcc("H264")));
    EXPECT_EQ(copy.transformationMode, "flip");
    EXPECT_EQ(copy.motionBlocks.bitCount(), 16);
    EXPECT_TRUE(copy.size.isNull());
    EXPECT_EQ(given.size, TkCore::Size(1, 2));
}

} // namespace

namespace
{

// Counts its destructions, so the wrapper's ownership shows.
class CountedCamera : public TkDevice::Camera
{
public:
    // The counter is borrowed, not owned, and is written in the destructor, so it has to outlive
    // the camera.
    explicit CountedCamera(int *deaths) : m_deaths(deaths) {}
    ~CountedCamera() override { ++*m_deaths; }
    // A clone shares the counter, so its destruction would be counted too.
    Device *clone() const override { return new CountedCamera(m_deaths); }
    const char *brandName() const override { return "Counted"; }
    bool loadDefaultConfiguration(int, TkDevice::DeviceProperties *) override { return false; }
    TkDevice::DeviceProtocol *createProtocol() override { return nullptr; }

private:
    int *m_deaths;
};

TEST(DeviceModuleDevice, DeletesADeviceNotTakenAndHandsOverATakenOne)
{
    int deaths = 0;
    {
        // The wrapper is the only owner here, so closing the scope has to raise the count to 1.
        IDeviceModuleDevice wrapper(5, new CountedCamera(&deaths));
        EXPECT_EQ(wrapper.kind(), 5);
        EXPECT_TRUE(wrapper.hasDevice());
    }
    EXPECT_EQ(deaths, 1) << "a device left in the wrapper goes with it";

    std::unique_ptr<TkDevice::Device> taken;
    {
        IDeviceModuleDevice wrapper(2, new CountedCamera(&deaths));
        // takeDevice gives up ownership and empties the wrapper. The second call below therefore
        // returns null, and the device cannot be deleted twice.
        taken.reset(wrapper.takeDevice());
        EXPECT_FALSE(wrapper.hasDevice());
        EXPECT_EQ(wrapper.takeDevice(), nullptr);
    }
    EXPECT_EQ(deaths, 1) << "a taken device belongs to the caller";
    // The count stayed at 1 when the wrapper died and reaches 2 only now, when the new owner lets
    // go.
    taken.reset();
    EXPECT_EQ(deaths, 2);
    // A null device is accepted and reported as no device.
    IDeviceModuleDevice empty(1, nullptr);
    EXPECT_FALSE(empty.hasDevice());
}

} // namespace
