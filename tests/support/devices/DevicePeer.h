#pragma once
// The scriptable fake HTTP device or recording server of the driver tests
// (tests/peers/http_peer.py): routes from fixture files and from control
// requests, and the log of every request it received.

#include "support/Peer.h"

#include <string>
#include <utility>
#include <vector>

namespace DeviceTest
{

struct LoggedPart {
    std::vector<std::pair<std::string, std::string>> headers;
    int length = 0;
    std::string body;
    std::string header(const std::string &name) const;
};

struct LoggedRequest {
    std::string method;
    std::string path;
    std::string query; // raw, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<LoggedPart> parts;
    // Chunks of a chunked answer written so far.
    int chunksSent = 0;
    // Wall-clock milliseconds since the epoch at the peer: when it read the
    // request, and when its answer ended (written or failed; -1 while it runs).
    long long receivedMs = -1;
    long long endedMs = -1;
    // The value of the first header of that name (case ignored); "" when absent.
    std::string header(const std::string &name) const;
    bool hasHeader(const std::string &name) const;
};

// One recorded-video request of a "replay" route, as the server read it.
struct ReplayRequest {
    std::string id;
    bool live = true; // no start time
    long long seconds = 0;
    int microseconds = 0;
    int speed = 1; // negative backward ("rspeed")
    bool backward = false;
    int frameCount = 0;
    bool firstClosest = false;
    bool hasEnd = false; // "endtime" sent
    long long endSeconds = 0;
    int endMicroseconds = 0;
    std::string analyzeType; // "" when not sent
    int analyzeStreamId = 0;
};

class DevicePeer
{
public:
    struct Options {
        std::string user;
        std::string password;
        std::string certificate; // PEM, with key: serves HTTPS
        std::string key;
        std::vector<std::string> fixtures; // files under tests/peers/fixtures or absolute paths
    };

    DevicePeer() = default;
    ~DevicePeer() = default;
    DevicePeer(const DevicePeer &) = delete;
    DevicePeer &operator=(const DevicePeer &) = delete;

    bool start(const Options &options);
    bool start() { return start(Options()); }
    int port() const { return m_port; }
    bool https() const { return m_https; }

    // Adds a route (a JSON object, see the peer's help) in front of the others.
    bool route(const std::string &json);
    // A plain answer for path (and, when not empty, the exact raw query).
    bool answer(const std::string &path, int status, const std::string &body = std::string(),
                const std::string &contentType = "application/xml", const std::string &query = std::string());
    // Drops the scripted routes and the log, and opens every gate.
    bool reset();
    // Every later scripted answer waits ms first; 0 switches it off. A reset keeps it.
    bool setLatency(int ms);
    // Lets a chunked answer held at its "gate" send its last chunk.
    bool release(const std::string &gate);
    std::vector<LoggedRequest> log() const;
    // The replay routes' requests since the last reset, in order.
    std::vector<ReplayRequest> replays() const;
    // The requests made to path, in order.
    std::vector<LoggedRequest> requestsTo(const std::string &path) const;

    // Path of a file of tests/peers/fixtures.
    static std::string fixture(const std::string &name);
    // A JSON string literal of text (quotes included).
    static std::string quoted(const std::string &text);

private:
    std::string control(const std::string &path, const std::string &body, bool post) const;

    TvTest::PeerProcess m_process;
    int m_port = -1;
    bool m_https = false;
};

} // namespace DeviceTest
