// Device creation by category.

#include "devices/server/ModelController.h"

#include "devices/io/GenericStream.h"
#include "devices/model/DeviceFactory.h"
#include "devices/server/Server.h"

#include <mutex>

namespace
{

std::mutex g_formatsMutex;
TkCore::String g_videoFormats;
TkCore::String g_audioFormats;

TkCore::String formatsText(const QStringList &names)
{
    if (names.isEmpty())
        return TkCore::String();
    TkCore::String text("", TkCore::String::EncodingUtf8);
    for (const QString &name : names) {
        text.append(name.toUtf8().constData());
        text.append(';');
    }
    return text;
}

} // namespace

void ModelController::setSupportedFormats(const QStringList &videoFormats, const QStringList &audioFormats)
{
    std::lock_guard<std::mutex> lock(g_formatsMutex);
    g_videoFormats = formatsText(videoFormats);
    g_audioFormats = formatsText(audioFormats);
}

TkCore::String ModelController::supportedVideoFormatsText()
{
    std::lock_guard<std::mutex> lock(g_formatsMutex);
    return g_videoFormats;
}

TkCore::String ModelController::supportedAudioFormatsText()
{
    std::lock_guard<std::mutex> lock(g_formatsMutex);
    return g_audioFormats;
}

QSharedPointer<TkDevice::Device> ModelController::createDevice(unsigned category, int productId)
{
    const auto product = static_cast<uint32_t>(productId);
    TkDevice::Device *device = nullptr;
    switch (category) {
    case CategoryServer: {
        auto *server = new TkDevice::Server();
        server->setSupportedVideoFormat(supportedVideoFormatsText());
        server->setSupportedAudioFormat(supportedAudioFormatsText());
        device = server;
        break;
    }
    case CategoryCamera:
        device = TkDevice::DeviceFactory::createCamera(product);
        break;
    case CategoryGenericStream:
        device = new TkDevice::GenericStream();
        break;
    case CategoryVideoEncoder:
        device = TkDevice::DeviceFactory::createVideoEncoder(product);
        break;
    case CategoryStreamCapture:
        device = TkDevice::DeviceFactory::createStreamCapture(product);
        break;
    case CategoryJoystick:
        device = TkDevice::DeviceFactory::createJoystick(product);
        break;
    case CategorySpeaker:
        device = TkDevice::DeviceFactory::createSpeaker(product);
        break;
    default:
        break;
    }
    return device ? QSharedPointer<TkDevice::Device>(device) : QSharedPointer<TkDevice::Device>();
}
