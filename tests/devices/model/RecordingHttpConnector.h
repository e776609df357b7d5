#pragma once
// An HTTP connector that answers from a script by host and port and records
// every request it was given; installed as the default connector for its
// lifetime.

#include "toolkit/system/HttpConnector.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TvTest
{

class RecordingHttpConnector : public TkCore::IHttpConnector
{
public:
    struct Call {
        std::string host;
        int port;
        std::string url; // full text, password included
        int timeoutMs;
    };

    RecordingHttpConnector() : m_previous(TkCore::IHttpConnector::defaultConnector())
    {
        TkCore::IHttpConnector::setDefaultConnector(this);
    }
    ~RecordingHttpConnector() override { TkCore::IHttpConnector::setDefaultConnector(m_previous); }
    RecordingHttpConnector(const RecordingHttpConnector &) = delete;
    RecordingHttpConnector &operator=(const RecordingHttpConnector &) = delete;

    // Status for an address; unscripted addresses give -1 (no answer).
    void answer(const std::string &host, int port, int status, const std::string &body = std::string())
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_answers[{host, port}] = {status, body};
    }

    int perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response) override
    {
        const TkCore::Url &url = request->url();
        const std::string host = url.host().c_str() ? url.host().c_str() : "";
        std::lock_guard<std::mutex> guard(m_mutex);
        m_calls.push_back({host, url.port(), url.toString().c_str() ? url.toString().c_str() : "", request->timeout()});
        auto it = m_answers.find({host, url.port()});
        if (it == m_answers.end())
            return -1;
        if (response) {
            response->setStatusCode(it->second.first);
            response->setBody(it->second.second.data(), static_cast<uint32_t>(it->second.second.size()));
        }
        return it->second.first;
    }

    std::vector<Call> calls() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_calls;
    }
    void clearCalls()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_calls.clear();
    }

private:
    TkCore::IHttpConnector *m_previous;
    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, int>, std::pair<int, std::string>> m_answers;
    std::vector<Call> m_calls;
};

} // namespace TvTest
