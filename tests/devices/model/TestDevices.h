#pragma once
// Device and protocol stand-ins of the tests: a camera with a default text and
// a protocol whose loading is scripted.

#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProtocol.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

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
    // Commands the protocol received, one text each ("ptzMove ctx=1 0.25 -0.5"),
    // and the answer every command gives.
    std::mutex callsMutex;
    std::vector<std::string> calls;
    bool commandAnswer = true;

    void record(const std::string &call)
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        calls.push_back(call);
    }
    std::string lastCall()
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        return calls.empty() ? std::string() : calls.back();
    }
};

// An event-stream reader that only remembers its context.
class NullEventStreamHandler : public TkDevice::IDeviceEventStreamHandler
{
public:
    using TkDevice::IDeviceEventStreamHandler::IDeviceEventStreamHandler;
    int processEventStream(const TkCore::String &, const TkCore::String &) override { return 1; }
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

protected:
    ProtocolScript *m_script;
};

// A scripted protocol that also records every command it is given and answers
// them with the script's commandAnswer.
class RecordingProtocol : public ScriptedProtocol
{
public:
    using ScriptedProtocol::ScriptedProtocol;

    bool ptzMove(const TkDevice::DeviceContext *c, float x, float y) override
    {
        return answer(call("ptzMove", c) << ' ' << x << ' ' << y);
    }
    bool ptzMoveRelative(const TkDevice::DeviceContext *c, int pan, int tilt, int zoom) override
    {
        return answer(call("ptzMoveRelative", c) << ' ' << pan << ' ' << tilt << ' ' << zoom);
    }
    bool ptzAreaZoom(const TkDevice::DeviceContext *c, float x1, float y1, float x2, float y2) override
    {
        return answer(call("ptzAreaZoom", c) << ' ' << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2);
    }
    bool ptzContinuousStart(const TkDevice::DeviceContext *c, int pan, int tilt, int zoom) override
    {
        return answer(call("ptzContinuousStart", c) << ' ' << pan << ' ' << tilt << ' ' << zoom);
    }
    bool ptzContinuousStop(const TkDevice::DeviceContext *c) override { return answer(call("ptzContinuousStop", c)); }
    bool ptzGotoPreset(const TkDevice::DeviceContext *c, const TkCore::String &p) override
    {
        return answer(call("ptzGotoPreset", c) << ' ' << text(p));
    }
    bool ptzSavePreset(const TkDevice::DeviceContext *c, const TkCore::String &p) override
    {
        return answer(call("ptzSavePreset", c) << ' ' << text(p));
    }
    bool ptzDeletePreset(const TkDevice::DeviceContext *c, const TkCore::String &p) override
    {
        return answer(call("ptzDeletePreset", c) << ' ' << text(p));
    }
    bool startGuardTour(const TkDevice::DeviceContext *c, const TkCore::String &t) override
    {
        return answer(call("startGuardTour", c) << ' ' << text(t));
    }
    bool stopGuardTour(const TkDevice::DeviceContext *c, const TkCore::String &t) override
    {
        return answer(call("stopGuardTour", c) << ' ' << text(t));
    }
    bool doorState(const TkDevice::DeviceContext *c, int32_t *mode, int32_t *door, int32_t *lock) override
    {
        if (mode)
            *mode = 3;
        if (door)
            *door = 1;
        if (lock)
            *lock = 2;
        return answer(call("doorState", c));
    }
    bool doorAccess(const TkDevice::DeviceContext *c) override { return answer(call("doorAccess", c)); }
    bool doorLock(const TkDevice::DeviceContext *c) override { return answer(call("doorLock", c)); }
    bool doorUnlock(const TkDevice::DeviceContext *c) override { return answer(call("doorUnlock", c)); }
    bool activateIOOutput(const TkDevice::DeviceContext *c, int duration) override
    {
        return answer(call("activateIOOutput", c) << ' ' << duration);
    }
    bool deactivateIOOutput(const TkDevice::DeviceContext *c, int duration) override
    {
        return answer(call("deactivateIOOutput", c) << ' ' << duration);
    }
    bool playAudioPreset(const TkDevice::DeviceContext *c, const TkDevice::IAudioPreset &preset) override
    {
        return answer(call("playAudioPreset", c) << ' ' << text(preset.id()));
    }
    bool triggerProgram(const TkCore::String &id) override
    {
        return answer(call("triggerProgram", nullptr) << ' ' << text(id));
    }
    bool activateProgram(const TkCore::String &id) override
    {
        return answer(call("activateProgram", nullptr) << ' ' << text(id));
    }
    bool deactivateProgram(const TkCore::String &id) override
    {
        return answer(call("deactivateProgram", nullptr) << ' ' << text(id));
    }
    TkDevice::IDeviceEventStreamHandler *createEventStreamHandler(const TkDevice::DeviceContext *c) override
    {
        std::ostringstream out = call("createEventStreamHandler", c);
        m_script->record(out.str());
        return new NullEventStreamHandler(c);
    }

private:
    static std::string text(const TkCore::String &s) { return s.c_str() ? s.c_str() : "<null>"; }
    static std::ostringstream call(const char *name, const TkDevice::DeviceContext *c)
    {
        std::ostringstream out;
        out << name;
        if (c)
            out << " ctx=" << text(c->channelId());
        return out;
    }
    bool answer(const std::ostream &out)
    {
        m_script->record(static_cast<const std::ostringstream &>(out).str());
        return m_script->commandAnswer;
    }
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
