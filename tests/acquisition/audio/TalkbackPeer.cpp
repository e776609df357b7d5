/*
 * Runs the Python HTTP peer as a child process and reads back over HTTP what it recorded. start()
 * must succeed first, because the other calls use the port it found. Every query fetches the
 * peer's log afresh, so waitForBody() is a polling loop over received() and nothing is cached
 * here.
 */
#include "TalkbackPeer.h"

#include "support/TestSecrets.h"

#include <curl/curl.h>

#include <chrono>
#include <thread>

namespace AudioThreadTest
{

namespace
{
// Returning the full size tells libcurl that all was taken; any other number would abort the
// request.
size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<std::string *>(target)->append(data, size * count);
    return size * count;
}
} // namespace

bool TalkbackPeer::start()
{
    const std::string script = TvTest::sourceDir() + "/tests/peers/http_peer.py";
    // A second try when the first peer does not come up (seen once on a loaded machine).
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A process that cannot be launched fails at once; the second try is for one that launched
        // but reported no port.
        if (!m_peer.start(
                {"/usr/bin/python3", script, "--user", TalkbackUser, "--password", TvTest::Secrets::DevicePassword}))
            return false;
        m_port = m_peer.waitForPort();
        if (m_port > 0)
            return true;
        m_peer.stop();
    }
    return false;
}

std::string TalkbackPeer::get(const std::string &path) const
{
    std::string body;
    CURL *handle = curl_easy_init();
    if (!handle)
        return body;
    const std::string url = "http://127.0.0.1:" + std::to_string(m_port) + path;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 5000L);
    // A failed or timed-out request leaves in body what had arrived, often nothing; pollers simply
    // ask again.
    curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    return body;
}

TalkbackPeer::Received TalkbackPeer::received() const
{
    Received r;
    const std::string text = get("/talkback-log");
    size_t at = 0;
    while (at < text.size()) {
        // The body comes last and is taken whole, since audio bytes may contain line ends. From
        // "posts=1\nheader=A:b\nbody=xy" come one post, the header "A:b" and the body "xy".
        if (text.compare(at, 5, "body=") == 0) {
            r.body = text.substr(at + 5);
            break;
        }
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("posts=", 0) == 0)
            r.posts = std::atoi(line.c_str() + 6);
        else if (line.rfind("header=", 0) == 0)
            r.headers.push_back(line.substr(7));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return r;
}

bool TalkbackPeer::Received::hasHeader(const std::string &line) const
{
    // The whole line must match, case included and with no space after the colon, as in
    // "Expect:100-continue".
    for (const std::string &header : headers)
        if (header == line)
            return true;
    return false;
}

std::string TalkbackPeer::auths() const
{
    return get("/auths");
}

bool TalkbackPeer::waitForBody(size_t bytes, int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        // More bytes than asked for also count, so callers compare the body itself afterwards. One
        // fetch may take up to 5 s, so the wait can run past timeoutMs.
        if (received().body.size() >= bytes)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace AudioThreadTest
