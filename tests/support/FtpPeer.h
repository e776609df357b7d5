#pragma once
// The FTP server of the tests (tests/peers/ftp_peer.py, pyftpdlib) on
// 127.0.0.1, serving a fresh folder: the user "writer" may store and delete,
// "reader" may only list and read, "uploader" (the writer's password) may
// store but not delete; the passwords are in TestSecrets.h.

#include "support/Peer.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace TvTest
{

class FtpPeer
{
public:
    static constexpr const char WriterUser[] = "writer";
    static constexpr const char ReaderUser[] = "reader";
    static constexpr const char UploaderUser[] = "uploader";

    // refuseStore: a file base name whose uploads the server refuses;
    // withoutMlsd: the server lists with LIST only.
    bool start(const std::string &refuseStore = std::string(), bool withoutMlsd = false);
    // Explicit FTPS: AUTH TLS with this certificate (PEM chain) and key,
    // TLS then required on the control and data connections. The plain
    // server of start() does not understand AUTH.
    bool startTls(const std::string &certificate, const std::string &key);
    void stop() { m_process.stop(); }
    int port() const { return m_port; }
    // The folder the users log in to.
    const std::string &root() const { return m_root.path(); }
    std::string file(const std::string &relative) const { return m_root.file(relative); }
    // What the server logged so far (tests/peers/ftp_peer.py --log), one event a line:
    // "CONNECT", "DATA ms", "CMD VERB tls|plain".
    std::string log() const;

private:
    bool launch(std::vector<std::string> options);

    TempDir m_root;
    TempDir m_logs;
    PeerProcess m_process;
    int m_port = -1;
};

// A TCP listener on 127.0.0.1 that accepts connections and never sends a byte
// (a server that does not answer); closed with the object.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = -1;
};

} // namespace TvTest
