/*
 * Runs the Python FTP server as a child process and finds out which port it listens on. start and
 * startTls only choose extra options; launch puts them behind the common command line. The
 * listener class needs no process: it is a bare socket whose connections are never accepted or
 * answered.
 */
#include "support/FtpPeer.h"

#include "support/TestSecrets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TvTest
{

bool FtpPeer::start(const std::string &refuseStore, bool withoutMlsd)
{
    std::vector<std::string> options;
    if (!refuseStore.empty()) {
        options.push_back("--refuse-store");
        options.push_back(refuseStore);
    }
    if (withoutMlsd)
        options.push_back("--no-mlsd");
    return launch(std::move(options));
}

bool FtpPeer::startTls(const std::string &certificate, const std::string &key)
{
    return launch({"--tls-cert", certificate, "--tls-key", key});
}

bool FtpPeer::launch(std::vector<std::string> options)
{
    // No passive range: each data connection gets a port the system chose free, whatever else runs.
    std::vector<std::string> argv{"/usr/bin/python3",
                                  sourceDir() + "/tests/peers/ftp_peer.py",
                                  "--root",
                                  m_root.path(),
                                  "--writer-password",
                                  Secrets::FtpWriterPassword,
                                  "--reader-password",
                                  Secrets::FtpReaderPassword,
                                  "--log",
                                  m_logs.file("ftp.log")};
    argv.insert(argv.end(), options.begin(), options.end());
    if (!m_process.start(argv))
        return false;
    // The command line names no port, so it has to come from the running server. Zero or less
    // counts as a failed start.
    m_port = m_process.waitForPort();
    return m_port > 0;
}

std::string FtpPeer::log() const
{
    // Reads the whole file anew at each call, so later events show up in a later call.
    return readFile(m_logs.file("ftp.log"));
}

// The port in the address stays 0, so the system picks a free one and getsockname reads it back.
// After a failure port() stays -1, and the destructor still closes a socket that was opened.
SilentListener::SilentListener()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
        ::listen(m_fd, 8) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    // The kernel completes the handshake from the backlog: the client is connected and hears nothing.
    m_port = ntohs(address.sin_port);
}

SilentListener::~SilentListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace TvTest
