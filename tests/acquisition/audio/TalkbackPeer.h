#pragma once
// The HTTP peer (tests/peers/http_peer.py) as a device's audio input, and
// what it received.
#include "support/Peer.h"

#include <string>
#include <vector>

namespace AudioThreadTest
{

inline constexpr const char TalkbackUser[] = "admin";

class TalkbackPeer
{
public:
    // False when the peer cannot be started.
    bool start();
    int port() const { return m_port; }

    struct Received {
        int posts = 0;
        std::vector<std::string> headers; // "Name:value"
        std::string body;
        bool hasHeader(const std::string &line) const;
    };
    Received received() const;
    // The Authorization headers the peer has seen.
    std::string auths() const;
    // Waits until the body holds at least bytes.
    bool waitForBody(size_t bytes, int timeoutMs) const;

private:
    std::string get(const std::string &path) const;
    TvTest::PeerProcess m_peer;
    int m_port = -1;
};

} // namespace AudioThreadTest
