#pragma once
// What the fuzz targets of device drivers share: an HTTP connector that answers
// each request with the next answer of the input. Answers are separated by zero
// bytes (a body is a text to the drivers, so it holds none); the last one
// answers every further request. An answer whose first byte is 1 to 4 comes
// with status 404, 204, 403 or 401 and the rest as its body; any other with 200.
#include "devices/model/DeviceProperties.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzSupport
{

inline void silentDeviceLog(int, const char *) {}

class AnswerConnector : public TkCore::IHttpConnector
{
public:
    AnswerConnector(const uint8_t *data, size_t size) : m_answers(1)
    {
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == 0)
                m_answers.emplace_back();
            else
                m_answers.back().push_back(static_cast<char>(data[i]));
        }
        m_previous = TkCore::IHttpConnector::defaultConnector();
        TkCore::IHttpConnector::setDefaultConnector(this);
        TkCore::setLogHandler(&silentDeviceLog);
    }
    ~AnswerConnector() override { TkCore::IHttpConnector::setDefaultConnector(m_previous); }
    AnswerConnector(const AnswerConnector &) = delete;
    AnswerConnector &operator=(const AnswerConnector &) = delete;

    int perform(TkCore::HttpRequest *, TkCore::HttpResponse *response) override
    {
        const std::string &answer = m_answers[m_next < m_answers.size() ? m_next : m_answers.size() - 1];
        ++m_next;
        static const int kStatuses[] = {404, 204, 403, 401};
        int status = 200;
        size_t skip = 0;
        if (!answer.empty() && answer[0] >= 1 && answer[0] <= 4) {
            status = kStatuses[answer[0] - 1];
            skip = 1;
        }
        if (response) {
            response->setStatusCode(status);
            response->body().appendBytes(answer.data() + skip, static_cast<uint32_t>(answer.size() - skip));
        }
        return status;
    }
    size_t requests() const { return m_next; }

private:
    std::vector<std::string> m_answers;
    size_t m_next = 0;
    TkCore::IHttpConnector *m_previous = nullptr;
};

// A fuzz target's whole run of a driver's property walk: the input's answers,
// a fresh camera and its protocol, then after(protocol) for what follows the walk.
template <class Camera, class Protocol, class After>
int walkDeviceProperties(const uint8_t *data, size_t size, After after)
{
    if (size > 262144)
        return 0;
    AnswerConnector connector(data, size);
    Camera camera;
    Protocol protocol(&camera);
    TkDevice::DeviceProperties properties;
    protocol.loadProperties(&properties,
                            TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0));
    after(protocol);
    return 0;
}

template <class Camera, class Protocol> int walkDeviceProperties(const uint8_t *data, size_t size)
{
    return walkDeviceProperties<Camera, Protocol>(data, size, [](Protocol &) {});
}

} // namespace FuzzSupport
