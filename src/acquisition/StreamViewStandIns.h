#pragma once
// Stand-ins for the neighbours of the stream-view stream handler that do not
// exist yet: the configuration model's stream and device objects, the stream
// cell controller's hooks and the program-wide lists of supported formats.
// They carry only what the handler uses and are replaced when the model, the
// cell controller and the application globals are built. The model and the
// controller live above this library, so the handler reaches them through
// StreamViewControllerHooks, which the real controller implements.

#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

// Stand-in for the model's NamedDevice: owns the driver object.
class StandInNamedDevice
{
public:
    // The configuration's device category of a speaker.
    static constexpr int CategorySpeaker = 8;

    explicit StandInNamedDevice(const QSharedPointer<TkDevice::Device> &device = {}, int category = 0)
        : m_device(device), m_category(category)
    {
    }
    virtual ~StandInNamedDevice() = default;

    QSharedPointer<TkDevice::Device> getDevice() const { return m_device; }
    int category() const { return m_category; }
    // Whether the device accepts talk-back audio: a speaker always; otherwise
    // a driver that reports audio and one of whose audio channels passes its
    // audio output test (capability 1).
    bool hasAudioOutput() const;

private:
    QSharedPointer<TkDevice::Device> m_device;
    int m_category;
};

// Stand-in for the model's NamedStreamDevice. Like every model object it
// belongs to the GUI thread: setters are called there only.
class StandInNamedStreamDevice : public QObject
{
    Q_OBJECT

public:
    StandInNamedStreamDevice(const QSharedPointer<StandInNamedDevice> &namedDevice,
                             const QSharedPointer<TkDevice::DeviceContext> &deviceContext);
    ~StandInNamedStreamDevice() override;

    void setName(const QString &name);
    QString name() const;
    void setImageMode(int mode);
    int imageMode() const;
    void setImageLocation(int location);
    int imageLocation() const;

    const QSharedPointer<StandInNamedDevice> &getNamedDevice() const { return m_namedDevice; }
    QSharedPointer<TkDevice::DeviceContext> getDeviceContext() const { return m_deviceContext; }

Q_SIGNALS:
    void dataChanged();

private:
    QSharedPointer<StandInNamedDevice> m_namedDevice;
    QSharedPointer<TkDevice::DeviceContext> m_deviceContext;
    mutable QMutex m_mutex;
    QString m_name;
    int m_imageMode = -1;
    int m_imageLocation = -1;
};

// What a recorded file says about itself, as handed to the media item manager.
class StreamViewContentInfos
{
public:
    StreamViewContentInfos() = default;
    StreamViewContentInfos(const StreamViewContentInfos &) = default;
    StreamViewContentInfos &operator=(const StreamViewContentInfos &) = default;
    virtual ~StreamViewContentInfos() = default;

    TkCore::Timeval beginTime;
    TkCore::Timeval endTime;
    TkCore::Timeval thirdTime;
    QString furtherText;
    QString location;
    QString title;
    QString signature;
    int imageMode = -1;
};

// What the stream-view stream handler needs of its cell controller. The real
// controller implements it (or hands an adapter) and gives it to the handler
// as a shared pointer; the handler keeps only a weak handle.
class StreamViewControllerHooks
{
public:
    virtual ~StreamViewControllerHooks() = default;

    virtual QSharedPointer<StandInNamedStreamDevice> getNamedStreamDevice() = 0;
    // Emits the controller's errorStateChanged(bool, int); callable from any thread.
    virtual void errorStateChanged(bool error, int code) = 0;
    // The media item manager's updateContentInfos with the cell's view; the
    // manager posts to the GUI thread itself, so any thread may call it.
    virtual void updateContentInfos(const StreamViewContentInfos &infos) = 0;
};

// Stand-in for the preferences the audio threads read.
namespace StandInPreferences
{
constexpr const char *AudioOutputBufferingTimeKey = "settings.audiooutput.buffering.time";
// Milliseconds, default 0; read under the preferences' read lock.
int getAudioOutputBufferingTime();
void setAudioOutputBufferingTime(int milliseconds);
} // namespace StandInPreferences

// Stand-in for the application's program-wide lists of supported formats,
// filled at start-up from the preferences.
namespace StandInSupportedFormats
{
void setVideoFormats(const QStringList &formats);
void setAudioFormats(const QStringList &formats);
QStringList videoFormats();
QStringList audioFormats();
// "video/" + entry + ";" for every entry, in order; empty for no entry.
TkCore::String supportedVideoFormatsText();
// Likewise with "audio/".
TkCore::String supportedAudioFormatsText();
} // namespace StandInSupportedFormats
