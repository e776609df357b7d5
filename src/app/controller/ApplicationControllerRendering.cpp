#include "app/controller/ApplicationController.h"

#include "acquisition/StreamViewFormats.h"
#include "app/paths/ProgramGlobals.h"
#include "devices/server/ModelController.h"
#include "model/Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

using namespace ApplicationControllerConstants;

// Candidates in the order they are announced. "H265" has a preference but is
// never announced: the servers' decoders of the clients were not asked for it.
const char *const VideoFormatCandidates[] = {"MJPEG", "MxPEG", "H264", "VP8", "VP9"};
const char *const AudioFormatCandidates[] = {"PCMU", "PCMA"};

TkCore::String formatsText(const QStringList &formats, const char *prefix)
{
    QByteArray text;
    for (const QString &format : formats) {
        text += prefix;
        text += format.toLatin1();
        text += ';';
    }
    return TkCore::String(text.constData(), int(text.size()), TkCore::String::EncodingLatin1);
}

bool hasEntry(const QDir &folder, const char *name)
{
    return QFileInfo::exists(folder.filePath(QString::fromLatin1(name)));
}

} // namespace

void ApplicationController::initDataPaths()
{
    const QDir application(QCoreApplication::applicationDirPath());
    setApplicationDirectory(application);

    const QDir working(QStringLiteral("."));
    const QDir data = hasEntry(working, "data") ? QDir(QStringLiteral("./data")) : application;
    setDataDirectory(data);

    QDir theme = data;
    if (!hasEntry(data, "theme")) {
        const QDir workingParent(QStringLiteral(".."));
        const QDir dataParent(data.filePath(QStringLiteral("..")));
        if (hasEntry(workingParent, "data"))
            theme = QDir(workingParent.filePath(QStringLiteral("data")));
        else if (hasEntry(dataParent, "data"))
            theme = QDir(dataParent.filePath(QStringLiteral("data")));
    }
    setThemeDirectory(theme);

    setTranslationsDirectory(hasEntry(working, "translations") ? working : application);
}

int ApplicationController::getRenderingBackendForHwAccel(int hwAccelMode)
{
    switch (hwAccelMode) {
    case Preferences::HwAccelVdpau:
        return BackendVdpau;
    case Preferences::HwAccelDirectDraw:
        return BackendDirectDraw;
    case Preferences::HwAccelDirect2D:
        return BackendDirect2D;
    case Preferences::HwAccelDirect3D11:
        return BackendDirect3D11;
    default:
        return BackendQt;
    }
}

void ApplicationController::applyRenderingPreferences(const QSharedPointer<Preferences> &preferences,
                                                      bool forceQtRendering)
{
    if (!preferences)
        return;
    const int mode = preferences->getHwAccelMode();
    // Qt rendering forced is the preferences' lock of the hardware-acceleration mode.
    if (hasEntry(getConfigurationDirectory(), QtRenderingMarker)) {
        preferences->setHwAccelMode(Preferences::HwAccelNone);
        setVideoRenderingBackend(BackendQt);
        if (forceQtRendering)
            preferences->setHwAccelModeLocked(true);
    } else if (forceQtRendering) {
        setVideoRenderingBackend(BackendQt);
        preferences->setHwAccelModeLocked(true);
    } else {
        setVideoRenderingBackend(getRenderingBackendForHwAccel(mode));
    }
    setFisheyeRenderer(preferences->getFisheyeRenderingMode());

    QStringList video;
    for (const char *format : VideoFormatCandidates) {
        if (preferences->isVideoInputFormatAllowed(QString::fromLatin1(format)))
            video.append(QString::fromLatin1(format));
    }
    setAllowedVideoInputFormats(video);
    QStringList audio;
    for (const char *format : AudioFormatCandidates) {
        if (preferences->isAudioInputFormatAllowed(QString::fromLatin1(format)))
            audio.append(QString::fromLatin1(format));
    }
    setAllowedAudioInputFormats(audio);
    // Server devices created from now on announce the same lists.
    ModelController::setSupportedFormats(video, audio);
}

TkCore::String ApplicationController::getAllowedVideoFormatsText()
{
    return formatsText(getAllowedVideoInputFormats(), "");
}

TkCore::String ApplicationController::getAllowedVideoMimeTypesText()
{
    return formatsText(getAllowedVideoInputFormats(), "video/");
}

TkCore::String ApplicationController::getAllowedAudioFormatsText()
{
    return formatsText(getAllowedAudioInputFormats(), "");
}

TkCore::String ApplicationController::getAllowedAudioMimeTypesText()
{
    return formatsText(getAllowedAudioInputFormats(), "audio/");
}
