#pragma once
// Device and protocol stand-ins of the tests: a camera with a default text and
// a protocol whose loading is scripted.

#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProtocol.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace TvTest
{

// Lets a test hold a protocol's loading until it releases it.
class Gate
{
public:
    void waitEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_entered; });
    }
    void enterAndWait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_entered = true;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_open; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_entered = false;
    bool m_open = false;
};

struct ProtocolScript {
    bool succeed = true;
    Gate *gate = nullptr;
    std::atomic<int> loads{0};
    std::atomic<int> created{0};
};

class ScriptedProtocol : public TkDevice::DeviceProtocol
{
public:
    explicit ScriptedProtocol(ProtocolScript *script) : m_script(script) {}
    bool loadProperties(TkDevice::DeviceProperties *properties, const TkDevice::DevicePropertiesLoadOptions &) override
    {
        ++m_script->loads;
        if (m_script->gate)
            m_script->gate->enterAndWait();
        if (!m_script->succeed)
            return false;
        properties->setString("device.global.product.brand", "FromDevice");
        properties->setString("device.ptz.available", "true");
        return true;
    }
    bool ptzMove(const TkDevice::DeviceContext *, float, float) override { return true; }

private:
    ProtocolScript *m_script;
};

inline const char kTestDefaultText[] = "##############################################\n"
                                       "# Test camera default configuration\n"
                                       "##############################################\n"
                                       "\n"
                                       "device.global.product.brand=Test\n"
                                       "device.global.webinterface.available=true\n"
                                       "\n"
                                       "device.channels.count=1\n"
                                       "device.channels[0].id=1\n"
                                       "device.ptz.available=false\n";

class TestCamera : public TkDevice::Camera
{
public:
    // Without a script the camera has no protocol object.
    explicit TestCamera(ProtocolScript *script = nullptr) : m_script(script) {}
    TestCamera(const TestCamera &other) : TkDevice::Camera(other), m_script(other.m_script) {}

    Device *clone() const override { return new TestCamera(*this); }
    const char *brandName() const override { return "TestCam"; }
    bool loadDefaultConfiguration(int sections, TkDevice::DeviceProperties *properties) override
    {
        return loadDefaultConfigurationText(sections, kTestDefaultText,
                                            static_cast<uint32_t>(std::strlen(kTestDefaultText)), properties);
    }
    TkDevice::DeviceProtocol *createProtocol() override
    {
        ++createCalls;
        if (!m_script)
            return nullptr;
        ++m_script->created;
        return new ScriptedProtocol(m_script);
    }

    std::atomic<int> createCalls{0};

private:
    ProtocolScript *m_script;
};

} // namespace TvTest
