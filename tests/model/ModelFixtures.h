#pragma once
// Driver objects for the model tests: factory cameras loaded with the device
// fixtures' trees, and a device double that records program calls and scripts
// the outcome of asking the device.

#include "devices/model/DeviceFixtures.h"

#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceKinds.h"
#include "devices/registry/RegisterDeviceClasses.h"

#include <QSharedPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace ModelTest
{

// A camera product the factory knows (brand 0x6D).
constexpr uint32_t kCameraProductId = 0x06DFFFFF;

// The factory ready as start-up leaves it; restored afterwards.
class FactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    }
    void TearDown() override
    {
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    }
};

inline TkDevice::DeviceProperties fixtureTree(const char *text)
{
    return TvTest::FixtureCamera(text).properties();
}

// A factory camera whose property tree is the fixture's.
inline QSharedPointer<TkDevice::Device> factoryCamera(const char *tree = TvTest::kPtzCameraTree)
{
    QSharedPointer<TkDevice::Device> device(TkDevice::DeviceFactory::createCamera(kCameraProductId));
    if (device)
        device->setProperties(fixtureTree(tree));
    return device;
}

class ScriptedDevice : public TkDevice::Camera
{
public:
    explicit ScriptedDevice(const char *tree = nullptr)
    {
        if (tree)
            setProperties(fixtureTree(tree));
    }
    Device *clone() const override { return new ScriptedDevice(); }
    const char *brandName() const override { return "Scripted"; }

    bool triggerProgram(const TkCore::String &id) override { return record("trigger", id); }
    bool activateProgram(const TkCore::String &id) override { return record("activate", id); }
    bool deactivateProgram(const TkCore::String &id) override { return record("deactivate", id); }
    bool loadPropertiesFromDevice(TkDevice::DeviceProperties *properties,
                                  const TkDevice::DevicePropertiesLoadOptions &) override
    {
        ++askCalls;
        if (askSucceeds && properties)
            properties->setString("device.global.product.model", "Asked");
        return askSucceeds;
    }
    bool loadDefaultConfiguration(int, TkDevice::DeviceProperties *properties) override
    {
        ++defaultCalls;
        if (properties)
            properties->setString("device.global.product.model", "Default");
        return true;
    }

    std::vector<std::string> calls;
    bool programAnswer = true;
    bool askSucceeds = true;
    std::atomic<int> askCalls{0};
    std::atomic<int> defaultCalls{0};

private:
    bool record(const char *what, const TkCore::String &id)
    {
        calls.push_back(std::string(what) + ":" + (id.c_str() ? id.c_str() : "<null>"));
        return programAnswer;
    }
};

} // namespace ModelTest
