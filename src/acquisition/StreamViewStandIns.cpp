#include "acquisition/StreamViewStandIns.h"

#include <QMutexLocker>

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
