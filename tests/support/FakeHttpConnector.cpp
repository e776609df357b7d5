/*
 * Serves HTTP requests from memory, so tests need no server. reply, perform and requests take the
 * same mutex, so a test can change the answer or read the log while another thread is making
 * requests. The guard is independent of that lock and only swaps the process-wide connector.
 */
#include "FakeHttpConnector.h"

namespace TvTest
{

// The answer stays in force for later requests until replaced; the log is not cleared.
void FakeHttpConnector::reply(int result, int status, const std::string &body,
                              std::vector<std::pair<std::string, std::string>> headers)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_result = result;
    m_status = status;
    m_body = body;
    m_headers = std::move(headers);
}

int FakeHttpConnector::perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response)
{
    std::lock_guard<std::mutex> g(m_mutex);
    // Zeroed, so a null request is still logged, as an empty entry.
    RecordedRequest r{};
    if (request) {
        r.method = request->method();
        const TkCore::String url = request->url().toString(TkCore::Url::ForLog);
        r.url = url.isNull() ? "" : url.c_str();
        r.timeout = request->timeout();
        r.authMethod = request->authMethod();
        for (const auto &h : request->headers().map())
            r.headers.emplace_back(h.first.c_str(), h.second.c_str());
        r.body.assign(request->body().constCharData() ? request->body().constCharData() : "", request->body().size());
    }
    m_requests.push_back(r);
    // With a result of 0 or less the response is left untouched.
    if (m_result > 0 && response) {
        response->clearHeaders();
        for (const auto &h : m_headers)
            response->setHeader(TkCore::String(h.first.c_str()), TkCore::String(h.second.c_str()));
        response->setStatusCode(m_status);
        response->body().appendBytes(m_body.data(), static_cast<uint32_t>(m_body.size()));
    }
    return m_result;
}

std::vector<RecordedRequest> FakeHttpConnector::requests() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_requests;
}

DefaultConnectorGuard::DefaultConnectorGuard(TkCore::IHttpConnector *connector)
    : m_previous(TkCore::IHttpConnector::defaultConnector())
{
    TkCore::IHttpConnector::setDefaultConnector(connector);
}

// Guards may be nested, provided they end in reverse order, as each puts back what it found.
DefaultConnectorGuard::~DefaultConnectorGuard()
{
    TkCore::IHttpConnector::setDefaultConnector(m_previous);
}

} // namespace TvTest
