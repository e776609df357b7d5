#pragma once
// The program-wide holder of the configured devices and client of the
// recording server's services. Device creation by category lives here with
// the server device; the list and the server calls are added in
// devices/server/client, above the configuration model and the records.

#include "toolkit/core/String.h"

#include <QSharedPointer>
#include <QStringList>

namespace TkDevice
{
class Device;
}

class ModelController
{
public:
    // Device categories as configured devices store them.
    static constexpr unsigned CategoryNone = 0;
    static constexpr unsigned CategoryServer = 1;
    static constexpr unsigned CategoryCamera = 2;
    static constexpr unsigned CategoryGenericStream = 3;
    static constexpr unsigned CategoryVideoEncoder = 4;
    static constexpr unsigned CategoryStreamCapture = 6;
    static constexpr unsigned CategoryJoystick = 7;
    static constexpr unsigned CategorySpeaker = 8;

    // The driver of a category; null when the category has none or the
    // factory makes none. Categories 1 and 3 ignore the product id.
    static QSharedPointer<TkDevice::Device> createDevice(unsigned category, int productId);

    // The application's allowed input formats, given at start-up; every
    // server device created afterwards sends them.
    static void setSupportedFormats(const QStringList &videoFormats, const QStringList &audioFormats);
    // Each name followed by ";"; null for an empty list.
    static TkCore::String supportedVideoFormatsText();
    static TkCore::String supportedAudioFormatsText();
};
