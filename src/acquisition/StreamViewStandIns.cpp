#include "acquisition/StreamViewStandIns.h"

#include "devices/model/DeviceKinds.h"

#include <QMutexLocker>
#include <QReadWriteLock>

#include <memory>

bool StandInNamedDevice::hasAudioOutput() const
{
    if (m_category == CategorySpeaker || dynamic_cast<const TkDevice::Speaker *>(m_device.data()))
        return true;
    if (!m_device || !m_device->isAudioAvailable())
        return false;
    std::unique_ptr<TkDevice::DeviceChannelList> channels(m_device->channels(3));
    if (!channels)
        return false;
    for (unsigned i = 0; i < channels->size(); ++i) {
        const TkDevice::DeviceChannel &channel = channels->at(static_cast<int>(i));
        if (channel.type() != "audio")
            continue;
        TkDevice::DeviceContext context;
        context.setChannelId(channel.id());
        if (m_device->hasAudioCapability(&context, 1))
            return true;
    }
    return false;
}

StandInNamedStreamDevice::StandInNamedStreamDevice(const QSharedPointer<StandInNamedDevice> &namedDevice,
                                                   const QSharedPointer<TkDevice::DeviceContext> &deviceContext)
    : m_namedDevice(namedDevice), m_deviceContext(deviceContext)
{
}

StandInNamedStreamDevice::~StandInNamedStreamDevice() = default;

void StandInNamedStreamDevice::setName(const QString &name)
{
    {
        QMutexLocker locker(&m_mutex);
        m_name = name;
    }
    emit dataChanged();
}

QString StandInNamedStreamDevice::name() const
{
    QMutexLocker locker(&m_mutex);
    return m_name;
}

void StandInNamedStreamDevice::setImageMode(int mode)
{
    {
        QMutexLocker locker(&m_mutex);
        m_imageMode = mode;
    }
    emit dataChanged();
}

int StandInNamedStreamDevice::imageMode() const
{
    QMutexLocker locker(&m_mutex);
    return m_imageMode;
}

void StandInNamedStreamDevice::setImageLocation(int location)
{
    {
        QMutexLocker locker(&m_mutex);
        m_imageLocation = location;
    }
    emit dataChanged();
}

int StandInNamedStreamDevice::imageLocation() const
{
    QMutexLocker locker(&m_mutex);
    return m_imageLocation;
}

namespace StandInPreferences
{
namespace
{
QReadWriteLock g_preferencesLock;
int g_audioOutputBufferingTime = 0;
} // namespace

int getAudioOutputBufferingTime()
{
    QReadLocker locker(&g_preferencesLock);
    return g_audioOutputBufferingTime;
}

void setAudioOutputBufferingTime(int milliseconds)
{
    QWriteLocker locker(&g_preferencesLock);
    g_audioOutputBufferingTime = milliseconds;
}
} // namespace StandInPreferences

namespace StandInSupportedFormats
{
namespace
{
QMutex &listMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList &videoList()
{
    static QStringList list;
    return list;
}

QStringList &audioList()
{
    static QStringList list;
    return list;
}

TkCore::String formatsText(const QStringList &formats, const char *prefix)
{
    TkCore::String text("");
    for (const QString &format : formats) {
        text += prefix;
        text += format.toLatin1().constData();
        text += ';';
    }
    return text;
}
} // namespace

void setVideoFormats(const QStringList &formats)
{
    QMutexLocker locker(&listMutex());
    videoList() = formats;
}

void setAudioFormats(const QStringList &formats)
{
    QMutexLocker locker(&listMutex());
    audioList() = formats;
}

QStringList videoFormats()
{
    QMutexLocker locker(&listMutex());
    return videoList();
}

QStringList audioFormats()
{
    QMutexLocker locker(&listMutex());
    return audioList();
}

TkCore::String supportedVideoFormatsText()
{
    return formatsText(videoFormats(), "video/");
}

TkCore::String supportedAudioFormatsText()
{
    return formatsText(audioFormats(), "audio/");
}
} // namespace StandInSupportedFormats
