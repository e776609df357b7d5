#pragma once
// nginx serving files of a test's folder on 127.0.0.1, as an HTTP peer that
// answers Range requests on its own. nginx cannot report a port it was given
// as 0: the fixture picks a free port, writes a configuration that keeps
// every path in the folder (pid, logs, temporary files) and runs one
// foreground process without workers, stopped by its pid.

#include "support/Peer.h"

#include <string>
#include <utility>
#include <vector>

namespace TvTest
{

class NginxPeer
{
public:
    // Locations served: an exact URL path and the file it gives.
    using Locations = std::vector<std::pair<std::string, std::string>>;

    NginxPeer() = default;
    ~NginxPeer();
    NginxPeer(const NginxPeer &) = delete;
    NginxPeer &operator=(const NginxPeer &) = delete;

    // Whether an nginx program is installed.
    static bool available();
    // HTTPS with a PEM certificate and key, and Basic authentication with
    // one user (the password file is made by openssl in the folder); each
    // part is left out when its fields are empty.
    struct Security {
        std::string certificate;
        std::string key;
        std::string user;
        std::string password;
    };

    // folder holds the configuration and nginx's own files; false when nginx did not come up.
    bool start(const std::string &folder, const Locations &locations);
    bool start(const std::string &folder, const Locations &locations, const Security &security);
    void stop();
    int port() const { return m_port; }
    // The nginx error log, for a failure message.
    std::string errorLog() const;

private:
    PeerProcess m_process;
    std::string m_folder;
    int m_port = -1;
};

} // namespace TvTest
