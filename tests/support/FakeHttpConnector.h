#pragma once
// A connector that answers from a programmed reply and records what it was
// asked, and a guard that installs a connector as the process default for its
// lifetime and restores the previous one afterwards.

#include "toolkit/system/HttpConnector.h"

#include <mutex>
#include <string>
#include <vector>

namespace TvTest
{

struct RecordedRequest {
    int method;
    std::string url; // full text, credentials masked
    int timeout;
    int authMethod;
    std::vector<std::pair<std::string, std::string>> headers; // in map order
    std::string body;
};

class FakeHttpConnector : public TkCore::IHttpConnector
{
public:
    // result: what perform returns (-1: no answer); status and body fill the response when result > 0.
    void reply(int result, int status, const std::string &body,
               std::vector<std::pair<std::string, std::string>> headers = {});

    int perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response) override;

    std::vector<RecordedRequest> requests() const;

private:
    mutable std::mutex m_mutex;
    int m_result = -1;
    int m_status = -1;
    std::string m_body;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::vector<RecordedRequest> m_requests;
};

class DefaultConnectorGuard
{
public:
    explicit DefaultConnectorGuard(TkCore::IHttpConnector *connector);
    ~DefaultConnectorGuard();
    DefaultConnectorGuard(const DefaultConnectorGuard &) = delete;
    DefaultConnectorGuard &operator=(const DefaultConnectorGuard &) = delete;

private:
    TkCore::IHttpConnector *m_previous;
};

} // namespace TvTest
