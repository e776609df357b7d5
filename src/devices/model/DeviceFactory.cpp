#include "devices/model/DeviceFactory.h"

#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace TkDevice
{

namespace
{

constexpr ProductEntry kAxisModels[] = {
    {0x06400000, nullptr, nullptr},   {0x06434800, "AxisQ5x", nullptr}, {0x06435000, "AxisQ6x", nullptr},
    {0x06466800, "AxisP5x", nullptr}, {0x06467000, "AxisP6x", nullptr}, {0x06498800, "AxisM5x", nullptr},
    {0x06499000, "AxisM6x", nullptr},
};

constexpr ProductEntry kIQeyeModels[] = {
    {0x06600000, nullptr, nullptr},  {0x06607800, "IQ03xx", nullptr}, {0x06600800, "IQ04xx", nullptr},
    {0x06602000, "IQ51x", nullptr},  {0x06601800, "IQD4xx", nullptr}, {0x06602800, "IQ70x", nullptr},
    {0x06605000, "IQ73xx", nullptr}, {0x06603000, "IQ75x", nullptr},  {0x06603800, "IQ8xx", nullptr},
    {0x06605800, "IQ83xx", nullptr}, {0x06601000, "IQ54xx", nullptr}, {0x06604000, "IQA1xx", nullptr},
    {0x06604800, "IQA2xx", nullptr}, {0x06607000, "IQA3xx", nullptr}, {0x06606000, "IQD3xx", nullptr},
    {0x06606800, "IQM3xx", nullptr}, {0x06608000, "IQM5xx", nullptr},
};

constexpr ProductEntry kTrendnetModels[] = {
    {0x07000000, nullptr, nullptr},
    {0x07032000, "TVIP572", nullptr},
};

const ProductEntry kCameraBrands[] = {
    {0x07D00000, "ACTi", nullptr},
    {0x07200000, "A-MTK", nullptr},
    {0x07400000, "Arecont", nullptr},
    {0x06C00000, "Avigilon", nullptr},
    {0x06A00000, "AVTech", nullptr},
    {0x06400000, "Axis", axisCameraModelTable},
    {0x06E00000, "Bosch", nullptr},
    {0x07100000, "Castel", nullptr},
    {0x07300000, "Dahua", nullptr},
    {0x06500000, "DLink", nullptr},
    {0x08200000, "Hanwha", nullptr},
    {0x06D00000, "HikVision", nullptr},
    {0x07900000, "Hunt", nullptr},
    {0x08500000, "Imou", nullptr},
    {0x07800000, "IPC", nullptr},
    {0x06600000, "IQeye", iqeyeCameraModelTable},
    {0x08000000, "LG", nullptr},
    {0x07E00000, "Milesight", nullptr},
    {0x06700000, "Mobotix", nullptr},
    {0xBBA00000, "ONVIF", nullptr},
    {0x07C00000, "Panasonic", nullptr},
    {0x07500000, "Planet", nullptr},
    {0x07700000, "Reolink", nullptr},
    {0x06F00000, "Samsung", nullptr},
    {0x06B00000, "Siemens", nullptr},
    {0x06800000, "Sony", nullptr},
    {0x07000000, "TRENDnet", trendnetCameraModelTable},
    {0x07A00000, "truVision", nullptr},
    {0x08600000, "Uniview", nullptr},
    {0x07F00000, "Videosecure", nullptr},
    {0x06900000, "Vivotek", nullptr},
    {0x07B00000, "Zavio", nullptr},
};

constexpr ProductEntry kVideoEncoderBrands[] = {
    {0x06C00000, "Avigilon", nullptr},  {0x06400000, "Axis", nullptr},  {0x07300000, "Dahua", nullptr},
    {0x06D00000, "HikVision", nullptr}, {0xBBA00000, "ONVIF", nullptr},
};

constexpr ProductEntry kGenericStreamProducts[] = {{0xBB800001, nullptr, nullptr}};
constexpr ProductEntry kAnalysisServerBrands[] = {{0x07600000, "Foxstream", nullptr},
                                                  {0x08100000, "SafeZone", nullptr}};
constexpr ProductEntry kStreamCaptureProducts[] = {{0x00200001, "Stream Capture", nullptr}};
constexpr ProductEntry kJoystickProducts[] = {{0xBB900000, "Generic Joystick", nullptr}};
constexpr ProductEntry kKeyboardProducts[] = {{0xBBA00000, "Standard product", nullptr}};
constexpr ProductEntry kIONetworkModuleBrands[] = {
    {0x06400000, "Axis", nullptr}, {0x08300000, "Advantech", nullptr}, {0x08400000, "GCE Electronics", nullptr}};
constexpr ProductEntry kSpeakerBrands[] = {{0x06400000, "Axis", nullptr}};
constexpr ProductEntry kServerModels[] = {{0x00201000, "v1.x.x", nullptr}};

template <std::size_t N> int tableOf(const ProductEntry (&table)[N], const ProductEntry **rows)
{
    if (rows)
        *rows = table;
    return static_cast<int>(N);
}

template <std::size_t N> const char *nameOf(const ProductEntry (&table)[N], uint32_t productId)
{
    for (const ProductEntry &row : table)
        if (productBrand(row.productId) == productBrand(productId))
            return row.name;
    return nullptr;
}

struct Registry {
    std::mutex mutex;
    std::map<std::pair<int, uint32_t>, DeviceCreator> creators;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

Device *createRegistered(DeviceKind kind, uint32_t productId)
{
    const DeviceCreator creator = DeviceClassRegistry::creator(kind, productBrand(productId));
    return creator ? creator(productId) : nullptr;
}

} // namespace

int cameraBrandTable(const ProductEntry **rows)
{
    return tableOf(kCameraBrands, rows);
}

int videoEncoderBrandTable(const ProductEntry **rows)
{
    return tableOf(kVideoEncoderBrands, rows);
}

int genericStreamProductTable(const ProductEntry **rows)
{
    return tableOf(kGenericStreamProducts, rows);
}

int analysisServerBrandTable(const ProductEntry **rows)
{
    return tableOf(kAnalysisServerBrands, rows);
}

int streamCaptureProductTable(const ProductEntry **rows)
{
    return tableOf(kStreamCaptureProducts, rows);
}

int joystickProductTable(const ProductEntry **rows)
{
    return tableOf(kJoystickProducts, rows);
}

int keyboardProductTable(const ProductEntry **rows)
{
    return tableOf(kKeyboardProducts, rows);
}

int ioNetworkModuleBrandTable(const ProductEntry **rows)
{
    return tableOf(kIONetworkModuleBrands, rows);
}

int speakerBrandTable(const ProductEntry **rows)
{
    return tableOf(kSpeakerBrands, rows);
}

int serverModelTable(const ProductEntry **rows)
{
    return tableOf(kServerModels, rows);
}

int axisCameraModelTable(const ProductEntry **rows)
{
    return tableOf(kAxisModels, rows);
}

int iqeyeCameraModelTable(const ProductEntry **rows)
{
    return tableOf(kIQeyeModels, rows);
}

int trendnetCameraModelTable(const ProductEntry **rows)
{
    return tableOf(kTrendnetModels, rows);
}

const char *cameraBrandName(uint32_t productId)
{
    return nameOf(kCameraBrands, productId);
}

const char *videoEncoderBrandName(uint32_t productId)
{
    return nameOf(kVideoEncoderBrands, productId);
}

const char *genericStreamProductName(uint32_t productId)
{
    return nameOf(kGenericStreamProducts, productId);
}

const char *analysisServerBrandName(uint32_t productId)
{
    return nameOf(kAnalysisServerBrands, productId);
}

const char *streamCaptureProductName(uint32_t productId)
{
    return nameOf(kStreamCaptureProducts, productId);
}

const char *joystickProductName(uint32_t productId)
{
    return nameOf(kJoystickProducts, productId);
}

const char *keyboardProductName(uint32_t productId)
{
    return nameOf(kKeyboardProducts, productId);
}

const char *ioNetworkModuleBrandName(uint32_t productId)
{
    return nameOf(kIONetworkModuleBrands, productId);
}

const char *speakerBrandName(uint32_t productId)
{
    return nameOf(kSpeakerBrands, productId);
}

void DeviceClassRegistry::registerClass(DeviceKind kind, uint32_t brand, DeviceCreator creator)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.creators[{static_cast<int>(kind), brand}] = creator;
}

DeviceCreator DeviceClassRegistry::creator(DeviceKind kind, uint32_t brand)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    auto it = r.creators.find({static_cast<int>(kind), brand});
    return it == r.creators.end() ? nullptr : it->second;
}

int DeviceClassRegistry::count()
{
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    return static_cast<int>(r.creators.size());
}

void DeviceClassRegistry::clear()
{
    Registry &r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.creators.clear();
}

Device *IDeviceFactoryProvider::createCamera(uint32_t)
{
    return nullptr;
}

Device *IDeviceFactoryProvider::createVideoEncoder(uint32_t)
{
    return nullptr;
}

Device *IDeviceFactoryProvider::createStreamCapture(uint32_t)
{
    return nullptr;
}

Device *IDeviceFactoryProvider::createAnalysisServer(uint32_t)
{
    return nullptr;
}

Device *IDeviceFactoryProvider::createSpeaker(uint32_t)
{
    return nullptr;
}

Device *IDeviceFactoryProvider::createIONetworkModule(uint32_t)
{
    return nullptr;
}

Device *IDeviceFactoryProvider::createJoystick(uint32_t)
{
    return nullptr;
}

IWSDiscoveryRequest *IDeviceFactoryProvider::createDiscoveryRequest()
{
    return nullptr;
}

Device *TkDeviceFactory::createCamera(uint32_t productId)
{
    const uint32_t brand = productBrand(productId);
    // 118 and 129 are analysis servers, 131 and 132 IO modules.
    if (brand < 100 || brand > 134 || brand == 118 || brand == 129 || brand == 131 || brand == 132)
        return nullptr;
    return createRegistered(DeviceKind::Camera, productId);
}

Device *TkDeviceFactory::createVideoEncoder(uint32_t productId)
{
    const uint32_t brand = productBrand(productId);
    if (brand != 100 && brand != 108 && brand != 109 && brand != 115)
        return nullptr;
    return createRegistered(DeviceKind::VideoEncoder, productId);
}

Device *TkDeviceFactory::createStreamCapture(uint32_t productId)
{
    if (productBrand(productId) != 2)
        return nullptr;
    return createRegistered(DeviceKind::StreamCapture, productId);
}

Device *TkDeviceFactory::createAnalysisServer(uint32_t productId)
{
    const uint32_t brand = productBrand(productId);
    if (brand != 118 && brand != 129)
        return nullptr;
    return createRegistered(DeviceKind::AnalysisServer, productId);
}

Device *TkDeviceFactory::createSpeaker(uint32_t productId)
{
    if (productBrand(productId) != 100)
        return nullptr;
    return createRegistered(DeviceKind::Speaker, productId);
}

Device *TkDeviceFactory::createIONetworkModule(uint32_t productId)
{
    const uint32_t brand = productBrand(productId);
    if (brand != 100 && brand != 131 && brand != 132)
        return nullptr;
    return createRegistered(DeviceKind::IONetworkModule, productId);
}

Device *TkDeviceFactory::createJoystick(uint32_t productId)
{
    if (productBrand(productId) != 3001)
        return nullptr;
    return createRegistered(DeviceKind::Joystick, productId);
}

DeviceFactory *DeviceFactory::instance()
{
    static DeviceFactory factory;
    return &factory;
}

void DeviceFactory::initialize(DeviceFactory *factory)
{
    registerProvider(factory, new TkDeviceFactory());
}

void DeviceFactory::registerProvider(DeviceFactory *factory, IDeviceFactoryProvider *provider)
{
    if (!factory) {
        delete provider;
        return;
    }
    factory->m_providers.append(provider);
}

void DeviceFactory::dispose(DeviceFactory *factory)
{
    if (!factory)
        return;
    while (!factory->m_providers.isEmpty()) {
        IDeviceFactoryProvider *provider = factory->m_providers.at(0);
        factory->m_providers.remove(0);
        delete provider;
    }
}

#define TK_FACTORY_FORWARD(method)                                                                                     \
    Device *DeviceFactory::method(uint32_t productId)                                                                  \
    {                                                                                                                  \
        DeviceFactory *factory = instance();                                                                           \
        for (unsigned i = 0; i < factory->m_providers.size(); ++i) {                                                   \
            IDeviceFactoryProvider *provider = factory->m_providers.at(static_cast<int>(i));                           \
            if (!provider)                                                                                             \
                continue;                                                                                              \
            if (Device *device = provider->method(productId))                                                          \
                return device;                                                                                         \
        }                                                                                                              \
        return nullptr;                                                                                                \
    }

TK_FACTORY_FORWARD(createCamera)
TK_FACTORY_FORWARD(createVideoEncoder)
TK_FACTORY_FORWARD(createStreamCapture)
TK_FACTORY_FORWARD(createAnalysisServer)
TK_FACTORY_FORWARD(createSpeaker)
TK_FACTORY_FORWARD(createIONetworkModule)
TK_FACTORY_FORWARD(createJoystick)
#undef TK_FACTORY_FORWARD

IWSDiscoveryRequest *DeviceFactory::createDiscoveryRequest()
{
    DeviceFactory *factory = instance();
    for (unsigned i = 0; i < factory->m_providers.size(); ++i) {
        IDeviceFactoryProvider *provider = factory->m_providers.at(static_cast<int>(i));
        if (!provider)
            continue;
        if (IWSDiscoveryRequest *request = provider->createDiscoveryRequest())
            return request;
    }
    return nullptr;
}

} // namespace TkDevice
