// Runs the Axis parameter loader over every section with arbitrary parameter
// text as the answer to each of its requests (the application list included),
// for the three device kinds: counts read from the text must not make it slow.
#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisProtocol.h"
#include "toolkit/system/HttpConnector.h"

#include <cstdint>
#include <string>

namespace
{

class TextConnector : public TkCore::IHttpConnector
{
public:
    std::string body;
    int perform(TkCore::HttpRequest *, TkCore::HttpResponse *response) override
    {
        response->setStatusCode(200);
        response->body().appendBytes(body.data(), static_cast<uint32_t>(body.size()));
        return 200;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    static TextConnector connector;
    TkCore::IHttpConnector::setDefaultConnector(&connector);
    connector.body.assign(reinterpret_cast<const char *>(data) + 1, size - 1);
    TkDevice::AxisCamera camera(105);
    TkDevice::AxisProtocol protocol(&camera, data[0] % 3);
    TkDevice::DeviceProperties properties;
    protocol.loadParameterGroups(camera.url(nullptr), TkDevice::DeviceProperties::AllSections, &properties);
    TkCore::IHttpConnector::setDefaultConnector(nullptr);
    return 0;
}
