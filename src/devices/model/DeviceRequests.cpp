// Addresses of a device, its HTTP requests and the offline answer cache.

#include "devices/model/Device.h"

#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace TkDevice
{

namespace
{

// Cap of a cached answer or index file.
constexpr long kMaxCacheFileBytes = 64L * 1024 * 1024;

// The whole file, or false when it cannot be read, is empty or too large.
bool readWholeFile(const std::string &path, std::string &out)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && size <= kMaxCacheFileBytes && std::fseek(file, 0, SEEK_SET) == 0) {
            out.resize(static_cast<std::size_t>(size));
            ok = std::fread(out.data(), 1, out.size(), file) == out.size();
        }
    }
    std::fclose(file);
    return ok;
}

// A body file named by the index must stay inside the cache folder.
bool isPlainFileName(const TkCore::String &name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    return std::strchr(name.c_str(), '/') == nullptr;
}

struct SizeName {
    const char *name;
    const char *size;
};

constexpr SizeName kResolutionSizes[] = {
    {"QXGA", "2048\xC3\x97"
             "1536"},
    {"UXGA+", "1600\xC3\x97"
              "1200"},
    {"SXGA+", "1400\xC3\x97"
              "1050"},
    {"SXGA", "1280\xC3\x97"
             "1024"},
    {"XGA+", "1152\xC3\x97"
             "864"},
    {"XGA", "1024\xC3\x97"
            "768"},
    {"SVGA", "800\xC3\x97"
             "600"},
    {"VGA", "640\xC3\x97"
            "480"},
    {"QVGA", "320\xC3\x97"
             "240"},
    {"D1", "720x576"},
    {"4CIF", "704x576"},
    {"2CIF", "704x288"},
    {"DCIF", "528x384"},
    {"CIF", "352x288"},
    {"QCIF", "176x144"},
};

TkCore::String schemeOf(int protocol)
{
    return IAccessProtocol::name(protocol == -1 ? IAccessProtocol::Http : protocol);
}

} // namespace

TkCore::Url Device::url(const DeviceContext *context) const
{
    TkCore::Url result;
    result.setScheme(schemeOf(m_accessProtocol));
    if (context && context->useLoopback()) {
        result.setScheme(schemeOf(m_accessProtocolLoopback));
        result.setHost(m_accessHostnameLoopback);
        if (m_accessPortLoopback != 80)
            result.setPort(m_accessPortLoopback);
    } else {
        result.setHost(m_accessHostname);
        if (m_accessPort != 80)
            result.setPort(m_accessPort);
    }
    result.setUserName(m_accessUsername);
    result.setPassword(m_accessPassword);
    return result;
}

TkCore::StreamUrl Device::baseStreamUrl(const DeviceContext *context) const
{
    if (context && context->accessProtocol() != -1) {
        const int protocol = context->accessProtocol();
        TkCore::StreamUrl result;
        result.setScheme(IAccessProtocol::name(protocol));
        result.setHost(context->useLoopback() ? m_accessHostnameLoopback : m_accessHostname);
        if (protocol != IAccessProtocol::File) {
            const int port = context->useLoopback() ? m_accessPortLoopback : context->accessPort();
            if (port != -1 && port != IAccessProtocol::defaultPort(protocol))
                result.setPort(port);
        }
        result.setUserName(m_accessUsername);
        result.setPassword(m_accessPassword);
        result.setFlags(0);
        return result;
    }
    TkCore::StreamUrl result(url(context));
    result.setFlags(0);
    return result;
}

TkCore::String Device::urlText() const
{
    TkCore::String text = m_accessHostname.isNull() ? TkCore::String("") : m_accessHostname;
    if (m_accessPort != 80) {
        text.append(':');
        text.append(TkCore::String::number(m_accessPort));
    }
    return text;
}

TkCore::Url Device::webInterfaceUrl() const
{
    TkCore::Url result;
    result.setScheme("http");
    result.setHost(m_accessHostname);
    if (m_accessPort != 80)
        result.setPort(m_accessPort);
    return result;
}

TkCore::StreamUrl Device::overviewUrl(const DeviceContext *context) const
{
    PropertiesReadLocker locker(this);
    TkCore::StreamUrl address(url(context));
    const int channel = context ? m_properties.channelIndex(context->channelId(), "video") : -1;
    const TkCore::String key = channel == -1 ? TkCore::String("device.overview.url")
                                             : TkCore::String::format("device.overview.channels[%d].url", channel);
    const TkCore::String value = m_properties.value(key);
    if (value.isEmpty())
        return TkCore::StreamUrl();
    address.setPathAndQuery(value);
    return address;
}

int Device::executeQuery(TkCore::HttpRequest *request, TkCore::HttpResponse *response)
{
    if (!request)
        return -1;
    TkCore::Url target = request->url();

    if (!m_cacheDirectory.isEmpty()) {
        const int cached = answerFromCache(request, response);
        if (cached != -1) {
            m_lastQueryStatus.store(cached);
            return cached;
        }
    }

    const int first =
        m_lastAccessAddress.load() == AccessAddressLoopback ? AccessAddressLoopback : AccessAddressPrimary;
    const int order[2] = {first, first == AccessAddressPrimary ? AccessAddressLoopback : AccessAddressPrimary};
    int status = -1;
    for (int address : order) {
        if (address == AccessAddressPrimary) {
            target.setHost(m_accessHostname);
            target.setPort(m_accessPort);
        } else {
            if (!hasLoopbackAccess())
                continue;
            target.setHost(m_accessHostnameLoopback);
            target.setPort(m_accessPortLoopback);
        }
        request->setUrl(target);
        // A class without a brand (the generic stream) has a null brand name.
        const char *brand = brandName();
        TkCore::logDebugLong("[Device::%s] Execute query: %s", brand ? brand : "",
                             target.toString(TkCore::Url::MaskPassword).c_str());
        status = TkCore::IHttpConnector::performDefault(request, response);
        if (status > 0) {
            m_lastQueryStatus.store(status);
            m_lastAccessAddress.store(address);
            return status;
        }
    }
    return status;
}

int Device::executeUrl(const TkCore::Url &url)
{
    return executeUrlResponse(url, nullptr);
}

int Device::executeUrlResponse(const TkCore::Url &url, TkCore::HttpResponse *response)
{
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    return executeQuery(&request, response);
}

int Device::executeRequestText(TkCore::HttpRequest *request, char **body)
{
    TkCore::HttpResponse response;
    const int status = executeQuery(request, &response);
    if (status > 0 && body) {
        // The caller gets a text: make sure it ends.
        response.body().appendByte(0);
        *body = reinterpret_cast<char *>(response.body().detach());
    }
    return status;
}

int Device::executeUrlText(const TkCore::Url &url, char **body)
{
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    return executeRequestText(&request, body);
}

bool Device::executeUrlExpect(const TkCore::Url &url, int expectedStatus)
{
    return executeUrl(url) == expectedStatus;
}

bool Device::executeUrlTextExpect(const TkCore::Url &url, char **body, int expectedStatus)
{
    return executeUrlText(url, body) == expectedStatus;
}

bool Device::executeRequestTextExpect(TkCore::HttpRequest *request, char **body, int expectedStatus)
{
    return executeRequestText(request, body) == expectedStatus;
}

int Device::answerFromCache(const TkCore::HttpRequest *request, TkCore::HttpResponse *response) const
{
    if (!request || m_cacheDirectory.isEmpty())
        return -1;
    const std::string folder = std::string(m_cacheDirectory.c_str()) + "/";
    std::string indexText;
    if (!readWholeFile(folder + "cache_index.txt", indexText))
        return -1;
    TkCore::Properties index;
    index.parseText(indexText.data(), static_cast<int>(indexText.size()), TkCore::String::EncodingAscii, 0);

    const TkCore::String lookup = request->url().toString(TkCore::Url::PathAndQuery);
    const int n = index.getInt("cache.entries.count", -1);
    if (n < 1)
        return -1;
    for (int i = 0; i < n && i < DeviceProperties::MaxListCount; ++i) {
        auto urlEntry = index.find(TkCore::String::format("cache.entries[%d].url", i));
        const TkCore::String entryUrl = urlEntry == index.end() ? TkCore::String("") : urlEntry->second;
        if (!(entryUrl == lookup || (entryUrl.isEmpty() && lookup.isEmpty())))
            continue;

        auto statusEntry = index.find(TkCore::String::format("cache.entries[%d].statuscode", i));
        if (statusEntry != index.end()) {
            bool ok = false;
            const int status = statusEntry->second.toInt(&ok);
            if (ok && status != -1)
                return status;
        }
        auto fileEntry = index.find(TkCore::String::format("cache.entries[%d].file", i));
        if (fileEntry == index.end() || !isPlainFileName(fileEntry->second))
            return -1;
        std::string body;
        if (!readWholeFile(folder + fileEntry->second.c_str(), body))
            return -1;
        if (response) {
            response->body().clear();
            response->body().appendBytes(body.data(), static_cast<uint32_t>(body.size()));
            auto binary = index.find(TkCore::String::format("cache.entries[%d].binary", i));
            if (binary == index.end() || binary->second != "true")
                response->body().appendByte(0);
            auto type = index.find(TkCore::String::format("cache.entries[%d].contenttype", i));
            if (type != index.end())
                response->setHeader("content-type", type->second);
        }
        return 200;
    }
    return -1;
}

int Device::preferredStreamingProtocol() const
{
    for (int protocol : {IAccessProtocol::Rtsp, IAccessProtocol::Http, IAccessProtocol::Https,
                         IAccessProtocol::Hikvision, IAccessProtocol::Foxstream, IAccessProtocol::JpegHttp})
        if (supportsStreamingProtocol(protocol))
            return protocol;
    return -1;
}

TkCore::String Device::preferredStreamingProtocolName() const
{
    const TkCore::String name = IAccessProtocol::name(preferredStreamingProtocol());
    return name.isNull() ? TkCore::String("") : name;
}

bool Device::hasResolution(const TkCore::String &name) const
{
    IVideoResolutionList *list = resolutions();
    bool found = false;
    if (list)
        for (unsigned i = 0; i < list->size() && !found; ++i) {
            const char *entry = list->at(static_cast<int>(i)).name();
            found = entry && name.c_str() && std::strcmp(entry, name.c_str()) == 0;
        }
    delete list;
    return found;
}

IVideoResolution Device::resolution(const TkCore::String &name) const
{
    IVideoResolutionList *list = resolutions();
    IVideoResolution result;
    if (list)
        for (unsigned i = 0; i < list->size(); ++i) {
            const char *entry = list->at(static_cast<int>(i)).name();
            if (entry && name.c_str() && std::strcmp(entry, name.c_str()) == 0) {
                result = list->at(static_cast<int>(i));
                break;
            }
        }
    delete list;
    return result;
}

TkCore::String Device::resolutionSizeText(const TkCore::String &name)
{
    for (const SizeName &row : kResolutionSizes)
        if (name == row.name)
            return TkCore::String(row.size, TkCore::String::EncodingAscii);
    return name;
}

} // namespace TkDevice
