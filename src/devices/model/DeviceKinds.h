#pragma once
// The kinds between the abstract device and the brand classes; each fixes a
// few capability answers for every device of its kind.

#include "devices/model/Device.h"

namespace TkDevice
{

class Camera : public Device
{
public:
    Camera() = default;
    Camera(const Camera &other) = default;
    ~Camera() override = default;
    DeviceContext *createContext() const override { return new DeviceContext(); }
    bool isWebInterfaceAvailable() const override { return true; }
    bool hasAccessSettings() const override { return true; }
    bool hasVideo() const override { return true; }
};

class VideoEncoder : public Device
{
public:
    VideoEncoder() = default;
    VideoEncoder(const VideoEncoder &other) = default;
    ~VideoEncoder() override = default;
    DeviceContext *createContext() const override { return new DeviceContext(); }
    bool isWebInterfaceAvailable() const override { return true; }
    bool hasAccessSettings() const override { return true; }
    bool hasVideo() const override { return true; }
};

class IONetworkModule : public Device
{
public:
    IONetworkModule() = default;
    IONetworkModule(const IONetworkModule &other) = default;
    ~IONetworkModule() override = default;
    DeviceContext *createContext() const override { return new DeviceContext(); }
    bool isIOPort() const override { return true; }
};

class Speaker : public Device
{
public:
    Speaker() = default;
    Speaker(const Speaker &other) = default;
    ~Speaker() override = default;
    DeviceContext *createContext() const override { return new DeviceContext(); }
    bool isWebInterfaceAvailable() const override { return true; }
    bool hasAccessSettings() const override { return true; }
};

class AnalysisServer : public Device
{
public:
    AnalysisServer() = default;
    AnalysisServer(const AnalysisServer &other) = default;
    ~AnalysisServer() override = default;
    DeviceContext *createContext() const override { return new DeviceContext(); }
    bool hasAccessSettings() const override { return true; }
    bool hasVideo() const override { return true; }
};

class Keyboard : public Device
{
public:
    Keyboard() = default;
    explicit Keyboard(int keyboardId) { setKeyboardId(keyboardId); }
    Keyboard(const Keyboard &other) = default;
    ~Keyboard() override = default;
    DeviceContext *createContext() const override { return new DeviceContext(); }
    bool hasAccessSettings() const override { return true; }
    bool isKeyboard() const override { return true; }
};

class Joystick : public Device
{
public:
    Joystick() = default;
    explicit Joystick(int joystickId) { setJoystickId(joystickId); }
    Joystick(const Joystick &other) = default;
    ~Joystick() override = default;
    DeviceContext *createContext() const override { return new DeviceContext(); }
    bool hasAccessSettings() const override { return true; }
    bool isPresent() override { return false; }
    bool isJoystick() const override { return true; }
    bool hasJoystickFeature(int) const override { return false; }
};

} // namespace TkDevice
