/*
 * Keeps two exchangeable text functions, one for video and one for audio, behind a single mutex
 * and calls them whenever a text is asked for.
 */
#include "acquisition/StreamViewFormats.h"

#include <QMutex>
#include <QMutexLocker>

namespace StreamViewFormats
{
namespace
{
struct Providers {
    QMutex mutex;
    TextProvider video;
    TextProvider audio;
};

Providers &providers()
{
    static Providers state;
    return state;
}

TkCore::String textOf(const TextProvider &provider)
{
    return provider ? provider() : TkCore::String("");
}
} // namespace

void setProviders(const TextProvider &video, const TextProvider &audio)
{
    QMutexLocker locker(&providers().mutex);
    providers().video = video;
    providers().audio = audio;
}

TextProvider videoProvider()
{
    QMutexLocker locker(&providers().mutex);
    return providers().video;
}

TextProvider audioProvider()
{
    QMutexLocker locker(&providers().mutex);
    return providers().audio;
}

TkCore::String supportedVideoFormatsText()
{
    // videoProvider() returns a copy and has released the mutex by the time the function runs, so
    // a slow provider, or one that calls setProviders, does not block on it.
    return textOf(videoProvider());
}

TkCore::String supportedAudioFormatsText()
{
    return textOf(audioProvider());
}
} // namespace StreamViewFormats
