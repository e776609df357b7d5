// Feeds arbitrary answers to the whole Dahua property loader of a camera or
// an encoder: the input holds one answer per request, separated by zero
// bytes (the last one answers every further request); the first byte picks
// the class and whether the answers come with status 200.
#include "devices/dahua/DahuaCamera.h"
#include "devices/dahua/DahuaProtocol.h"
#include "devices/dahua/DahuaVideoEncoder.h"
#include "toolkit/system/HttpConnector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

class AnswerConnector : public TkCore::IHttpConnector
{
public:
    AnswerConnector(std::vector<std::string> answers, bool failSome)
        : m_answers(std::move(answers)), m_failSome(failSome)
    {
    }
    int perform(TkCore::HttpRequest *, TkCore::HttpResponse *response) override
    {
        const size_t i = m_next < m_answers.size() ? m_next : m_answers.size() - 1;
        ++m_next;
        const std::string &body = m_answers[i];
        const int status = m_failSome && !body.empty() && body[0] == '!' ? 500 : 200;
        if (response) {
            response->setStatusCode(status);
            response->body().appendBytes(body.data(), static_cast<uint32_t>(body.size()));
        }
        return status;
    }

private:
    std::vector<std::string> m_answers;
    bool m_failSome;
    size_t m_next = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 262144)
        return 0;
    std::vector<std::string> answers(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            answers.emplace_back();
        else
            answers.back().push_back(static_cast<char>(data[i]));
    }
    AnswerConnector connector(std::move(answers), (data[0] & 2) != 0);
    TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
    TkCore::IHttpConnector::setDefaultConnector(&connector);
    std::unique_ptr<TkDevice::Device> device;
    if (data[0] & 1)
        device = std::make_unique<TkDevice::DahuaVideoEncoder>();
    else
        device = std::make_unique<TkDevice::DahuaCamera>();
    TkDevice::DeviceProperties properties;
    device->deviceProtocol()->loadProperties(
        &properties, TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0));
    TkCore::IHttpConnector::setDefaultConnector(previous);
    return 0;
}
