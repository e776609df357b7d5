#pragma once
// Product identifiers, the brand and product tables, and the program-wide
// factory that turns an identifier into a device object.
//
// Identifier: bits 20-31 the brand number, bits 0-19 the product within the
// brand, bits 11-19 the model family of the brands with model tables.
//
// The brand classes live in libraries above this one; each registers its
// creators in the class registry (see registerDeviceClasses in devices/registry),
// which the built-in provider consults.

#include "devices/model/Device.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

namespace TkDevice
{

class IWSDiscoveryRequest;

struct ProductEntry {
    uint32_t productId;
    // Null: the reader shows a text of its own.
    const char *name;
    // Brand rows only: the brand's model table.
    int (*models)(const ProductEntry **rows);
};

inline uint32_t productBrand(uint32_t productId)
{
    return productId >> 20;
}

inline uint32_t productModelFamily(uint32_t productId)
{
    return (productId >> 11) & 0x1FF;
}

// Table functions: store the first row through rows when not null; return the row count.
int cameraBrandTable(const ProductEntry **rows);
int videoEncoderBrandTable(const ProductEntry **rows);
int genericStreamProductTable(const ProductEntry **rows);
int analysisServerBrandTable(const ProductEntry **rows);
int streamCaptureProductTable(const ProductEntry **rows);
int joystickProductTable(const ProductEntry **rows);
int keyboardProductTable(const ProductEntry **rows);
int ioNetworkModuleBrandTable(const ProductEntry **rows);
int speakerBrandTable(const ProductEntry **rows);
int serverModelTable(const ProductEntry **rows);
// Model tables of the brands that have them.
int axisCameraModelTable(const ProductEntry **rows);
int iqeyeCameraModelTable(const ProductEntry **rows);
int trendnetCameraModelTable(const ProductEntry **rows);

// The name of the first row of the table with the identifier's brand; null when none.
const char *cameraBrandName(uint32_t productId);
const char *videoEncoderBrandName(uint32_t productId);
const char *genericStreamProductName(uint32_t productId);
const char *analysisServerBrandName(uint32_t productId);
const char *streamCaptureProductName(uint32_t productId);
const char *joystickProductName(uint32_t productId);
const char *keyboardProductName(uint32_t productId);
const char *ioNetworkModuleBrandName(uint32_t productId);
const char *speakerBrandName(uint32_t productId);

// The kinds a provider creates.
enum class DeviceKind {
    Camera,
    VideoEncoder,
    StreamCapture,
    AnalysisServer,
    Speaker,
    IONetworkModule,
    Joystick,
};

// Builds a device of a brand from the full identifier.
using DeviceCreator = Device *(*)(uint32_t productId);

// Creators of the brand classes by kind and brand number, filled at start-up
// by the brand libraries.
class DeviceClassRegistry
{
public:
    // A later registration of the same kind and brand replaces the earlier one.
    static void registerClass(DeviceKind kind, uint32_t brand, DeviceCreator creator);
    static DeviceCreator creator(DeviceKind kind, uint32_t brand);
    static int count();
    static void clear();
};

class IDeviceFactoryProvider
{
public:
    virtual ~IDeviceFactoryProvider() = default;
    virtual Device *createCamera(uint32_t productId);
    virtual Device *createVideoEncoder(uint32_t productId);
    virtual Device *createStreamCapture(uint32_t productId);
    virtual Device *createAnalysisServer(uint32_t productId);
    virtual Device *createSpeaker(uint32_t productId);
    virtual Device *createIONetworkModule(uint32_t productId);
    virtual Device *createJoystick(uint32_t productId);
    virtual IWSDiscoveryRequest *createDiscoveryRequest();
};

// The system's provider: chooses the class by the brand number.
class TkDeviceFactory : public IDeviceFactoryProvider
{
public:
    Device *createCamera(uint32_t productId) override;
    Device *createVideoEncoder(uint32_t productId) override;
    Device *createStreamCapture(uint32_t productId) override;
    Device *createAnalysisServer(uint32_t productId) override;
    Device *createSpeaker(uint32_t productId) override;
    Device *createIONetworkModule(uint32_t productId) override;
    Device *createJoystick(uint32_t productId) override;
};

class DeviceFactory
{
public:
    DeviceFactory() = default;
    DeviceFactory(const DeviceFactory &) = delete;
    DeviceFactory &operator=(const DeviceFactory &) = delete;
    // Frees the list only; dispose deletes the providers.
    virtual ~DeviceFactory() = default;

    static DeviceFactory *instance();
    // Appends one TkDeviceFactory.
    static void initialize(DeviceFactory *factory);
    // Takes ownership of the provider.
    static void registerProvider(DeviceFactory *factory, IDeviceFactoryProvider *provider);
    // Deletes every provider, first to last.
    static void dispose(DeviceFactory *factory);

    // The first non-null answer of the providers in registration order.
    static Device *createCamera(uint32_t productId);
    static Device *createVideoEncoder(uint32_t productId);
    static Device *createStreamCapture(uint32_t productId);
    static Device *createAnalysisServer(uint32_t productId);
    static Device *createSpeaker(uint32_t productId);
    static Device *createIONetworkModule(uint32_t productId);
    static Device *createJoystick(uint32_t productId);
    static IWSDiscoveryRequest *createDiscoveryRequest();

    int providerCount() const { return static_cast<int>(m_providers.size()); }

private:
    TkCore::Vector<IDeviceFactoryProvider *> m_providers;
};

} // namespace TkDevice
