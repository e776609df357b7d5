/*
 * Keeps a video and an audio list of format names under one mutex and joins each into a header
 * text on request; the joining works on a copy of the list, after the mutex is released.
 */
#include "acquisition/StreamViewStandIns.h"

#include <QMutexLocker>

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

// Each entry gets the prefix and a closing semicolon, the last one too: MJPEG and H264 with
// "video/" give "video/MJPEG;video/H264;". An empty list gives an empty text.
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
